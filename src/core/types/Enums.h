#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/List.h"
#include "core/Optional.h"

/// Gives an enumeration's members their names as data. It stands after the enumeration, at namespace scope:
///
///     enum class Suit { Cups = 1, Coins = 4 };
///     ENUM_NAMES(Suit, Cups, Coins);
#define ENUM_NAMES(Enum, ...)                                                                         \
    [[maybe_unused]] inline const ::Core::EnumTable& EnumTableOf(Enum) {                              \
        using enum Enum;                                                                              \
        static const ::Core::EnumTable table(#__VA_ARGS__, std::initializer_list<Enum>{__VA_ARGS__}); \
        return table;                                                                                 \
    }                                                                                                 \
    static_assert(std::is_enum_v<Enum>)

inline namespace Core {

enum class LetterCase { Exact, Ignore };

/// The names and values of one enumeration, in the order in which they were listed.
class EnumTable {
public:
    struct Entry {
        std::string_view Name;
        int64_t Value;
    };

    EnumTable() = default;

    template <class E>
    EnumTable(std::string_view commaSeparatedNames, std::initializer_list<E> values) {
        for (E value : values) AddNext(commaSeparatedNames, static_cast<int64_t>(value));
    }

    std::span<const Entry> Entries() const { return _entries; }
    bool IsDefined(int64_t value) const;

    /// The decimal number for a value without a name.
    std::string NameOf(int64_t value) const;

    /// Takes a name or a decimal number.
    Optional<int64_t> TryParse(std::string_view text, LetterCase letterCase) const;
    /// Takes a name only.
    Optional<int64_t> TryParseName(std::string_view text, LetterCase letterCase) const;
    int64_t Parse(std::string_view text, LetterCase letterCase) const;
    int64_t ParseName(std::string_view text, LetterCase letterCase) const;

private:
    static int64_t Found(const Optional<int64_t>& value, std::string_view text);
    void AddNext(std::string_view& names, int64_t value);

    std::vector<Entry> _entries;
};

template <class E>
concept NamedEnum = requires(E value) { EnumTableOf(value); };

template <class E>
std::string EnumName(E value) {
    if constexpr (NamedEnum<E>) return EnumTableOf(value).NameOf(static_cast<int64_t>(value));
    return std::to_string(static_cast<int64_t>(value));
}

template <NamedEnum E>
Optional<E> TryParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    const Optional<int64_t> value = EnumTableOf(E{}).TryParse(text, letterCase);
    return value ? Optional<E>(static_cast<E>(*value)) : Optional<E>();
}

/// A value by its name alone: a number names nothing.
template <NamedEnum E>
Optional<E> TryParseEnumName(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    const Optional<int64_t> value = EnumTableOf(E{}).TryParseName(text, letterCase);
    return value ? Optional<E>(static_cast<E>(*value)) : Optional<E>();
}

/// Throws `ArgumentException` for a text that is neither a name nor a number.
template <NamedEnum E>
E ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    return static_cast<E>(EnumTableOf(E{}).Parse(text, letterCase));
}

/// Throws `ArgumentException` for a text that is no name, a number included.
template <NamedEnum E>
E ParseEnumName(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    return static_cast<E>(EnumTableOf(E{}).ParseName(text, letterCase));
}

template <NamedEnum E>
bool IsDefined(E value) {
    return EnumTableOf(value).IsDefined(static_cast<int64_t>(value));
}

template <NamedEnum E>
List<E> EnumValues() {
    List<E> values;
    for (const EnumTable::Entry& entry : EnumTableOf(E{}).Entries()) values.Add(static_cast<E>(entry.Value));
    return values;
}

}  // namespace Core
