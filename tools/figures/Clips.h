#pragma once

#include "modelkit/Model.h"
#include "modelkit/Recipes.h"

namespace Figures {

/// Bakes the `clip` statements, whose keys draw on the `pose` statements, for the one skeleton.
std::vector<ModelKit::Clip> BakeClips(const ModelKit::Recipes& recipes);

}  // namespace Figures
