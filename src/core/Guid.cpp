/*
 * Converts identifiers between text, wire bytes and the stored form, which keeps its bytes in text
 * order. Text is read and written straight in that order, while FromByteArray and ToByteArray pass
 * through the same swap of the leading groups. TryParse answers bad text with an empty result,
 * which Parse turns into an exception.
 */
#include "core/Guid.h"

#include <algorithm>
#include <boost/uuid/random_generator.hpp>
#include <charconv>

#include "core/text/Strings.h"

inline namespace Core {
namespace {

constexpr size_t c_hyphenPositions[] = {8, 13, 18, 23};

/// Turns the order of the text into that of the wire, and back.
std::array<uint8_t, Guid::Size> SwapLeadingGroups(std::array<uint8_t, Guid::Size> bytes) {
    // These steps undo themselves, so one function serves both ways: 00 11 22 33 44 55 66 77
    // becomes 33 22 11 00 55 44 77 66, and the last eight bytes stay.
    std::reverse(bytes.begin(), bytes.begin() + 4);
    std::swap(bytes[4], bytes[5]);
    std::swap(bytes[6], bytes[7]);
    return bytes;
}

}  // namespace

Guid Guid::NewGuid() {
    Guid guid;
    std::ranges::copy(boost::uuids::random_generator()(), guid._bytes.begin());
    return guid;
}

Optional<Guid> Guid::TryParse(std::string_view text) {
    text = Strings::Trim(text);
    if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);

    const bool hyphenated = text.size() == 2 * Size + std::size(c_hyphenPositions) &&
                            std::ranges::all_of(c_hyphenPositions, [&](size_t at) { return text[at] == '-'; });
    // On the stack, for the identifiers of a model are read by the thousand.
    char withoutHyphens[2 * Size + std::size(c_hyphenPositions)];
    // The copy runs only for exactly 36 characters, so it cannot overrun the buffer.
    const std::string_view digits =
        hyphenated ? std::string_view(withoutHyphens, std::ranges::remove_copy(text, withoutHyphens, '-').out) : text;
    if (digits.size() != 2 * Size) return {};

    Guid guid;
    for (size_t i = 0; i < Size; ++i) {
        const char* pair = digits.data() + 2 * i;
        // Both characters must be consumed: for "4g" parsing stops after the 4, and the text is
        // refused.
        if (std::from_chars(pair, pair + 2, guid._bytes[i], 16).ptr != pair + 2) return {};
    }
    return guid;
}

Guid Guid::Parse(std::string_view text) {
    if (const Optional<Guid> guid = TryParse(text)) return *guid;
    throw FormatException("'" + std::string(text) + "' is not a GUID.");
}

Guid Guid::FromByteArray(ByteView bytes) {
    if (bytes.size() != Size) throw ArgumentException("A GUID has exactly 16 bytes.");
    Guid guid;
    std::ranges::copy(bytes, guid._bytes.begin());
    guid._bytes = SwapLeadingGroups(guid._bytes);
    return guid;
}

std::array<uint8_t, Guid::Size> Guid::ToByteArray() const {
    return SwapLeadingGroups(_bytes);
}

std::string Guid::ToString() const {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string text;
    text.reserve(2 * Size + std::size(c_hyphenPositions));
    for (const uint8_t byte : _bytes) {
        // Positions count the hyphens already written: four bytes give 8 characters, then a hyphen
        // and two more bytes give 13.
        if (std::ranges::find(c_hyphenPositions, text.size()) != std::end(c_hyphenPositions)) text += '-';
        text += hexDigits[byte >> 4];
        text += hexDigits[byte & 15];
    }
    return text;
}

size_t Guid::Hash() const {
    return std::hash<std::string_view>()(AsText(_bytes));
}

}  // namespace Core
