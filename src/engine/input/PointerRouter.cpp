/*
 * Follows each pointer from press to release and sends the matching handler calls to scene
 * objects. `Track` is the common first step of presses, moves and releases: it updates the
 * pointer's event, picks the object beneath and refreshes the hover. `Press` then fixes the
 * target, `Move` may turn the press into a drag, and `EndPress` finishes both. Collider presses
 * take a separate path with their own state.
 */
#include "engine/input/PointerRouter.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerSurface.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

// Gives null for a component that is missing, inactive, being destroyed or not of this kind, so
// callers need one check.
template <class Handler>
Handler* AsHandler(Component* component) {
    return component && component->IsActiveAndEnabled() && !component->IsBeingDestroyed()
               ? dynamic_cast<Handler*>(component)
               : nullptr;
}

/// The object or its nearest ancestor with a willing handler of that kind.
template <class Handler>
Handle<SceneObject> Receiver(const Handle<SceneObject>& start, const auto& willing) {
    for (SceneObject* object = start.Get(); object; object = object->Parent())
        for (const auto& component : object->Components())
            if (const Handler* handler = AsHandler<Handler>(component.Get()); handler && willing(*handler))
                return object;
    return {};
}

template <class Handler>
Handle<SceneObject> Receiver(const Handle<SceneObject>& start) {
    return Receiver<Handler>(start, [](const Handler&) { return true; });
}

template <class Handler, class... Parameters>
void Send(const Handle<SceneObject>& object, void (Handler::*method)(Parameters...), const auto&... arguments) {
    if (!object) return;
    // Each component is checked just before its call, so one that an earlier handler has disabled
    // is passed over. `WantsDrag` is not asked here: once an object has the drag, all its active
    // drag handlers hear of it.
    for (const Handle<Component>& component : object->GetComponents<Component>())
        if (Handler* handler = AsHandler<Handler>(component.Get())) Guarded([&] { (handler->*method)(arguments...); });
}

bool Has(const std::vector<Handle<SceneObject>>& objects, const Handle<SceneObject>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

}  // namespace

PointerRouter::Pointer& PointerRouter::Track(int pointerId, Vec2 position) {
    const auto [entry, isNew] = _pointers.try_emplace(pointerId);
    PointerEvent& event = entry->second.Event;
    event.PointerId = pointerId;
    // Undoes the numbering of mouse buttons: -2 gives -1 - (-2) = 1, the right button.
    event.Button = pointerId < 0 ? static_cast<MouseButton>(PointerEvent::c_mouseId - pointerId) : MouseButton::Left;
    event.Delta = isNew ? Vec2(0) : position - event.Position;
    event.Position = position;

    const PointerHit hit = PickAt(position);
    event.Target = hit.Object;
    // While the pointer is down this keeps the camera of the press, even if the pointer moves over
    // what another camera shows.
    if (!entry->second.IsDown) event.PressCamera = hit.Camera;
    // The right and middle buttons share the mouse's position, so hovering for them would repeat
    // the enter and exit calls.
    if (event.Button == MouseButton::Left) Hover(entry->second, hit.Object);
    return entry->second;
}

void PointerRouter::Hover(Pointer& pointer, const Handle<SceneObject>& target) {
    std::vector<Handle<SceneObject>> now;
    for (SceneObject* object = target.Get(); object; object = object->Parent()) now.emplace_back(object);
    // The new list is stored before any handler runs. Objects in both lists hear nothing: going
    // from one child to its sibling sends an exit and an enter, and their parent stays entered. An
    // empty target sends exits to all.
    const auto before = std::exchange(pointer.Hovered, now);
    for (const auto& object : before)
        if (!Has(now, object)) Send(object, &IHoverHandler::OnPointerExit, pointer.Event);
    for (const auto& object : now)
        if (!Has(before, object)) Send(object, &IHoverHandler::OnPointerEnter, pointer.Event);
}

void PointerRouter::Press(int pointerId, Vec2 position) {
    // A press without a release in between first ends the old one, at its old position and without
    // a click. For a mouse that was merely hovering this sends nothing.
    if (const auto known = _pointers.find(pointerId); known != _pointers.end()) EndPress(known->second, false);
    Pointer& pointer = Track(pointerId, position);
    pointer.IsDown = true;
    pointer.Event.PressPosition = position;
    pointer.Event.Delta = {};
    pointer.PressTarget = pointer.Event.Target;
    pointer.Pressed = Receiver<IPressHandler>(pointer.PressTarget);

    // Done before `OnPointerDown`, so that the pressed object can take the focus there. The focus
    // stays if its component belongs to the pressed object; a press on nothing clears it.
    if (const Handle<Component> focus = Keyboard::Focus(); focus && pointer.Pressed.Get() != &focus->Owner())
        Guarded([] { Keyboard::SetFocus({}); });
    Send(pointer.Pressed, &IPressHandler::OnPointerDown, pointer.Event);
}

