#include "core/Guid.h"

#include <algorithm>
#include <boost/uuid/random_generator.hpp>
#include <cctype>

#include "core/text/Strings.h"

inline namespace Core {
namespace {

constexpr size_t c_hyphenPositions[] = {8, 13, 18, 23};

/// Turns the order of the text into that of the wire, and back.
std::array<uint8_t, Guid::Size> SwapLeadingGroups(std::array<uint8_t, Guid::Size> bytes) {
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
    const std::string digits = hyphenated ? Strings::Replace(text, "-", "") : std::string(text);
    if (digits.size() != 2 * Size || !std::ranges::all_of(digits, [](uint8_t c) { return std::isxdigit(c); })) {
        return {};
    }

    Guid guid;
    std::ranges::copy(FromHex(digits), guid._bytes.begin());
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
    std::string text = ToHex(_bytes);
    for (const size_t at : c_hyphenPositions) text.insert(at, 1, '-');
    return text;
}

size_t Guid::Hash() const {
    return std::hash<std::string_view>()(AsText(_bytes));
}

}  // namespace Core
