#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What the tags in force say about a stretch of characters.
struct TextSpanStyle {
    /// 0xRRGGBB; without one the label's own colour shows.
    std::optional<std::uint32_t> Rgb;
    /// Multiplies the label's alpha.
    std::uint8_t Alpha = 255;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    /// The left margin is `Indent` units plus `IndentShare` of the label's width.
    float Indent = 0;
    float IndentShare = 0;
    /// Index into `StyledText::Links`, or -1.
    int Link = -1;

    bool operator==(const TextSpanStyle&) const = default;
};

/// Characters with their styles, the markup gone.
struct StyledText {
    /// Whatever follows is dropped, so that any text lays out in bounded time.
    static constexpr std::size_t c_maxCharacters = 50'000;

    std::u32string Characters;
    /// For each character, its index into `Styles`.
    std::vector<std::uint16_t> StyleOf;
    std::vector<TextSpanStyle> Styles;
    std::vector<std::string> Links;
};

/// Understands b, i, u, color, alpha, indent, link and lt (a literal "<"). Tags may close in any order, an unclosed
/// one lasts to the end, and anything else between angle brackets is shown as typed.
StyledText ParseRichText(std::string_view markup);
StyledText ParsePlainText(std::string_view text);

/// Text that, put into rich text, shows exactly as given and adds no tag of its own.
std::string EscapeRichText(std::string_view text);

/// Broken sequences become U+FFFD.
std::u32string DecodeCharacters(std::string_view utf8);
std::string EncodeCharacters(std::u32string_view characters);

}  // namespace Engine