void PointerRouter::Move(int pointerId, Vec2 position) {
    // The left mouse pointer exists from its first move, since it hovers unpressed. Others exist
    // only from press to release.
    if (pointerId != PointerEvent::c_mouseId && !_pointers.contains(pointerId)) return;
    Pointer& pointer = Track(pointerId, position);
    if (!pointer.IsDown || pointer.Event.Delta == Vec2(0)) return;
    // Measured from the press, not from the last event: with a threshold of 10, a move by (6, 8)
    // is just enough. If nobody wants the drag, the next move asks again with its new direction.
    if (!pointer.Event.Dragging && glm::distance(position, pointer.Event.PressPosition) >= Input::DragThreshold())
        BeginDrag(pointer);
    Send(pointer.Dragged, &IDragHandler::OnDrag, pointer.Event);
}

void PointerRouter::BeginDrag(Pointer& pointer) {
    const Vec2 direction = pointer.Event.Position - pointer.Event.PressPosition;
    pointer.Dragged =
        Receiver<IDragHandler>(pointer.PressTarget, [&](const IDragHandler& h) { return h.WantsDrag(direction); });
    if (!pointer.Dragged) return;

    pointer.Event.Dragging = true;
    // Another object takes the drag, so the pressed one is released now. Emptying `Pressed` keeps
    // it from a second `OnPointerUp` and from a click. An object that drags itself stays pressed
    // and can still be clicked.
    if (pointer.Pressed != pointer.Dragged)
        Send(std::exchange(pointer.Pressed, {}), &IPressHandler::OnPointerUp, pointer.Event);
    Send(pointer.Dragged, &IDragHandler::OnBeginDrag, pointer.Event);
}

void PointerRouter::Release(int pointerId, Vec2 position) {
    if (!_pointers.contains(pointerId)) return;
    // Tracked first, because the click depends on what lies under the point of release.
    Pointer& pointer = Track(pointerId, position);
    EndPress(pointer, true);
    if (pointerId == PointerEvent::c_mouseId) return;
    // A lifted finger hovers over nothing, so its objects get their exits before the entry goes.
    // The left mouse pointer keeps its entry and its hover.
    Hover(pointer, {});
    _pointers.erase(pointerId);
}

void PointerRouter::EndPress(Pointer& pointer, bool mayClick) {
    const Handle<SceneObject> pressed = std::exchange(pointer.Pressed, {});
    // Decided before `OnPointerUp`, whose handler may move or disable objects. `Dragging` is
    // cleared last, so the handlers below can tell a drag from a plain press.
    const bool clicks = mayClick && Receiver<IPressHandler>(pointer.Event.Target) == pressed;
    pointer.IsDown = false;
    Send(pressed, &IPressHandler::OnPointerUp, pointer.Event);
    if (clicks) Send(pressed, &IPressHandler::OnPointerClick, pointer.Event);
    Send(std::exchange(pointer.Dragged, {}), &IDragHandler::OnEndDrag, pointer.Event);
    pointer.Event.Dragging = false;
}

void PointerRouter::CancelAll() {
    for (auto& [id, pointer] : _pointers) {
        EndPress(pointer, false);
        Hover(pointer, {});
    }
    // The mouse is forgotten too, so `RefreshHover` enters nothing until the mouse is next moved
    // or pressed.
    _pointers.clear();
    _pressedCollider = {};
}

void PointerRouter::Wheel(Vec2 position, Vec2 notches) {
    Send(Receiver<IWheelHandler>(PickAt(position).Object), &IWheelHandler::OnWheel, notches);
}

void PointerRouter::RefreshHover() {
    if (const auto mouse = _pointers.find(PointerEvent::c_mouseId); mouse != _pointers.end())
        Track(mouse->first, mouse->second.Event.Position);
}

void PointerRouter::PressCollider(Vec2 position) {
    _pressedCollider = ColliderAt(position);
    Send(_pressedCollider, &IColliderPressHandler::OnColliderPressed);
}

void PointerRouter::ReleaseCollider() {
    Send(std::exchange(_pressedCollider, {}), &IColliderPressHandler::OnColliderReleased);
}

}  // namespace Engine
