#pragma once

#include "modelkit/Mesh.h"

namespace ModelKit {

/// A line of sign-writer's capitals, 1 high and centred on the origin, facing -z. `weight` is the width of a stroke.
/// Throws for anything but A to Z.
Mesh Letters(const std::vector<std::string>& words, float weight, const Surface& surface);

}  // namespace ModelKit
