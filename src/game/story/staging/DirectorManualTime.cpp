#include "game/story/staging/DirectorManualTime.h"

#include "core/types/Describe.h"
#include "engine/animation/Director.h"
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
    const float duration = _director->Duration();
    const float target = std::min(TargetValue * duration, duration - c_secondsShortOfEnd);
    _director->Pause();
    _director->SetTime(MoveTowards(_director->Time(), target, Time::Delta() * _speed));
    _director->Evaluate();
}

}  // namespace Velmora
