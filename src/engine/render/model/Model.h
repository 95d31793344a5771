#pragma once

#include <string>

#include "core/Shared.h"
#include "core/io/Bytes.h"

namespace Engine {

class Template;

/// Turns a binary glTF file into a template: a root of that name, below it an object for each node with its renderer,
/// and the meshes and clips as parts. Throws for a damaged file, and never opens another.
Shared<Template> ReadModel(ByteView file, std::string name);

}  // namespace Engine
