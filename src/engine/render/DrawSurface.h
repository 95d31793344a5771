#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class Camera;

enum class SurfaceSpace {
    /// In screen pixels, after all cameras.
    Overlay,
    /// In screen pixels, after the camera's scene and effects and before the next camera. Without a camera: an overlay.
    Camera,
    /// Among the transparent things of every camera that sees the layer, hidden by what stands in front.
    World,
};

struct SurfacePlacement {
    SurfaceSpace Space = SurfaceSpace::Overlay;
    const Engine::Camera* Camera = nullptr;
    /// Higher ones are drawn over lower ones; equal ones in the order in which they were shown.
    int SortOrder = 0;
    int Layer = 0;
    /// From the list's positions to pixels or to the world.
    Mat4 Matrix{1};
};

/// Something that brings its own triangles to the frame, such as a canvas. It is asked only when a frame is drawn.
class DrawSurface {
public:
    DrawSurface() = default;
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;
    virtual ~DrawSurface() { Hide(); }

    void Show();
    void Hide();
    static const std::vector<DrawSurface*>& Shown();

    virtual SurfacePlacement Placement() const = 0;
    /// The list must stay as it is until the frame has been drawn.
    virtual const DrawList& Geometry() = 0;

private:
    bool _shown = false;
};

}  // namespace Engine
