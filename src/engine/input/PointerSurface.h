#pragma once

#include <optional>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

class Camera;

struct PointerHit {
    Handle<SceneObject> Object;
    /// Empty for an overlay, which is in front of everything that a camera shows.
    Handle<Engine::Camera> Camera;
    /// Empty for what is drawn over its camera's scene.
    std::optional<float> Distance;
    int SortOrder = 0;
};

/// Something besides colliders that pointers can land on: a canvas.
class PointerSurface {
public:
    PointerSurface() = default;
    PointerSurface(const PointerSurface&) = delete;
    PointerSurface& operator=(const PointerSurface&) = delete;

    /// Of two surfaces that are otherwise level, the one opened later is on top. Close a surface before its end.
    void Open();
    void Close();
    static const std::vector<PointerSurface*>& Opened();

    virtual PointerHit HitTest(Vec2 screenPoint) = 0;

protected:
    ~PointerSurface() = default;
};

/// The topmost surface or collider that takes pointer events at a point of the screen; without an object, there is
/// none.
PointerHit PickAt(Vec2 screenPoint);

/// The nearest collider that the cameras show at that point, whatever lies on top of it.
Handle<SceneObject> ColliderAt(Vec2 screenPoint);

/// Whether an enabled component of the object handles pointer events of any kind.
bool HandlesPointer(const SceneObject& object);

}  // namespace Engine
