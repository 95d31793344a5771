#pragma once

#include <span>

#include "engine/render/frame/Device.h"
#include "engine/render/frame/StillScenery.h"

namespace Engine {

class Camera;
class EffectChain;
class View;

/// Puts a frame together: each camera's scene, effects and surfaces in the order of their depth, then the overlays.
class FrameRenderer {
public:
    void Draw(int width, int height);
    /// A frame of the size of the context's own framebuffer is drawn straight into it, which spares copying it there.
    void SetWindowSize(int width, int height) { _window = Gl::Target::Window(width, height); }

    /// Null before the first frame. It is opaque everywhere.
    const Gl::Target* Frame() const { return _frame; }
    bool DrewIntoWindow() const { return _frame == &_window; }
    Graphics::Statistics Statistics() const { return _device.Statistics; }

    Graphics::AntiAliasing AntiAliasing = Graphics::AntiAliasing::Multisample;

private:
    void DrawCamera(const Camera& camera);
    void DrawMultisampled(const View& view, Color background, bool withDepth);
    void DrawOverFrame(const View& view, bool withDepth);
    void DrawAround(const View& view, std::span<const PixelRect> areas);
    /// Over the processed kept scenery, round the areas of what moves.
    void ApplyRoundMoving(const View& view, EffectChain& effects, const Gl::Target& scene,
                          std::span<const PixelRect> moving);
    /// Null for the overlays.
    void DrawSurfacesOf(const Camera* camera);

    Device _device;
    /// Of the cameras that clear and smooth their edges afterwards, which draw straight into their scene target.
    StillScenery _still;
    // Of no size until it is known.
    Gl::Target _window = Gl::Target::Window(0, 0);
    const Gl::Target* _frame = nullptr;
};

}  // namespace Engine
