#pragma once

#include "core/Core.h"

namespace Velmora {

/// How attack clips, of whichever character, tell a battle their timing. Reach it by `Engine::PerHost`.
struct AttackSignals {
    /// With the length of the clip in seconds.
    Event<float> AttackBegan;
    /// With the number of hits still to come.
    Event<int> HitLanded;
};

}  // namespace Velmora
