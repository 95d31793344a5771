#pragma once

#include <vector>

#include "engine/assets/markup/Document.h"

namespace Engine::Markup {

/// The textual half of the format. Returns the root of a file with its parameters (`$name`) and theme constants
/// (`@name`) replaced, its <Repeat>s and `if`s resolved and its styles merged in.
///
/// Those of the arguments that name a <Param> of the file are taken out of the list; the rest are left to the caller.
Element Expand(const Element& root, std::vector<Attribute>& arguments);

}  // namespace Engine::Markup
