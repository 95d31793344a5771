#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Image;
}

namespace Velmora::Combat {

/// A bar from 0 to 1 that shows what it has just lost or gained, or is about to. Without both extra images it only
/// glides to each new value.
class CombatUnitHealthBar final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUnitHealthBar>& type);

    float Value() const { return _targetValue.value_or(0); }
    /// The first value shows at once.
    void SetValue(float value);
    /// Ignored while a change is playing.
    void SetPreviewValue(float value);
    void SkipValueAnimation();

private:
    void OnUpdate() override;
    bool HasExtraBars() const { return _positiveBar && _negativeBar; }
    /// What lies between the two is marked as lost or as gained.
    void ShowDifference(float from, float to);

    Handle<Engine::Image> _valueBar;
    Handle<Engine::Image> _negativeBar;
    Handle<Engine::Image> _positiveBar;
    float _changeDuration = 0.8f;
    Engine::Curve _changeAnimation;

    std::optional<float> _targetValue;
    float _changeStart = 0;
    float _changeTimer = 0;
};

}  // namespace Velmora::Combat
