#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputEvent.h"
#include "engine/ui/Widget.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
class Label;
}

namespace Testing {

/// Says why a player could not have done that.
struct UiFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A widget, or the path to one: its name, after the names of any of its ancestors, as in "ShopPopup/Offer 2/Buy".
struct UiTarget {
    UiTarget(const char* path) : Path(path) {}
    UiTarget(std::string path) : Path(std::move(path)) {}
    UiTarget(const Engine::SceneObject& object);
    UiTarget(const Engine::Component& component) : UiTarget(component.Owner()) {}
    template <class T>
    UiTarget(const Handle<T>& handle) : UiTarget(*handle) {}

    std::string Path;
    Handle<Engine::Widget> Widget;
};

/// Plays with mouse and keyboard, through the same events as the window and with frames in between. It throws
/// `UiFailure` for a widget that is missing, hidden, off the screen or covered, and for a path that fits several
/// widgets which could all be pressed.
class UiDriver {
public:
    explicit UiDriver(HeadlessEngine& engine) : _engine(engine) {}

    /// The first widget shown under that path or, when none is, the first that exists.
    Handle<Engine::Widget> Find(const UiTarget& target) const;
    template <class T>
    Handle<T> Get(const UiTarget& target) const {
        return Find(target)->GetComponent<T>();
    }
    /// Whether it is active, on an enabled canvas, not faded out and at least partly on the screen.
    bool IsShown(const UiTarget& target) const;
    /// Whether a press would reach it.
    bool CanTap(const UiTarget& target) const;
    /// What its widget groups and those above it let through: 1 while nothing fades it.
    float OpacityOf(const UiTarget& target) const;
    /// Runs frames until a press would reach it.
    void WaitFor(const UiTarget& target, double seconds = 10);
    /// Of the first label on it or below it.
    std::string TextOf(const UiTarget& target) const;
    /// The same as the player reads it: in capitals where the label sets them (for the letters of English).
    std::string ShownTextOf(const UiTarget& target) const;
    /// Those active, on an enabled canvas, not faded out and at least partly on the screen, after a layout.
    std::vector<Handle<Engine::Label>> ShownLabels() const;
    /// What a screen says of its own: the texts of the labels shown at or below its root, first to last, but for the
    /// empty ones and those within a component of one of the given kinds (the items of its list, say).
    template <class... Within>
    std::vector<std::string> OwnWords(const Engine::SceneObject& root) const {
        return WordsOn(root, [](const Engine::SceneObject& label) {
            return (... || static_cast<bool>(label.GetComponentInParent<Within>()));
        });
    }
    /// The paths of the shown labels that are cut short or show a missing text's "###".
    std::vector<std::string> BrokenLabels() const;
    /// The paths of the shown labels and of the shown widgets that take the pointer, at or below the root, which the
    /// screen's edge cuts. What a scroll view or another mask clips is left to its scrolling, and what a canvas in the
    /// world holds moves with the world.
    std::vector<std::string> ClippedWidgets(const Engine::SceneObject& root) const;

    void Tap(const UiTarget& target) { TapAt(Aim(target)); }
    void Hold(const UiTarget& target, double seconds);
    /// By so many pixels, y up. The pointer rests before it lets go, so nothing coasts on.
    void Drag(const UiTarget& target, Engine::Vec2 offset);
    /// Turns the wheel of its scroll view until it can be pressed.
    void ScrollTo(const UiTarget& target);
    /// Taps a text field and types over what it holds.
    void Type(const UiTarget& target, const std::string& text);
    void PressKey(Engine::Key key, Engine::KeyModifiers modifiers = {});

    // In pixels, with no checks.

    void TapAt(Engine::Vec2 point);
    void PressAt(Engine::Vec2 point);
    void MoveTo(Engine::Vec2 point, int frames = 1);
    void Release();

    /// A point at which a press reaches the widget: its middle if possible.
    Engine::Vec2 Aim(const UiTarget& target) const;

private:
    std::vector<std::string> WordsOn(const Engine::SceneObject& root,
                                     const std::function<bool(const Engine::SceneObject&)>& leaveOut) const;

    HeadlessEngine& _engine;
    Engine::Vec2 _pointer;
};

}  // namespace Testing
