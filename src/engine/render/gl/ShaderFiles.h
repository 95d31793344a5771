#pragma once

#include <span>
#include <string_view>

namespace Engine::Gl {

struct ShaderFile {
    std::string_view Path;
    std::string_view Text;
};

/// The files of `assets/shaders`, which the build compiles into the program.
std::span<const ShaderFile> ShaderFiles();

}  // namespace Engine::Gl
