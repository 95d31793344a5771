/*
 * Lists the styles a button can have, with their names as text.
 */
#pragma once

#include "core/types/Enums.h"

namespace Velmora::UX {

enum class ButtonStyle : int32_t { Neutral, Positive, Negative, ShopButton };
ENUM_NAMES(ButtonStyle, Neutral, Positive, Negative, ShopButton);

}  // namespace Velmora::UX
