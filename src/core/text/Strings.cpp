#include "core/text/Strings.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>

inline namespace Core {
namespace Strings {
namespace {

constexpr char32_t c_replacementCharacter = 0xFFFD;

/// Reads the character at `position` and moves past it; negative for a broken sequence.
UChar32 Decode(std::string_view text, size_t& position) {
    UChar32 character;
    // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's macro, whose conditions are sequenced by &&
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), position, text.size(), character);
    return character;
}

std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
    std::u32string characters = ToCharacters(text);
    for (char32_t& character : characters) character = map(static_cast<UChar32>(character));
    return FromCharacters(characters);
}

template <class Number>
Optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end ? Optional<Number>(number) : Optional<Number>();
}

template <class Number>
Number Parse(std::string_view text) {
    if (const Optional<Number> number = TryParse<Number>(text)) return *number;
    throw FormatException("Input string '" + std::string(text) + "' was not in a correct format.");
}

}  // namespace

List<std::string> Split(std::string_view text, char separator) {
    List<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const List<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (int i = 0; i < pieces.Count(); ++i) text.append(i > 0 ? separator : "").append(pieces[i]);
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
        result.append(text.substr(0, at)).append(to);
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

std::string_view Trim(std::string_view text) {
    // Most texts have nothing to trim, and a byte below 0x80 at either end is a whole character.
    const auto isKept = [](char end) { return static_cast<uint8_t>(end) < 0x80 && !u_isUWhiteSpace(end); };
    if (!text.empty() && isKept(text.front()) && isKept(text.back())) return text;

    size_t begin = text.size();
    size_t end = text.size();
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        if (u_isUWhiteSpace(Decode(text, position))) continue;
        begin = std::min(begin, start);
        end = position;
    }
    return text.substr(begin, end - begin);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, u_toupper);
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, u_tolower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToUpper(a) == ToUpper(b);
}

bool IsValidUtf8(std::string_view text) {
    for (size_t position = 0; position < text.size();) {
        if (Decode(text, position) < 0) return false;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    return IsValidUtf8(text) ? std::string(text) : FromCharacters(ToCharacters(text));
}

std::u32string ToCharacters(std::string_view text) {
    std::u32string characters;
    for (size_t position = 0; position < text.size();) {
        const UChar32 character = Decode(text, position);
        characters += character < 0 ? c_replacementCharacter : static_cast<char32_t>(character);
    }
    return characters;
}

std::string FromCharacters(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        const bool isEncodable = character <= UCHAR_MAX_VALUE && !U_IS_SURROGATE(character);
        char bytes[U8_MAX_LENGTH];
        size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, isEncodable ? character : c_replacementCharacter);
        text.append(bytes, length);
    }
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : ToCharacters(text)) {
        if (U_IS_BMP(character)) {
            units += static_cast<char16_t>(character);
        } else {
            units += {U16_LEAD(character), U16_TRAIL(character)};
        }
    }
    return units;
}

int CharacterCount(std::string_view text) {
    int count = 0;
    for (size_t position = 0; position < text.size(); ++count) Decode(text, position);
    return count;
}

std::string_view Left(std::string_view text, int count) {
    size_t position = 0;
    for (; count > 0 && position < text.size(); --count) Decode(text, position);
    return text.substr(0, position);
}

bool IsLetterOrDigit(char32_t character) {
    return u_isalnum(static_cast<UChar32>(character));
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

std::string EscapeXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// clang-format off
Optional<int32_t> TryParseInt(std::string_view text) { return TryParse<int32_t>(text); }
Optional<int64_t> TryParseInt64(std::string_view text) { return TryParse<int64_t>(text); }
Optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
Optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

int32_t ParseInt(std::string_view text) { return Parse<int32_t>(text); }
int64_t ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
float ParseFloat(std::string_view text) { return Parse<float>(text); }
double ParseDouble(std::string_view text) { return Parse<double>(text); }
// clang-format on

}  // namespace Strings
}  // namespace Core
