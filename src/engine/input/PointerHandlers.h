#pragma once

#include "core/Object.h"
#include "engine/platform/InputEvent.h"
#include "engine/scene/Maths.h"

// A component receives pointer events by also deriving from one of these interfaces. An event goes to the enabled
// handlers of the object under the pointer or, when it has none of that kind, of its nearest ancestor that has.
namespace Engine {

class Camera;
class SceneObject;

struct PointerEvent {
    static constexpr int c_mouseId = -1;

    /// A finger's id, or -1, -2 and -3 for the left, right and middle mouse button.
    int PointerId = c_mouseId;
    /// Left for a finger.
    MouseButton Button = MouseButton::Left;
    /// In pixels, origin bottom left.
    Vec2 Position;
    /// Since this pointer's previous event.
    Vec2 Delta;
    Vec2 PressPosition;
    /// Empty for an overlay.
    Handle<Camera> PressCamera;
    /// The topmost object under the pointer.
    Handle<SceneObject> Target;
    bool Dragging = false;
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Goes to the object that was pressed, wherever the pointer is; early, when another object takes the drag.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Follows a release over the object that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

/// Told for the object under the pointer and for all its ancestors.
class IHoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

class IDragHandler {
public:
    /// False leaves a drag in this direction to the ancestors.
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    /// A first `OnDrag` follows at once.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IWheelHandler {
public:
    virtual void OnWheel(Vec2 notches) = 0;

protected:
    ~IWheelHandler() = default;
};

/// For a component beside a collider: hears of the primary button even when a canvas lies on top.
class IColliderPressHandler {
public:
    virtual void OnColliderPressed() {}
    /// Wherever the pointer is by now.
    virtual void OnColliderReleased() {}

protected:
    ~IColliderPressHandler() = default;
};

}  // namespace Engine
