#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/List.h"
#include "core/Optional.h"

inline namespace Core {

/// Operations on UTF-8 text. None depends on the locale; a broken sequence counts as one U+FFFD.
namespace Strings {

/// Keeps empty pieces, so there is always at least one.
List<std::string> Split(std::string_view text, char separator);
std::string Join(const List<std::string>& pieces, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);

/// Without the Unicode white space at either end.
std::string_view Trim(std::string_view text);

/// Character by character, so the length in characters stays.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool IsValidUtf8(std::string_view text);
/// The text with each broken sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);
std::u32string ToCharacters(std::string_view text);
std::string FromCharacters(std::u32string_view characters);
std::u16string ToUtf16(std::string_view text);
int CharacterCount(std::string_view text);

/// The first `count` characters, or all when there are fewer.
std::string_view Left(std::string_view text, int count);

bool IsLetterOrDigit(char32_t character);
bool IsWhiteSpace(char32_t character);

/// Replaces the five characters that XML reserves.
std::string EscapeXml(std::string_view text);

// The whole text must be the number; a leading sign and white space around it are allowed.
Optional<int32_t> TryParseInt(std::string_view text);
Optional<int64_t> TryParseInt64(std::string_view text);
Optional<float> TryParseFloat(std::string_view text);
Optional<double> TryParseDouble(std::string_view text);

// As above, throwing `FormatException`.
int32_t ParseInt(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace Strings
}  // namespace Core
