#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Maths.h"

inline namespace Core {
template <class T>
struct TextForm;
}

// The values that layout is written with. `Parse` reads them from scene files and throws for anything else.
namespace Engine {

/// How a widget comes by its width or height: a number, "50%", "fit", "fill" or "auto".
struct Length {
    enum class Kind {
        Auto,   // whatever suits the place: see docs/ui.md
        Fixed,  // `Value` units
        Share,  // `Value` times the room in the parent
        Fit,    // as much as its content needs
        Fill,   // all the room that is left
    };

    Kind Mode = Kind::Auto;
    float Value = 0;

    static constexpr Length Fixed(float units) { return {Kind::Fixed, units}; }
    static constexpr Length Fit() { return {Kind::Fit}; }
    static constexpr Length Fill() { return {Kind::Fill}; }
    static Length Parse(std::string_view text);
    std::string Print() const;

    bool operator==(const Length&) const = default;
};

/// "width height", or one length for both.
struct Lengths {
    Length Width;
    Length Height;

    static Lengths Parse(std::string_view text);
    std::string Print() const;
    Length& operator[](int axis) { return axis == 0 ? Width : Height; }
    const Length& operator[](int axis) const { return axis == 0 ? Width : Height; }

    bool operator==(const Lengths&) const = default;
};

/// Room on the four sides: "all", "horizontal vertical" or "left top right bottom".
struct Edges {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;

    static Edges Parse(std::string_view text);
    std::string Print() const;
    Vec2 Low() const { return {Left, Bottom}; }
    Vec2 High() const { return {Right, Top}; }
    Vec2 Total() const { return Low() + High(); }
    Rect Shrink(const Rect& rect) const { return Rect::FromCorners(rect.Min() + Low(), rect.Max() - High()); }

    bool operator==(const Edges&) const = default;
};

/// A point of a rectangle, from (0, 0) at the bottom left to (1, 1): "center", "top", "bottom-left" and so on, two
/// numbers, or "none".
struct Alignment {
    Vec2 Point{0.5f};
    bool IsSet = false;

    static Alignment At(float x, float y) { return {{x, y}, true}; }
    static Alignment Parse(std::string_view text);
    std::string Print() const;

    bool operator==(const Alignment&) const = default;
};

}  // namespace Engine

template <class T>
    requires(std::same_as<T, Engine::Length> || std::same_as<T, Engine::Lengths> || std::same_as<T, Engine::Edges> ||
             std::same_as<T, Engine::Alignment>)
struct Core::TextForm<T> {
    static std::string Print(const T& value) { return value.Print(); }
    static T Parse(std::string_view text) { return T::Parse(text); }
};
