# Compiles assets/shaders into the engine, so that it can draw before, or without, a data folder.

# Sets `result` to a source file that defines Engine::Gl::ShaderFiles().
function(velmora_embed_shaders result)
    set(folder ${PROJECT_SOURCE_DIR}/assets/shaders)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.glsl ${folder}/*.list)
    set(entries "")
    foreach(file ${files})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/${file})
        file(READ ${folder}/${file} text)
        string(APPEND entries "{\"${file}\", R\"shader(${text})shader\"},\n")
    endforeach()

    set(${result} ${PROJECT_BINARY_DIR}/generated/ShaderFiles.cpp PARENT_SCOPE)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/ShaderFiles.cpp @ONLY CONTENT [[
#include "engine/render/gl/ShaderFiles.h"

std::span<const Engine::Gl::ShaderFile> Engine::Gl::ShaderFiles() {
    static const ShaderFile files[] = {@entries@};
    return files;
}
]])
endfunction()
