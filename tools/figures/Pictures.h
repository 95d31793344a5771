#pragma once

#include "figures/Cast.h"
#include "modelkit/Picture.h"

namespace Figures {

/// Head and shoulders on a clear background.
ModelKit::Picture Portrait(const Cast& cast, const Figure& figure, int size);
/// Every figure in its stance, under its portrait.
ModelKit::Picture ContactSheet(const Cast& cast);
/// Moments of every clip, each played by a figure whose stance suits it. A coral dot marks a hit.
ModelKit::Picture ClipSheet(const Cast& cast);

}  // namespace Figures
