#pragma once

#include "core/Object.h"
#include "engine/platform/InputEvent.h"

#include <string>

namespace Engine {

class Component;

/// For a component that can hold the keyboard focus.
class IKeyboardHandler {
public:
    /// Presses and their repeats.
    virtual void OnKey(const KeyEvent& key) = 0;
    virtual void OnText(const std::string& text) = 0;
    virtual void OnComposition(const std::string& unfinished) = 0;
    virtual void OnFocusLost() = 0;

protected:
    ~IKeyboardHandler() = default;
};

namespace Keyboard {

/// Gives keys and text to a component that is an `IKeyboardHandler`, or to none. A press elsewhere takes them away.
void SetFocus(Handle<Component> component);
Handle<Component> Focus();

/// Whether Tab moves the focus.
bool NavigationEnabled();
void SetNavigationEnabled(bool enabled);

/// The handler in focus, if any.
IKeyboardHandler* Handler();

}  // namespace Keyboard
}  // namespace Engine
