#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/types/Enums.h"

inline namespace Core {

template <class T>
concept HasToString = requires(const T& value) { std::string(value.ToString()); };

template <class T>
concept Printable =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::convertible_to<const T&, std::string_view> || HasToString<T>;

/// One argument of `Format`: a number, a text, a boolean ("True", "False"), an enumeration (by name) or anything with a
/// `ToString` method.
class FormatArgument {
public:
    template <Printable T>
    FormatArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            SetText(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
            SetText({&value, 1});
        } else if constexpr (std::is_integral_v<T>) {
            _kind = std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned;
            _integer = static_cast<uint64_t>(value);
            _bytes = sizeof(T);
        } else if constexpr (std::is_floating_point_v<T>) {
            _kind = Kind::Real;
            _real = value;
            _bytes = sizeof(T);
        } else if constexpr (std::is_enum_v<T>) {
            SetText(EnumName(value));
        } else if constexpr (HasToString<T>) {
            SetText(value.ToString());
        } else {
            SetText(value);
        }
    }

    /// Numbers take a standard pattern (D2, F2, N0, X2) or a picture (00, 0.000, 0.#, #,##0). A float counts 7
    /// significant digits and a double 15; halves round away from zero, and zero has no sign.
    std::string ToString(std::string_view pattern = {}) const;

private:
    enum class Kind : uint8_t { Text, Signed, Unsigned, Real };

    void SetText(std::string_view text);

    Kind _kind = Kind::Text;
    uint8_t _bytes = 0;
    uint64_t _integer = 0;
    double _real = 0;
    std::string _text;
};

/// Fills the `{index[,width][:pattern]}` items of `format`; doubled braces stand for one. Throws `FormatException` for
/// a lone brace or an index without an argument. Independent of the locale.
std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatList(format, list);
}

template <Printable T>
std::string ToText(const T& value, std::string_view pattern = {}) {
    return FormatArgument(value).ToString(pattern);
}

}  // namespace Core
