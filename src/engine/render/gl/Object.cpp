/*
 * Owns one OpenGL name per object and deletes it on destruction, provided the context it was made
 * in is still the current one. `BeginContext` gives each context a new number, which objects
 * remember; after `EndContext` those made in it test false.
 */
#include "engine/render/gl/Object.h"

#include <GLES3/gl3.h>

namespace Engine::Gl {
namespace {

unsigned s_currentContext = 0;
unsigned s_contextsSoFar = 0;

}  // namespace

void BeginContext() {
    // Counting on instead of reusing a number keeps objects of an earlier context invalid in the
    // next.
    s_currentContext = ++s_contextsSoFar;
}

void EndContext() {
    s_currentContext = 0;
}

bool HasContext() {
    return s_currentContext != 0;
}

Object::Object(Kind kind) : _kind(kind), _context(s_currentContext) {
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &_name); break;
        case Kind::Buffer: glGenBuffers(1, &_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &_name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &_name); break;
        case Kind::Program: _name = glCreateProgram(); break;
    }
}

// The old name goes to the other object, whose destructor deletes it.
Object& Object::operator=(Object&& other) noexcept {
    std::swap(_kind, other._kind);
    std::swap(_name, other._name);
    std::swap(_context, other._context);
    return *this;
}

Object::~Object() {
    // A new context may hand out the same name again, and deleting it here would destroy another
    // object.
    if (!*this) return;
    switch (_kind) {
        case Kind::Texture: glDeleteTextures(1, &_name); break;
        case Kind::Buffer: glDeleteBuffers(1, &_name); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &_name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &_name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
        case Kind::Program: glDeleteProgram(_name); break;
    }
}

Object::operator bool() const {
    return _name != 0 && _context == s_currentContext;
}

}  // namespace Engine::Gl
