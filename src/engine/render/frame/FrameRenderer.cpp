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

// Apart from the frame, which may be of the same size.
constexpr int c_figureSlot = 1;

const Gl::Target& SceneTarget(Device& device, PixelRect viewport) {
    return device.Targets.Get(viewport.Width, viewport.Height, Kind::ColorAndDepth);
}

PixelRect Around(const PixelRect& area, int reach, const PixelRect& within) {
    return within.Intersection({area.X - reach, area.Y - reach, area.Width + 2 * reach, area.Height + 2 * reach});
}

}  // namespace

void FrameRenderer::Draw(int width, int height) {
    _device.BeginFrame();
    const bool fitsWindow = _window.Area() == PixelRect{0, 0, width, height};
    _frame = fitsWindow ? &_window : &_device.Targets.Get(width, height, Kind::Color);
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
    _still.EndFrame();
    _device.Targets.EndFrame();
}

void FrameRenderer::DrawCamera(const Camera& camera) {
    const View view(camera);
    const bool clears = camera.Clear != CameraClear::DepthOnly;
    const bool filtersEdges = clears && AntiAliasing == Graphics::AntiAliasing::Filter;
    EffectChain effects(_device, camera, filtersEdges && !view.IsEmpty());
    const Color background = camera.Background.WithAlpha(1);
    const Gl::Target& scene = SceneTarget(_device, view.Viewport);

    if (filtersEdges) {
        ScenePass pass(_device, view);
        // A sky is drawn with what moves, wherever the scenery leaves room. Without one, local effects over the kept
        // scenery are applied only round what moves, and read no more of the scene than lies within their reach.
        const bool roundMoving = effects.IsLocal() && camera.Clear == CameraClear::Color;
        const std::vector<PixelRect> moving =
            roundMoving && camera.KeepsStillScenery ? view.Coverage(ScenePass::IsMoving) : std::vector<PixelRect>();
        std::vector<PixelRect> read;
        read.reserve(moving.size());
        for (const PixelRect& area : moving) read.push_back(Around(area, 2 * EffectChain::Reach, scene.Area()));
        const bool overKept = _still.Draw(_device, pass, scene, background, camera.KeepsStillScenery,
                                          roundMoving ? std::optional(std::span<const PixelRect>(read)) : std::nullopt);
        if (overKept && roundMoving) return ApplyRoundMoving(view, effects, scene, moving);
    } else if (clears) {
        DrawMultisampled(view, background, effects.NeedsDepth());
    } else {
        DrawOverFrame(view, effects.NeedsDepth());
        if (effects.IsEmpty()) return;
        _device.Copy(*_frame, view.Viewport, scene, scene.Area());
    }
    effects.Apply(scene, *_frame, view.Viewport);
}

// Draws the view into the scene target.
void FrameRenderer::DrawMultisampled(const View& view, Color background, bool withDepth) {
    const Gl::Target& samples = _device.Targets.Get(view.Viewport.Width, view.Viewport.Height, Kind::Multisampled);
    samples.Bind();
    Device::Clear(background);
    ScenePass(_device, view).Draw();
    const Gl::Target& scene = SceneTarget(_device, view.Viewport);
    _device.Copy(samples, scene.Area(), scene, scene.Area(), withDepth);
}

void FrameRenderer::DrawOverFrame(const View& view, bool withDepth) {
    // Lists alone have no hard edges to smooth and hide nothing by depth.
    if (!view.HasMeshes() && !withDepth) {
        _frame->Bind(view.Viewport);
        ScenePass(_device, view).Draw();
        return;
    }
    if (withDepth) {
        DrawMultisampled(view, Color::Clear, true);
        _device.Filter(_device.Use("Post/Over"), SceneTarget(_device, view.Viewport), *_frame, view.Viewport);
        return;
    }
    const std::vector<PixelRect> areas = view.Coverage();
    if (!areas.empty()) DrawAround(view, areas);
}

// Figures in a popup cost only the pixels round them, and so does the room for their samples, which each group of
// figures that overlap uses in turn. The targets grow in steps, so that a figure that moves keeps its own.
void FrameRenderer::DrawAround(const View& view, std::span<const PixelRect> areas) {
    constexpr int c_step = 64;
    const auto side = [](int pixels, int most) { return std::min((pixels + c_step - 1) / c_step * c_step, most); };
    int width = 0, height = 0;
    for (const PixelRect& area : areas) {
        width = std::max(width, side(area.Width, view.Viewport.Width));
        height = std::max(height, side(area.Height, view.Viewport.Height));
    }
    const Gl::Target& samples = _device.Targets.Get(width, height, Kind::Multisampled);
    const Gl::Target& figure = _device.Targets.Get(width, height, Kind::Color, c_figureSlot);
    ScenePass pass(_device, view);
    for (const PixelRect& area : areas) {
        samples.Bind({-area.X, -area.Y, view.Viewport.Width, view.Viewport.Height});
        Device::Clear(Color::Clear);
        pass.Draw();

        const PixelRect drawn{0, 0, area.Width, area.Height};
        _device.Copy(samples, drawn, figure, drawn);
        const PixelRect onFrame{view.Viewport.X + area.X, view.Viewport.Y + area.Y, area.Width, area.Height};
        Device::SetScissor(onFrame);
        _device.Filter(_device.Use("Post/Over"), figure, *_frame, {onFrame.X, onFrame.Y, width, height});
        Device::SetScissor({});
    }
}

// Only round what moves, as far as the effects reach from it, can the picture differ from the kept scenery as the
// effects made it.
void FrameRenderer::ApplyRoundMoving(const View& view, EffectChain& effects, const Gl::Target& scene,
                                     std::span<const PixelRect> moving) {
    const Gl::Target& still = _still.Processed(effects);
    _device.Copy(still, still.Area(), *_frame, view.Viewport);
    for (const PixelRect& around : moving) {
        const PixelRect area = Around(around, EffectChain::Reach, scene.Area());
        Device::SetScissor(PixelRect{view.Viewport.X + area.X, view.Viewport.Y + area.Y, area.Width, area.Height});
        effects.Apply(scene, *_frame, view.Viewport);
    }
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
