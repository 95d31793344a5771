#pragma once

#include "modelkit/Model.h"
#include "modelkit/Recipes.h"

/// Sets and props, made from the recipes that docs/world.md describes.
namespace World {

struct Set {
    ModelKit::Model Model;
    /// A scene template with the lights that show figures as the baked light shows the scenery.
    std::string Lights;
};

Set MakeSet(const ModelKit::Recipes& recipes, const ModelKit::Statement& recipe);

/// A prop may move, so it is lit by the lights of its scene.
ModelKit::Model MakeProp(const ModelKit::Recipes& recipes, const ModelKit::Statement& recipe);

}  // namespace World
