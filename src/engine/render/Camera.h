#pragma once

#include <optional>
#include <vector>

#include "core/types/Enums.h"
#include "engine/render/Picture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Listed.h"

namespace Engine {

/// What a camera draws behind its scene.
enum class CameraClear {
    /// The sky of the render settings, or the background colour when there is none.
    Sky,
    Color,
    /// What earlier cameras and their canvases drew.
    DepthOnly,
};
ENUM_NAMES(CameraClear, Sky, Color, DepthOnly);

/// Draws the layers of its mask as seen along its object's z axis. Screen points are in pixels from the bottom left of
/// the screen, viewport points from 0 to 1 across the camera's rectangle; in both, z is the distance along the axis.
class Camera final : public Listed<Camera> {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera whose object is tagged "MainCamera".
    static Handle<Camera> Main();
    /// The enabled cameras in the order in which they draw.
    static std::vector<Camera*> All();

    /// The part of the viewport that is on the screen.
    PixelRect Pixels() const;
    float Aspect() const;

    Mat4 View() const;
    Mat4 Projection() const;
    /// Holds, whatever the lens and the screen do, until it is reset.
    void SetProjection(const Mat4& projection) { _projection = projection; }
    void ResetProjection() { _projection.reset(); }

    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }
    Vec3 ViewportToScreen(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    /// From the near plane, with a direction of length 1.
    Ray ScreenToRay(Vec2 point) const;

    /// Vertical, in degrees.
    float FieldOfView = 60;
    float Near = 0.3f;
    float Far = 1000;
    /// Higher ones draw later.
    float Depth = 0;
    LayerMask CullingMask = LayerMask::All();
    /// In shares of the screen.
    Rect Viewport{0, 0, 1, 1};
    CameraClear Clear = CameraClear::Sky;
    Color Background = Color::Black;
    /// Hands the scene's depth to the camera's image effects as "_CameraDepthTexture".
    bool DepthTexture = false;
    /// Keeps what it drew of the still scenery while that stays the same, at the price of a copy of its scene, colour
    /// and depth, which it holds for as long as this is on; with no effect but the edge filter, also of the filtered
    /// copy. Only a camera that clears and smooths its edges afterwards keeps anything (docs/rendering.md). Not a field
    /// of scenes: whoever shows the camera knows when it is worth it.
    bool KeepsStillScenery = false;

private:
    std::optional<Mat4> _projection;
};

}  // namespace Engine
