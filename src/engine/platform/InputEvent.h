#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

// Raw input as the window reports it. Positions are in pixels of the drawing surface, origin bottom left.
namespace Engine {

enum class MouseButton { Left, Right, Middle };

// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Return, Escape, Backspace, Delete, Tab, Space,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt,
    Count
};
// clang-format on

struct KeyModifiers {
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
};

struct MouseMoveEvent {
    glm::vec2 Position{};
};

struct MouseButtonEvent {
    glm::vec2 Position{};
    MouseButton Button = MouseButton::Left;
    bool Pressed = false;
};

/// `Delta` counts notches; positive y is away from the user, positive x to the right.
struct MouseWheelEvent {
    glm::vec2 Delta{};
};

/// A finger never also arrives as a mouse event, nor the mouse as a finger.
struct TouchEvent {
    enum class Kind { Began, Moved, Ended };

    Kind Phase = Kind::Began;
    std::int64_t Finger = 0;
    glm::vec2 Position{};
};

struct KeyEvent {
    Key Code = Key::Unknown;
    bool Pressed = false;
    bool Repeat = false;
    KeyModifiers Modifiers{};
};

/// Finished UTF-8 text. Arrives only between `TextInput::Start` and `TextInput::Stop`.
struct TextEvent {
    std::string Text;
};

/// The unfinished text of an input method; each one replaces the last, and an empty one ends the composition.
struct CompositionEvent {
    std::string Text;
};

/// The window lost the keyboard: releases of what is held now may never arrive.
struct FocusLostEvent {};

using InputEvent = std::variant<MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchEvent, KeyEvent, TextEvent,
                                CompositionEvent, FocusLostEvent>;

}  // namespace Engine
