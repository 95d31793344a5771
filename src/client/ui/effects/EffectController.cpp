/*
 * Runs one effect from creation to end: it passes the power on to the EffectPower parts below it,
 * checks its age and place in each update, and tells its manager when it is destroyed.
 */
#include "client/ui/effects/EffectController.h"

#include "client/ui/effects/EffectManager.h"
#include "client/ui/effects/EffectPower.h"
#include "core/types/Describe.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::UX::Effect {

DESCRIBE(EffectController) {
    type.Base<Component>().FIELDS(Duration, FollowThis, Offset, Rotation, UseRotation, Power);
}

void EffectController::SetPower(float power) {
    for (const Handle<EffectPower>& part : _effectPowers) {
        if (part) part->SetPower(power);
    }
}

void EffectController::OnCreate() {
    _startTime = Engine::Time::Now();
    // Gathered once, so parts added later get no power; those destroyed since are skipped in
    // SetPower.
    _effectPowers = GetComponentsInChildren<EffectPower>();
    SetPower(Power);
}

void EffectController::OnUpdate() {
    if (Duration > 0 && Engine::Time::Now() - _startTime > Duration) EffectManager::Instance()->DestroyEffect(this);
    // When the followed object is gone, the effect stays where it last was.
    if (FollowThis) Owner().SetPosition(FollowThis->Position() + Offset);
    if (UseRotation) Owner().SetLocalEulerAngles(Rotation);
}

// Effects also end with their parents and their scenes.
void EffectController::OnDestroy() {
    if (_manager) _manager->RemoveEffect(this);
}

}  // namespace Kestrix::Sdk::UX::Effect
