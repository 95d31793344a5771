/*
 * Looks names and values of one enumeration up in a list kept in listing order, so the first entry
 * wins where two share a value. The parsing methods that throw only wrap those that return an
 * empty result, and a name is tried before a number.
 */
#include "core/types/Enums.h"

#include <algorithm>

#include "core/text/Strings.h"

inline namespace Core {

void EnumTable::AddNext(std::string_view& names, int64_t value) {
    // From "Cups, Coins" the first call stores Cups and leaves " Coins", whose blank Trim removes.
    // At the last name find gives npos, which is cut to the length. Entries keep views, so the
    // listed text must outlive the table.
    const size_t end = std::min(names.find(','), names.size());
    _entries.push_back({Strings::Trim(names.substr(0, end)), value});
    names.remove_prefix(std::min(end + 1, names.size()));
}

bool EnumTable::IsDefined(int64_t value) const {
    return std::ranges::find(_entries, value, &Entry::Value) != _entries.end();
}

std::string EnumTable::NameOf(int64_t value) const {
    const auto entry = std::ranges::find(_entries, value, &Entry::Value);
    return entry != _entries.end() ? std::string(entry->Name) : std::to_string(value);
}

Optional<int64_t> EnumTable::TryParse(std::string_view text, LetterCase letterCase) const {
    if (const Optional<int64_t> value = TryParseName(text, letterCase)) return value;
    return Strings::TryParseInt64(Strings::Trim(text));
}

Optional<int64_t> EnumTable::TryParseName(std::string_view text, LetterCase letterCase) const {
    text = Strings::Trim(text);
    for (const Entry& entry : _entries) {
        if (letterCase == LetterCase::Exact ? entry.Name == text : Strings::EqualsIgnoreCase(entry.Name, text)) {
            return entry.Value;
        }
    }
    return {};
}

int64_t EnumTable::Parse(std::string_view text, LetterCase letterCase) const {
    return Found(TryParse(text, letterCase), text);
}

int64_t EnumTable::ParseName(std::string_view text, LetterCase letterCase) const {
    return Found(TryParseName(text, letterCase), text);
}

int64_t EnumTable::Found(const Optional<int64_t>& value, std::string_view text) {
    if (value) return *value;
    throw ArgumentException("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace Core
