#pragma once

#include <map>
#include <vector>

#include "engine/input/PointerHandlers.h"

namespace Engine {

/// Turns the presses, moves and releases of pointers into the calls of PointerHandlers.h. `Input` drives it.
class PointerRouter {
public:
    void Press(int pointerId, Vec2 position);
    void Move(int pointerId, Vec2 position);
    void Release(int pointerId, Vec2 position);
    /// Ends every press without a click.
    void CancelAll();
    void Wheel(Vec2 position, Vec2 notches);
    /// Things move under a resting mouse too.
    void RefreshHover();

    void PressCollider(Vec2 position);
    void ReleaseCollider();

private:
    struct Pointer {
        PointerEvent Event;
        bool IsDown = false;
        Handle<SceneObject> PressTarget;
        Handle<SceneObject> Pressed;
        Handle<SceneObject> Dragged;
        std::vector<Handle<SceneObject>> Hovered;
    };

    Pointer& Track(int pointerId, Vec2 position);
    void Hover(Pointer& pointer, const Handle<SceneObject>& target);
    void BeginDrag(Pointer& pointer);
    void EndPress(Pointer& pointer, bool mayClick);

    std::map<int, Pointer> _pointers;
    Handle<SceneObject> _pressedCollider;
};

}  // namespace Engine
