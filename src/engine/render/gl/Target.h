#pragma once

#include <map>
#include <tuple>

#include "engine/render/Picture.h"
#include "engine/render/gl/Object.h"

namespace Engine::Gl {

/// Somewhere to draw: a framebuffer of its own, or the window's.
class Target {
public:
    enum class Kind {
        Color,
        ColorAndDepth,
        /// With depth. It cannot be sampled, only copied from.
        Multisampled,
    };

    Target(int width, int height, Kind kind);
    /// The context's default framebuffer, which has that size. It has colour only, and cannot be sampled.
    static Target Window(int width, int height);

    PixelRect Area() const { return _area; }
    const Object& Color() const { return _color; }
    const Object& Depth() const { return _depth; }

    /// Draws go to that part of it from now on.
    void Bind(PixelRect viewport) const;
    void Bind() const { Bind(_area); }
    /// The two areas are of one size; from a multisampled target they must be the very same.
    void CopyFrom(const Target& source, PixelRect from, PixelRect to, bool withDepth = false) const;
    /// Stretched over the window's framebuffer.
    void Show(int width, int height) const;
    Picture Read() const;

private:
    explicit Target(PixelRect area) : _area(area), _framebuffer() {}

    PixelRect _area;
    Object _framebuffer{Object::Kind::Framebuffer};
    Object _color, _depth;
};

/// Keeps targets from frame to frame, and lets go of those that are no longer asked for.
class TargetPool {
public:
    /// The slot tells apart targets of one size and kind that are needed together.
    const Target& Get(int width, int height, Target::Kind kind, int slot = 0);
    void EndFrame();

private:
    struct Entry {
        Gl::Target Target;
        int IdleFrames = 0;
    };

    std::map<std::tuple<int, int, Target::Kind, int>, Entry> _entries;
};

}  // namespace Engine::Gl
