/*
 * Turns a camera's place, lens and rectangle into matrices, and points from one space into
 * another. `Pixels` gives the rectangle that `Aspect` divides, and `Projection` builds on that
 * unless a fixed matrix was set. Points go to the viewport through both matrices; the way back
 * undoes the projection and then applies the owner's rotation and position directly.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

#include "core/SortBy.h"
#include "core/types/Describe.h"
#include "engine/platform/Screen.h"

namespace Engine {

DESCRIBE(Camera) {
    type.Base<Component>().FIELDS(FieldOfView, Near, Far, Depth, CullingMask, Viewport, Clear, Background,
                                  DepthTexture);
}

Handle<Camera> Camera::Main() {
    for (Camera* camera : AllEnabled()) {
        if (camera->Owner().Tag() == "MainCamera") return Handle<Camera>(camera);
    }
    return {};
}

std::vector<Camera*> Camera::All() {
    std::vector<Camera*> cameras = AllEnabled();
    SortBy(cameras, &Camera::Depth);
    return cameras;
}

PixelRect Camera::Pixels() const {
    const Vec2 screen = Screen::Size();
    // Rounds both edges and not the size, so that neighbours meet without a gap: at a width of
    // 101, an edge at 0.3 is pixel 30 for both cameras, which get 30 and 71 pixels.
    const glm::ivec2 min = glm::round(glm::clamp(Viewport.Min(), 0.f, 1.f) * screen);
    const glm::ivec2 max = glm::round(glm::clamp(Viewport.Max(), 0.f, 1.f) * screen);
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float Camera::Aspect() const {
    const PixelRect pixels = Pixels();
    return pixels.IsEmpty() ? 1 : float(pixels.Width) / float(pixels.Height);
}

Mat4 Camera::View() const {
    // Undoes position c and rotation R: R⁻¹(p - c) is R⁻¹p + R⁻¹(-c), hence the turned negative
    // position. The owner's scale is left out, so it cannot distort the picture.
    const Quat back = Inverse(Owner().Rotation());
    return Compose(back * -Owner().Position(), back, Vec3(1));
}

Mat4 Camera::Projection() const {
    // The clamp keeps the tangent of half the angle above 0 and finite, which it is not at 0 and
    // 180 degrees.
    return _projection.value_or(
        glm::perspectiveLH_NO(Clamp(FieldOfView, 0.01f, 179) * DegreesToRadians, Aspect(), Near, Far));
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    const Vec4 inView = View() * Vec4(point, 1);
    const Vec4 clip = Projection() * inView;
    // A point level with the camera has no place in the picture, and dividing by its w would give
    // infinities.
    if (std::abs(clip.w) < 1e-7f) return {};
    return {Vec2(clip) / clip.w * 0.5f + 0.5f, inView.z};
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    // The w of the result need not be divided out: scaling by `point.z / onNearPlane.z` cancels
    // any common factor.
    const Vec3 onNearPlane = glm::inverse(Projection()) * Vec4(Vec2(point) * 2.f - 1.f, -1, 1);
    return Owner().Position() + Owner().Rotation() * (onNearPlane * (point.z / onNearPlane.z));
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
    const PixelRect pixels = Pixels();
    return {Vec2(pixels.X, pixels.Y) + Vec2(point) * Vec2(pixels.Width, pixels.Height), point.z};
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
    const PixelRect pixels = Pixels();
    // At least 1 pixel, so that an empty rectangle does not divide by zero.
    return {(Vec2(point) - Vec2(pixels.X, pixels.Y)) / glm::max(Vec2(pixels.Width, pixels.Height), 1.f), point.z};
}

Ray Camera::ScreenToRay(Vec2 point) const {
    // Far along the ray, rounding in the camera's position no longer bends the direction.
    constexpr float Ahead = 100;
    const Vec3 origin = ScreenToWorld({point, Near});
    return {origin, Normalized(ScreenToWorld({point, Near + Ahead}) - origin)};
}

}  // namespace Engine
