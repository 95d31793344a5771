/*
 * Keeps which component has the keyboard focus and whether navigation is on, and finds the focused
 * component's handler for those who deliver keys.
 */
#include "engine/input/Keyboard.h"

#include "engine/scene/Component.h"
#include "engine/scene/PerHost.h"

namespace Engine::Keyboard {
namespace {

struct State {
    Handle<Component> Focus;
    bool Navigation = true;
};

}  // namespace

void SetFocus(Handle<Component> component) {
    State& state = PerHost<State>();
    if (component == state.Focus) return;
    IKeyboardHandler* previous = Handler();
    // Stored before the old handler is told, so a focus that it sets in `OnFocusLost` is not
    // overwritten.
    state.Focus = component;
    if (previous) previous->OnFocusLost();
}

Handle<Component> Focus() {
    return PerHost<State>().Focus;
}

IKeyboardHandler* Handler() {
    return dynamic_cast<IKeyboardHandler*>(Focus().Get());
}

bool NavigationEnabled() {
    return PerHost<State>().Navigation;
}

void SetNavigationEnabled(bool enabled) {
    PerHost<State>().Navigation = enabled;
}

}  // namespace Engine::Keyboard
