/*
 * Turns one SDL event into the engine's own InputEvent, or into nothing when no such input exists
 * for it. TranslateEvent switches on the event type and leaves keys and mouse buttons to the
 * helpers above it. Nothing is kept between calls, so the caller passes the window's sizes each
 * time. Positions come out with y growing upwards, while SDL counts it downwards.
 */
#include "engine/platform/EventTranslation.h"

#include <SDL_events.h>

namespace Engine {
namespace {

// Relies on Key listing letters, digits and function keys in unbroken runs, in the order of SDL's
// codes: SDLK_c is 2 past SDLK_a, which gives Key::C. Reordering the enum would break this without
// a compile error.
Key KeyAfter(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

Key TranslateKey(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return KeyAfter(Key::A, key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return KeyAfter(Key::Digit0, key.sym - SDLK_0);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return KeyAfter(Key::F1, key.sym - SDLK_F1);
    // clang-format off
    switch (key.sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT: case SDLK_RALT: return Key::Alt;
    default: break;
    }
    // clang-format on

    // On a layout without Latin letters, shortcuts go by the key's place.
    const bool onLetterKey = key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z;
    // The Cyrillic letter on the key at A's place has the code 0x444, above 0xFF, so it becomes
    // Key::A. A Latin-1 letter such as é (0xE9) stays Unknown, even on a letter key.
    return onLetterKey && key.sym > 0xFF ? KeyAfter(Key::A, key.scancode - SDL_SCANCODE_A) : Key::Unknown;
}

KeyEvent TranslateKeyEvent(const SDL_KeyboardEvent& event) {
    // Each mask passed in covers the left and the right key, so either one counts as held.
    const auto held = [&](int modifier) { return (event.keysym.mod & modifier) != 0; };
    return {.Code = TranslateKey(event.keysym),
            .Pressed = event.type == SDL_KEYDOWN,
            .Repeat = event.repeat != 0,
            .Modifiers = {.Shift = held(KMOD_SHIFT), .Control = held(KMOD_CTRL), .Alt = held(KMOD_ALT)}};
}

std::optional<MouseButton> TranslateButton(int button) {
    if (button == SDL_BUTTON_LEFT) return MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    return std::nullopt;
}

}  // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 pixelSize) {
    // SDL gives the mouse in window units, which differ from pixels on a scaled display. In a
    // window of 800x600 units and 1600x1200 pixels, (100, 50) flips to (100, 550) and scales to
    // (200, 1100). Neither side of windowSize may be 0.
    const auto mouseAt = [&](int x, int y) {
        return glm::vec2(x, windowSize.y - static_cast<float>(y)) * pixelSize / windowSize;
    };
    // Fingers come as fractions of the window, so windowSize plays no part: (0.25, 0.25) on
    // 1600x1200 pixels becomes (400, 900).
    const auto touch = [&](TouchEvent::Kind phase) {
        return TouchEvent{phase, event.tfinger.fingerId, glm::vec2(event.tfinger.x, 1 - event.tfinger.y) * pixelSize};
    };

    switch (event.type) {
        case SDL_MOUSEMOTION: return MouseMoveEvent{mouseAt(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = TranslateButton(event.button.button)) {
                return MouseButtonEvent{mouseAt(event.button.x, event.button.y), *button,
                                        event.type == SDL_MOUSEBUTTONDOWN};
            }
            return std::nullopt;
        case SDL_MOUSEWHEEL: return MouseWheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN: return touch(TouchEvent::Kind::Began);
        case SDL_FINGERMOTION: return touch(TouchEvent::Kind::Moved);
        case SDL_FINGERUP: return touch(TouchEvent::Kind::Ended);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return TranslateKeyEvent(event.key);
        case SDL_TEXTINPUT: return TextEvent{event.text.text};
        case SDL_TEXTEDITING: return CompositionEvent{event.edit.text};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return FocusLostEvent{};
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace Engine
