#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "core/Errors.h"

inline namespace Core {

/// Text that may be absent, for whatever is stored or sent: absent is written as null and differs from empty. Where a
/// plain string is expected, absent reads as empty; so `empty()` means "absent or empty".
class OptionalText : public std::string {
public:
    OptionalText() = default;
    OptionalText(std::nullptr_t) {}
    OptionalText(const char* text) : std::string(text ? text : ""), _assigned(text != nullptr) {}
    OptionalText(std::string text) : std::string(std::move(text)), _assigned(true) {}
    OptionalText(std::string_view text) : std::string(text), _assigned(true) {}

    bool IsNull() const { return !_assigned && empty(); }

    /// The text, for callers to whom absence is an error.
    const std::string& Value() const {
        if (IsNull()) ThrowNullReference();
        return *this;
    }

    template <class Text>
        requires std::convertible_to<const Text&, std::string_view> && (!std::is_null_pointer_v<Text>)
    friend bool operator==(const OptionalText& a, const Text& b) {
        return a.Equals(b);
    }
    friend bool operator==(const OptionalText& a, const OptionalText& b) { return a.Equals(b); }
    friend bool operator==(const OptionalText& a, const std::string& b) { return a.Equals(b); }
    friend bool operator==(const OptionalText& a, const char* b) { return b ? a.Equals(b) : a.IsNull(); }

private:
    bool Equals(std::convertible_to<std::string_view> auto const& other) const {
        if constexpr (std::is_same_v<decltype(other), const OptionalText&>) {
            if (other.IsNull()) return IsNull();
        }
        return !IsNull() && compare(std::string_view(other)) == 0;
    }

    bool _assigned = false;
};

}  // namespace Core

template <>
struct std::hash<OptionalText> : std::hash<std::string> {};
