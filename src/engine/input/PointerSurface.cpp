/*
 * Finds what lies under a point of the screen. `PickAt` starts from the best collider that takes
 * pointer events and lets each open surface's hit replace it if `Rank` puts that at least level;
 * `ColliderAt` looks at colliders alone.
 */
#include "engine/input/PointerSurface.h"

#include <algorithm>
#include <tuple>

#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Colliders.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

struct Surfaces {
    std::vector<PointerSurface*> Open;
};

/// Greater is nearer to the player.
auto Rank(const PointerHit& hit) {
    // Compared from left to right: overlays first, then the higher camera depth, then hits without
    // a distance, then the sort order. The distance is negated so that nearer wins, as -2 is
    // greater than -5.
    return std::tuple(!hit.Camera, hit.Camera ? hit.Camera->Depth : 0, !hit.Distance, hit.SortOrder,
                      -hit.Distance.value_or(0));
}

/// Of the topmost camera that shows an acceptable one.
PointerHit HitCollider(Vec2 point, bool (*accepts)(const SceneObject&)) {
    const std::vector<Camera*> cameras = Camera::All();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if (!Rect{0, 0, 1, 1}.Contains((*camera)->ScreenToViewport(Vec3(point, 0)))) continue;
        const auto hit = Raycast((*camera)->ScreenToRay(point), (*camera)->CullingMask, (*camera)->Far);
        // Only the nearest collider of each camera is considered. If it is not accepted, it still
        // hides those behind it, and the search goes on with the next camera.
        if (hit && accepts(hit->Collider->Owner())) return {&hit->Collider->Owner(), *camera, hit->Distance};
    }
    return {};
}

bool IsOrIsWithinHandler(const SceneObject& object) {
    return HandlesPointer(object) || (object.Parent() && IsOrIsWithinHandler(*object.Parent()));
}

}  // namespace

void PointerSurface::Open() {
    PerHost<Surfaces>().Open.push_back(this);
}

void PointerSurface::Close() {
    std::erase(PerHost<Surfaces>().Open, this);
}

const std::vector<PointerSurface*>& PointerSurface::Opened() {
    return PerHost<Surfaces>().Open;
}

PointerHit PickAt(Vec2 screenPoint) {
    PointerHit top = HitCollider(screenPoint, IsOrIsWithinHandler);
    for (PointerSurface* surface : PointerSurface::Opened()) {
        PointerHit hit = surface->HitTest(screenPoint);
        // With `>=` a level surface beats the collider and any surface opened before it.
        if (hit.Object && (!top.Object || Rank(hit) >= Rank(top))) top = std::move(hit);
    }
    return top;
}

Handle<SceneObject> ColliderAt(Vec2 screenPoint) {
    return HitCollider(screenPoint, [](const SceneObject&) { return true; }).Object;
}

bool HandlesPointer(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const Shared<Component>& component) {
        const Component* c = component.Get();
        // `IColliderPressHandler` does not count, so a collider with nothing else is invisible to
        // `PickAt`.
        return c->IsActiveAndEnabled() &&
               (dynamic_cast<const IPressHandler*>(c) || dynamic_cast<const IDragHandler*>(c) ||
                dynamic_cast<const IHoverHandler*>(c) || dynamic_cast<const IWheelHandler*>(c));
    });
}

}  // namespace Engine
