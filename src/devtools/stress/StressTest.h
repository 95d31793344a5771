#pragma once

#include "devtools/diagnostics/FrameRateMeter.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class TextField;
}  // namespace Engine

namespace Velmora {

class UnitSpawner;

/// Opens the setup popup when the scene "StressTest" starts.
class StressTestController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<StressTestController>& type);

private:
    void OnStart() override;

    Handle<UnitSpawner> _spawner;
};

/// Spawns so many characters, and shows the frame rate that they leave.
class StressTestSetupPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<StressTestSetupPopup>& type);

    /// Seconds of game time that a frame-rate reading averages.
    float FpsUpdateInterval = 1;

    void SetUnitSpawner(Handle<UnitSpawner> spawner) { _unitSpawner = std::move(spawner); }
    void OnOpen() override;

private:
    void OnStart() override { _meter.Start(FpsUpdateInterval); }
    void OnUpdate() override;
    void OnSpawnButtonClicked();
    void OnClearButtonClicked();
    void Leave();
    void ShowTestPanel(bool shown);

    Handle<Engine::TextField> _inputText;
    Handle<Engine::Label> _fpsText;
    Handle<Engine::Label> _characterAmountText;
    Handle<Engine::SceneObject> _setupRoot;
    Handle<Engine::SceneObject> _testRoot;

    Handle<UnitSpawner> _unitSpawner;
    FrameRateMeter _meter;
};

}  // namespace Velmora
