#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

namespace Engine::Gl {

/// The locations that the shaders declare.
enum class Attribute : GLuint { Position, UV, Color, NormalAndEmission, LightmapUV, Joints, Weights };

/// Points an attribute of the bound vertex array into the bound buffer of `Vertex`, whose offset the library takes
/// as a pointer.
template <class Vertex>
void SetAttribute(Attribute attribute, int count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(GLuint(attribute));
    glVertexAttribPointer(GLuint(attribute), count, type, attribute == Attribute::Color, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace Engine::Gl
