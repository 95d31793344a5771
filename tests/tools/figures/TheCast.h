#pragma once

#include "figures/Cast.h"

namespace Figures {

/// The game's own cast, built once.
inline const Cast& TheCast() {
    static const Cast cast(FIGURE_RECIPES);
    return cast;
}

}  // namespace Figures
