#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class TextField;
}  // namespace Engine

namespace Velmora {

/// Sets how fast every map camera pans, until the program ends.
class MapTestPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<MapTestPopup>& type);

    void OnOpen() override;

private:
    void OnSetSpeedButtonClicked();
    void OnClearButtonClicked();

    Handle<Engine::TextField> _inputText;
    Handle<Engine::Label> _panSpeedText;
    Handle<Engine::SceneObject> _setupRoot;
    Handle<Engine::SceneObject> _testRoot;
};

/// Outlines the edge of the screen.
class ScreenBorderDebugPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<ScreenBorderDebugPopup>& type);

    /// In degrees about the vertical axis.
    void Init(float angle);

private:
    Handle<Engine::SceneObject> _border;
};

/// Grants every reward that waits in the player's wallet. It makes no pulls: its settings are only shown.
class GachaSimulatorPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<GachaSimulatorPopup>& type);

    void OnOpen() override;

private:
    void OnStartClicked();
    Engine::Routine ConsumeRewards();

    List<std::string> _boxId;
    int32_t _numberOfPullsIntoBox = 0;
    int32_t _numberOfPulls = 0;
    int32_t _rarityOverride = 0;
    /// Every gacha, or those of `_boxId`. Either way the waiting rewards are what is granted.
    bool _pullAll = false;
    Handle<Engine::Label> _numberOfPullsText;
    Handle<Engine::Label> _numberOfPullsIntoBoxText;
    Handle<Engine::Label> _boxIdText;
};

}  // namespace Velmora
