#pragma once

#include "engine/platform/InputEvent.h"
#include "engine/scene/Maths.h"

#include <cstdint>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    /// The lowest number, from 0, that no other finger has.
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
    /// Since the last frame.
    Vec2 Delta;
};

/// Sees raw events before anything else does: a developer overlay.
class IInputFilter {
public:
    /// True to keep the event from the game.
    virtual bool Consumes(const InputEvent& event) = 0;

protected:
    ~IInputFilter() = default;
};

/// What the player is doing in this frame, whatever lies under the pointer. Positions are in pixels, origin bottom
/// left.
namespace Input {

/// Queues an event. At the start of the next frame it changes the readings below and is delivered to its handlers.
void Feed(InputEvent event);
void SetFilter(IInputFilter* filter);

/// How many pixels a pressed pointer travels before it drags.
float DragThreshold();
void SetDragThreshold(float pixels);

/// True while fingers, not the mouse, are what the player last pressed with.
bool TouchSupported();
/// A lifted finger is listed once more, as ended.
const std::vector<Touch>& Touches();

/// The primary button is the left mouse button or the first finger.
bool PrimaryPressed();
bool PrimaryHeld();
bool PrimaryReleased();
Vec2 PointerPosition();
/// Notches turned in this frame; positive y is away from the player.
Vec2 Wheel();

/// Pressed in this frame, and not taken by the keyboard focus.
bool KeyPressed(Key key);
bool KeyHeld(Key key);

}  // namespace Input
}  // namespace Engine
