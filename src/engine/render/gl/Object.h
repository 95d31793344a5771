#pragma once

#include <utility>

namespace Engine::Gl {

/// Objects made before the last of these two calls test as empty, so whoever holds one simply makes it again.
void BeginContext();
void EndContext();
bool HasContext();

/// Owns one named object of the graphics context.
class Object {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    Object() = default;
    explicit Object(Kind kind);
    Object(Object&& other) noexcept { *this = std::move(other); }
    Object& operator=(Object&& other) noexcept;
    ~Object();

    explicit operator bool() const;
    unsigned Name() const { return _name; }

private:
    Kind _kind = Kind::Texture;
    unsigned _name = 0;
    unsigned _context = 0;
};

}  // namespace Engine::Gl
