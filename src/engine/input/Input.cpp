/*
 * Queues raw input events and, once per frame, turns them into readings that the game polls and
 * into calls to pointer and keyboard handlers. `Feed` only appends; the frame hook runs
 * `BeginFrame`, which clears the per-frame readings and then passes each event through the filter
 * to the `Take` overload for its type. Those overloads update the shared `State` before they call
 * the `PointerRouter` or the focused keyboard handler, so a handler that polls sees the new
 * readings. The free functions at the end read and write that same state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>

#include "engine/input/Keyboard.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"

namespace Engine::Input {
namespace {

using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;

struct State {
    void BeginFrame() {
        // Ended touches were listed for one frame and go now. The rest start as stationary, and a
        // move later in this call changes that.
        std::erase_if(Touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
        for (Touch& touch : Touches) touch.Phase = TouchPhase::Stationary, touch.Delta = {};
        PrimaryPressed = PrimaryReleased = false;
        Wheel = {};
        KeysPressed.reset();

        // Stopping at an event holds back all those behind it too, which keeps their order. A tap
        // whose two events arrive together thus shows as began in one frame, ended in the next and
        // gone in the third.
        while (!Queue.empty() && !EndsNewTouch(Queue.front())) {
            // The event leaves the queue before it is delivered, because a handler may call
            // `Feed`; what it adds is taken in this same loop.
            const InputEvent event = std::move(Queue.front());
            Queue.pop_front();
            if (!Filter || !Filter->Consumes(event))
                std::visit([this](const auto& e) { Guarded([&] { Take(e); }); }, event);
        }
        // Comes last, so that the hover is picked after the handlers above have moved or removed
        // things.
        Router.RefreshHover();
    }

    Touch* TouchOf(std::int64_t finger) {
        const auto id = FingerIds.find(finger);
        // The search needs no check for failure: an entry in `FingerIds` is removed no later than
        // its touch is marked as ended, and only ended touches leave `Touches`.
        return id == FingerIds.end() ? nullptr : &*std::ranges::find(Touches, id->second, &Touch::Id);
    }

    /// Such an event waits a frame, so that whoever polls sees every touch begin.
    bool EndsNewTouch(const InputEvent& event) {
        const auto* ended = std::get_if<TouchEvent>(&event);
        const Touch* touch = ended && ended->Phase == TouchEvent::Kind::Ended ? TouchOf(ended->Finger) : nullptr;
        return touch && touch->Phase == TouchPhase::Began;
    }

    // Ids below -1 are the right and middle buttons, which are never primary. While one pointer is
    // primary a second cannot take over. `Position` must be set before the call, as the collider
    // is looked up there.
    void PressPrimary(int pointerId) {
        if (Primary || pointerId < PointerEvent::c_mouseId) return;
        Primary = pointerId;
        PrimaryPressed = true;
        Router.PressCollider(Position);
    }

    void ReleasePrimary(int pointerId) {
        if (Primary != pointerId) return;
        Primary.reset();
        PrimaryReleased = true;
        Router.ReleaseCollider();
    }

    static int IdOf(MouseButton button) { return PointerEvent::c_mouseId - static_cast<int>(button); }

    // The three buttons are separate pointers at one position. The router ignores the right and
    // middle ones unless they are down.
    void Take(const MouseMoveEvent& event) {
        Position = event.Position;
        for (const auto button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            Router.Move(IdOf(button), Position);
    }

    void Take(const MouseButtonEvent& event) {
        const int id = IdOf(event.Button);
        TouchSupported = false;
        Position = event.Position;
        event.Pressed ? PressPrimary(id) : ReleasePrimary(id);
        event.Pressed ? Router.Press(id, Position) : Router.Release(id, Position);
    }

    void Take(const MouseWheelEvent& event) {
        // Several wheel events in one frame add up, while the handlers get each by itself.
        Wheel += event.Delta;
        Router.Wheel(Position, event.Delta);
    }

    void Take(const TouchEvent& event) {
        // A second begin for a finger that is already down falls through and counts as a move.
        // Other events of unknown fingers are dropped, such as those that follow a loss of focus.
        if (event.Phase == TouchEvent::Kind::Began && !TouchOf(event.Finger)) return BeginTouch(event);
        Touch* touch = TouchOf(event.Finger);
        if (!touch) return;

        // Adds up over the frame: moves from x 10 to 14 and on to 15 leave a delta of 5.
        touch->Delta += event.Position - std::exchange(touch->Position, event.Position);
        if (Primary == touch->Id) Position = event.Position;
        if (event.Phase == TouchEvent::Kind::Ended) {
            touch->Phase = TouchPhase::Ended;
            // The finger is forgotten at once but its touch stays listed, so its id remains taken.
            // If touch 0 ends and the finger lands again in the same frame, it becomes touch 1.
            FingerIds.erase(event.Finger);
            ReleasePrimary(touch->Id);
            Router.Release(touch->Id, event.Position);
        } else {
            // A touch that moves in its first frame stays `Began`, or pollers would miss the
            // start.
            if (touch->Phase != TouchPhase::Began) touch->Phase = TouchPhase::Moved;
            Router.Move(touch->Id, event.Position);
        }
    }

    void BeginTouch(const TouchEvent& event) {
        int id = 0;
        while (std::ranges::count(Touches, id, &Touch::Id) > 0) ++id;
        TouchSupported = true;
        Touches.push_back({.Id = id, .Position = event.Position});
        FingerIds[event.Finger] = id;
        // Only a finger that lands while no other is down can become primary. If the first of two
        // lifts, neither the second nor a third takes its place until all are up.
        if (FingerIds.size() == 1) {
            Position = event.Position;
            PressPrimary(id);
        }
        Router.Press(id, event.Position);
    }

    void Take(const KeyEvent& event) {
        const auto key = static_cast<std::size_t>(event.Code);
        // Set before the focus gets the key, so `KeyHeld` is true even for keys typed into a text
        // field. Releases are not passed to the handler.
        KeysHeld[key] = event.Pressed;
        // A key that the focus takes, such as Escape in a text field, is not also a press for the rest of the game.
        if (IKeyboardHandler* handler = Keyboard::Handler(); handler && event.Pressed) return handler->OnKey(event);
        if (event.Pressed && !event.Repeat) KeysPressed[key] = true;
    }

    void Take(const TextEvent& event) {
        if (IKeyboardHandler* handler = Keyboard::Handler()) handler->OnText(event.Text);
    }

    void Take(const CompositionEvent& event) {
        if (IKeyboardHandler* handler = Keyboard::Handler()) handler->OnComposition(event.Text);
    }

    // The releases may never arrive here, so everything held is let go now. The touches remain
    // listed as ended until the next frame.
    void Take(const FocusLostEvent&) {
        for (Touch& touch : Touches) touch.Phase = TouchPhase::Ended;
        FingerIds.clear();
        KeysHeld.reset();
        PrimaryReleased |= std::exchange(Primary, std::nullopt).has_value();
        Router.CancelAll();
    }

    std::deque<InputEvent> Queue;
    IInputFilter* Filter = nullptr;
    PointerRouter Router;
    float DragThreshold = 10;

    std::vector<Touch> Touches;
    std::map<std::int64_t, int> FingerIds;
    bool TouchSupported = false;
    /// The pointer that holds the primary button down.
    std::optional<int> Primary;
    bool PrimaryPressed = false;
    bool PrimaryReleased = false;
    Vec2 Position;
    Vec2 Wheel;
    Keys KeysHeld;
    Keys KeysPressed;
};

State& Current() {
    return PerHost<State>();
}

const FrameHook s_deliver{Phase::Input, [] { Current().BeginFrame(); }};

}  // namespace

void Feed(InputEvent event) {
    Current().Queue.push_back(std::move(event));
}

// The filter is not owned and must be replaced, or reset with null, before it is destroyed. An
// event that it consumes changes none of the readings.
void SetFilter(IInputFilter* filter) {
    Current().Filter = filter;
}

float DragThreshold() {
    return Current().DragThreshold;
}

void SetDragThreshold(float pixels) {
    Current().DragThreshold = pixels;
}

bool TouchSupported() {
    return Current().TouchSupported;
}

const std::vector<Touch>& Touches() {
    return Current().Touches;
}

// A mouse click whose press and release arrive in one frame makes this and `PrimaryReleased` true
// together, with `PrimaryHeld` already false.
bool PrimaryPressed() {
    return Current().PrimaryPressed;
}

bool PrimaryHeld() {
    return Current().Primary.has_value();
}

bool PrimaryReleased() {
    return Current().PrimaryReleased;
}

Vec2 PointerPosition() {
    return Current().Position;
}

Vec2 Wheel() {
    return Current().Wheel;
}

bool KeyPressed(Key key) {
    return Current().KeysPressed[static_cast<std::size_t>(key)];
}

bool KeyHeld(Key key) {
    return Current().KeysHeld[static_cast<std::size_t>(key)];
}

}  // namespace Engine::Input
