#pragma once

#include "core/types/Enums.h"

namespace Engine {

enum class Ease {
    Linear,
    Step,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    InBack,
    OutBack,
    OutElastic
};
ENUM_NAMES(Ease, Linear, Step, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine, InBack, OutBack,
           OutElastic);

/// How far the way is done when the share t of the time has passed: exactly 0 up to 0, and exactly 1 from 1 on.
float Eased(Ease ease, float t);

}  // namespace Engine
