#pragma once

#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Effect {

class EffectManager;
class EffectPower;

/// On the root of every effect: ends it when its time is up, and keeps it with the object that it follows.
class EffectController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EffectController>& type);

    /// In seconds of scaled time from its creation; 0 or less for no end.
    float Duration = 0;
    Handle<Engine::SceneObject> FollowThis;
    Engine::Vec3 Offset;
    /// Euler angles that it keeps to, with `UseRotation`.
    Engine::Vec3 Rotation;
    bool UseRotation = false;
    /// What it is created with.
    float Power = 0;

    void SetPower(float power);

private:
    friend class EffectManager;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    float _startTime = 0;
    List<Handle<EffectPower>> _effectPowers;
    /// The manager that holds it among its live effects.
    Handle<EffectManager> _manager;
};

}  // namespace Kestrix::Sdk::UX::Effect
