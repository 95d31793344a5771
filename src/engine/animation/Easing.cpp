/*
 * Maps a share of time to a share of the way. `Eased` settles the ends first, so the curves need
 * only hold in between, and the Out and most InOut curves are built from their In curve by calling
 * `Eased` again.
 */
#include "engine/animation/Easing.h"

#include <cmath>

#include "engine/scene/Maths.h"

namespace Engine {
namespace {

float Backwards(Ease ease, float t) {
    return 1 - Eased(ease, 1 - t);
}

// InOutQuad at 0.75 is 0.5 + Backwards(0.5) / 2 = 0.5 + 0.75 / 2 = 0.875.
float BothWays(Ease ease, float t) {
    return t < 0.5f ? Eased(ease, t * 2) / 2 : 0.5f + Backwards(ease, t * 2 - 1) / 2;
}

}  // namespace

float Eased(Ease ease, float t) {
    if (t <= 0 || t >= 1) return Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Step: return 0;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return Backwards(Ease::InQuad, t);
        case Ease::InOutQuad: return BothWays(Ease::InQuad, t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return Backwards(Ease::InCubic, t);
        case Ease::InOutCubic: return BothWays(Ease::InCubic, t);
        case Ease::InOutSine: return (1 - std::cos(t * Pi)) / 2;
        // Dips below 0 first: at 0.5 it is 0.25 * -0.3 = -0.075.
        case Ease::InBack: return t * t * (2.6f * t - 1.6f);
        case Ease::OutBack: return Backwards(Ease::InBack, t);
        case Ease::OutElastic: return 1 - std::cos(t * 5 * Pi) * std::pow(1 - t, 4.f);
    }
    return t;
}

}  // namespace Engine
