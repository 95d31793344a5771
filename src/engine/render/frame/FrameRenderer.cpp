#include "engine/render/frame/FrameRenderer.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>

#include "core/SortBy.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSurface.h"
#include "engine/render/frame/EffectChain.h"
#include "engine/render/frame/ScenePass.h"
#include "engine/render/frame/View.h"

namespace Engine {
namespace {

using Kind = Gl::Target::Kind;

// The frame is slot 0.
constexpr int c_sceneSlot = 1;

const Gl::Target& SceneTarget(Device& device, PixelRect viewport, bool withDepth) {
    return device.Targets.Get(viewport.Width, viewport.Height, withDepth ? Kind::ColorAndDepth : Kind::Color,
                              c_sceneSlot);
}

}  // namespace

void FrameRenderer::Draw(int width, int height) {
    _device.Statistics = {};
    _frame = &_device.Targets.Get(width, height, Kind::Color);
    const auto fillsFrame = [&](const Camera* camera) {
        return camera->Clear != CameraClear::DepthOnly && camera->Pixels() == _frame->Area();
    };

    // Nothing that comes before the last camera to fill the frame would be seen.
    std::vector<Camera*> cameras = Camera::All();
    if (const auto last = std::find_if(cameras.rbegin(), cameras.rend(), fillsFrame); last != cameras.rend()) {
        cameras.erase(cameras.begin(), last.base() - 1);
    } else {
        _frame->Bind();
        Device::Clear(Color::Black);
    }

    for (const Camera* camera : cameras) {
        if (!camera->Pixels().IsEmpty()) DrawCamera(*camera);
        DrawSurfacesOf(camera);
    }
    DrawSurfacesOf(nullptr);
    _device.Targets.EndFrame();
}

void FrameRenderer::DrawCamera(const Camera& camera) {
    const View view(camera);
    EffectChain effects(_device, camera);
    const PixelRect whole{0, 0, view.Viewport.Width, view.Viewport.Height};

    if (camera.Clear != CameraClear::DepthOnly) {
        effects.Apply(DrawScene(view, camera.Background.WithAlpha(1), whole, effects.NeedsDepth()), *_frame,
                      view.Viewport);
        return;
    }
    DrawOverFrame(view, effects.NeedsDepth());
    if (effects.IsEmpty()) return;
    const Gl::Target& soFar = SceneTarget(_device, view.Viewport, effects.NeedsDepth());
    soFar.CopyFrom(*_frame, view.Viewport, whole);
    effects.Apply(soFar, *_frame, view.Viewport);
}

// Draws that area of the view with smooth edges, into a target of the viewport's size.
const Gl::Target& FrameRenderer::DrawScene(const View& view, Color background, PixelRect area, bool withDepth) {
    const Gl::Target& samples = _device.Targets.Get(view.Viewport.Width, view.Viewport.Height, Kind::Multisampled);
    const Gl::Target& scene = SceneTarget(_device, view.Viewport, withDepth);
    samples.Bind();
    if (area != samples.Area()) Device::SetScissor(area);
    Device::Clear(background);
    ScenePass(_device, view).Draw();
    Device::SetScissor({});
    scene.CopyFrom(samples, area, area, withDepth);
    return scene;
}

void FrameRenderer::DrawOverFrame(const View& view, bool withDepth) {
    // Lists alone have no hard edges to smooth and hide nothing by depth.
    if (!view.HasMeshes() && !withDepth) {
        _frame->Bind(view.Viewport);
        ScenePass(_device, view).Draw();
        return;
    }
    // A figure in a popup costs only the pixels round it.
    const PixelRect area = withDepth ? PixelRect{0, 0, view.Viewport.Width, view.Viewport.Height} : view.Coverage();
    if (area.IsEmpty()) return;
    const Gl::Target& scene = DrawScene(view, Color::Clear, area, withDepth);
    Device::SetScissor(PixelRect{view.Viewport.X + area.X, view.Viewport.Y + area.Y, area.Width, area.Height});
    _device.Filter(_device.Use("Post/Over"), scene, *_frame, view.Viewport);
    Device::SetScissor({});
}

void FrameRenderer::DrawSurfacesOf(const Camera* camera) {
    std::vector<std::pair<SurfacePlacement, DrawSurface*>> surfaces;
    for (DrawSurface* surface : DrawSurface::Shown()) {
        const SurfacePlacement placement = surface->Placement();
        const Camera* its = placement.Space == SurfaceSpace::Camera ? placement.Camera : nullptr;
        if (placement.Space != SurfaceSpace::World && its == camera) surfaces.emplace_back(placement, surface);
    }
    SortBy(surfaces, [](const auto& entry) { return entry.first.SortOrder; });

    PassUniforms pass{.ViewProjection =
                          glm::ortho(0.f, float(_frame->Area().Width), 0.f, float(_frame->Area().Height))};
    pass.ViewProjection[2][2] = 0;
    _frame->Bind();
    for (const auto& [placement, surface] : surfaces) _device.Draw(surface->Geometry(), placement.Matrix, pass);
}

}  // namespace Engine
