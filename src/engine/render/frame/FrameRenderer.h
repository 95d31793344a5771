#pragma once

#include <span>

#include "engine/render/frame/Device.h"

namespace Engine {

class Camera;
class View;

/// Puts a frame together: each camera's scene, effects and surfaces in the order of their depth, then the overlays.
class FrameRenderer {
public:
    void Draw(int width, int height);

    /// Null before the first frame. It is opaque everywhere.
    const Gl::Target* Frame() const { return _frame; }
    Graphics::Statistics Statistics() const { return _device.Statistics; }

    Graphics::AntiAliasing AntiAliasing = Graphics::AntiAliasing::Multisample;

private:
    void DrawCamera(const Camera& camera);
    void DrawMultisampled(const View& view, Color background, bool withDepth);
    void DrawOverFrame(const View& view, bool withDepth);
    void DrawAround(const View& view, std::span<const PixelRect> areas);
    /// Null for the overlays.
    void DrawSurfacesOf(const Camera* camera);

    Device _device;
    const Gl::Target* _frame = nullptr;
};

}  // namespace Engine
