/*
 * Keeps its director paused and moves the time by hand, a limited step per update, evaluating
 * after each step so that the scene follows.
 */
#include "game/story/staging/DirectorManualTime.h"

#include "core/types/Describe.h"
#include "engine/animation/Director.h"
#include "engine/scene/Maths.h"
#include "engine/scene/Time.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr float c_secondsShortOfEnd = 0.1f;

}  // namespace

DESCRIBE(DirectorManualTime) {
    type.Base<Component>().REQUIRED_FIELDS(_director).FIELDS(TargetValue, _speed);
}

void DirectorManualTime::OnUpdate() {
    _director->Pause();
    const float duration = _director->Duration();
    const float target = std::min(TargetValue * duration, duration);
    const float time = _director->Time();
    if (Approximately(time, target)) return;

    const float step = Time::Delta() * _speed;
    // With a duration of 10 and a TargetValue of 1, the target is 10 but forward steps end at 9.9.
    // At a speed of 0.75, a frame of 0.02 seconds moves it by 0.015.
    const float next =
        time > target ? std::max(target, time - step) : std::min({target, time + step, duration - c_secondsShortOfEnd});
    // Held short of the end, it stands still as well.
    if (next == time) return;
    _director->SetTime(next);
    _director->Evaluate();
}

}  // namespace Velmora
