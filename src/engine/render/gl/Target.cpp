/*
 * Creates framebuffers to draw into, copies between them or onto the window, reads them back, and
 * pools them across frames by size, kind and slot. Creating, copying and reading all change which
 * framebuffer is bound and do not put the old one back, so a target has to be bound again before
 * drawing goes on.
 */
#include "engine/render/gl/Target.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/Errors.h"

namespace Engine::Gl {
namespace {

constexpr int c_samples = 4;
constexpr int c_maxIdleFrames = 8;

// Attaches to whichever framebuffer is bound, so the constructor binds its own first. The caller
// must keep the returned object for as long as the framebuffer uses it.
Object AttachTexture(GLenum attachment, GLenum format, GLenum filter, PixelRect area) {
    Object texture(Object::Kind::Texture);
    // Whatever is bound may be about to be sampled.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, area.Width, area.Height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Name(), 0);
    glBindTexture(GL_TEXTURE_2D, bound);
    return texture;
}

Object AttachSamples(GLenum attachment, GLenum format, PixelRect area) {
    Object buffer(Object::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    // Colour and depth must have the same number of samples, or the framebuffer is incomplete;
    // both take it from here.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, c_samples, format, area.Width, area.Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
    return buffer;
}

// Areas are an origin and a size, while the library wants two opposite corners: {10, 20, 100, 50}
// becomes (10, 20) and (110, 70). Depth may only be copied with `GL_NEAREST`, so that filter
// serves every copy, stretched ones included.
void Blit(GLuint source, PixelRect from, GLuint destination, PixelRect to, GLbitfield buffers) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(from.X, from.Y, from.X + from.Width, from.Y + from.Height, to.X, to.Y, to.X + to.Width,
                      to.Y + to.Height, buffers, GL_NEAREST);
}

}  // namespace

Target::Target(int width, int height, Kind kind) : _area{0, 0, width, height} {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Name());
    if (kind == Kind::Multisampled) {
        _color = AttachSamples(GL_COLOR_ATTACHMENT0, GL_RGBA8, _area);
        _depth = AttachSamples(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, _area);
    } else {
        _color = AttachTexture(GL_COLOR_ATTACHMENT0, GL_RGBA8, GL_LINEAR, _area);
        if (kind == Kind::ColorAndDepth)
            _depth = AttachTexture(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, GL_NEAREST, _area);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw InvalidOperationException("The graphics driver refuses a render target");
    }
}

Target Target::Window(int width, int height) {
    // The private constructor leaves the framebuffer object empty, and its name 0 is the context's
    // default framebuffer.
    return Target({0, 0, width, height});
}

void Target::Bind(PixelRect viewport) const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.Name());
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
}

void Target::CopyFrom(const Target& source, PixelRect from, PixelRect to, bool withDepth) const {
    Blit(source._framebuffer.Name(), from, _framebuffer.Name(), to,
         GL_COLOR_BUFFER_BIT | (withDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Target::Show(int width, int height) const {
    Blit(_framebuffer.Name(), _area, 0, {0, 0, width, height}, GL_COLOR_BUFFER_BIT);
}

// The target must not be multisampled, since the library refuses to read pixels from one; copy it
// to a plain target first. Rows arrive from the bottom up.
Picture Target::Read() const {
    Picture picture(_area.Width, _area.Height);
    Bind();
    glReadPixels(0, 0, _area.Width, _area.Height, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
    return picture;
}

const Target& TargetPool::Get(int width, int height, Target::Kind kind, int slot) {
    // Sizes are raised before the key is made, so a request for 0 by 0, which could not form a
    // complete framebuffer, shares the entry of 1 by 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::tuple key(width, height, kind, slot);
    auto found = _entries.find(key);
    if (found == _entries.end()) found = _entries.emplace(key, Entry{Target(width, height, kind)}).first;
    // Two requests with the same key in one frame give the same target, so a second one needed
    // alongside it must ask for another slot.
    found->second.IdleFrames = 0;
    return found->second.Target;
}

// A target used this frame ends it with a count of 1, as `Get` resets to 0 before this adds one.
// It goes when the count reaches 9, at the end of the eighth frame in a row without a request, and
// references to it end then.
void TargetPool::EndFrame() {
    for (auto& [key, entry] : _entries) ++entry.IdleFrames;
    std::erase_if(_entries, [](const auto& entry) { return entry.second.IdleFrames > c_maxIdleFrames; });
}

}  // namespace Engine::Gl
