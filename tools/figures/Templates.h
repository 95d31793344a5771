#pragma once

#include "figures/Cast.h"

// The markup that makes a model a character or a hand item of the game. What they share is in assets/characters.

namespace Figures {

std::string CharacterTemplate(const Figure& figure);
std::string Metadata(const Figure& figure);
std::string ItemTemplate(const Cast& cast, const std::string& name);

}  // namespace Figures
