/*
 * Turns markup into characters that each point to a style, and converts between UTF-8 and code
 * points. The parser holds one current style: tags alter it, and Append stores it when it differs
 * from the last stored one. A tag that is not understood consumes nothing, so its "<" passes
 * through as an ordinary character and reading goes on behind it. A Parser serves a single text,
 * since Parse moves the result out.
 */
#include "engine/text/RichText.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <tuple>
#include <utility>

namespace Engine {
namespace {

constexpr std::size_t c_maxTagLength = 256;
constexpr int c_maxIndent = 10'000;

constexpr std::pair<std::string_view, std::uint32_t> c_namedColors[] = {
    {"white", 0xFFFFFF}, {"black", 0x000000},  {"red", 0xE4604E},    {"green", 0x7CC576},
    {"blue", 0x5B9BE6},  {"yellow", 0xF0CC60}, {"orange", 0xF09A48}, {"purple", 0xB872D9},
};

/// Takes the first character off a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    // ICU's macro counts in 32 bits and needs no more than the bytes of one character, so the cap
    // admits texts of any size. A broken sequence still takes at least one byte, which lets the
    // callers' loops end.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), U8_MAX_LENGTH));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::int32_t taken = 0;
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(bytes, taken, length, character);  // NOLINT(bugprone-inc-dec-in-conditions): ICU's own steps
    text.remove_prefix(taken);
    return character;
}

std::optional<std::uint32_t> ParseHex(std::string_view text, std::size_t digits) {
    // Demands "#" and the exact number of digits. The parse must also reach the end: "#12G456"
    // stops at the G and is refused.
    if (text.size() != digits + 1 || text.front() != '#') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ParseColor(std::string_view text) {
    for (const auto& [name, rgb] : c_namedColors)
        if (text == name) return rgb;
    return ParseHex(text, 6);
}

std::string_view Unquote(std::string_view text) {
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return quoted ? text.substr(1, text.size() - 2) : text;
}

class Parser {
public:
    StyledText Parse(std::string_view text, bool markup) && {
        // The default style comes first, so Append has a last entry to compare with.
        _result.Styles.push_back(_style);
        while (!text.empty() && _result.Characters.size() < StyledText::c_maxCharacters)
            if (!markup || !TakeTag(text)) Append(TakeCharacter(text));
        return std::move(_result);
    }

private:
    void Append(char32_t character) {
        // Only the last entry is compared, so "a<b>b</b>c" yields three styles with the indices 0,
        // 1 and 2. A new entry comes with a character, and the limit of 50,000 characters keeps
        // the index within 16 bits.
        if (_style != _result.Styles.back()) _result.Styles.push_back(_style);
        _result.Characters.push_back(character);
        _result.StyleOf.push_back(static_cast<std::uint16_t>(_result.Styles.size() - 1));
    }

    bool TakeTag(std::string_view& text) {
        if (text.front() != '<') return false;
        // Stopping at a second "<" leaves the first as text: in "1 < 2 <i>" only the last bracket
        // opens a tag. The length limit keeps the search short when many brackets stay unclosed.
        const std::size_t end = text.substr(0, c_maxTagLength).find_first_of("<>", 1);
        if (end == std::string_view::npos || text[end] != '>') return false;
        if (!Apply(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    bool Apply(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        // Splits at the first equals sign, so a link's value may contain more of them.
        if (const std::size_t equals = tag.find('='); equals != std::string_view::npos)
            return Open(tag.substr(0, equals), Unquote(tag.substr(equals + 1)));
        if (tag != "lt") return Switch(tag, true);
        Append(U'<');
        return true;
    }

    // These are plain switches without nesting: after "<b><b>x</b>" the text is no longer bold.
    // Returns false for an unknown name, which is then shown as typed.
    bool Switch(std::string_view name, bool on) {
        bool* flag = name == "b"   ? &_style.Bold
                     : name == "i" ? &_style.Italic
                     : name == "u" ? &_style.Underline
                                   : nullptr;
        if (flag) *flag = on;
        return flag != nullptr;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (name == "color") return OpenColor(value);
        if (name == "indent") return OpenIndent(value);
        if (name == "alpha") {
            const auto alpha = ParseHex(value, 2);
            if (alpha) _style.Alpha = static_cast<std::uint8_t>(*alpha);
            return alpha.has_value();
        }
        if (name != "link") return false;
        // The index is taken before the entry is added. Each opening tag gets its own entry, even
        // for a value seen before.
        _style.Link = static_cast<int>(_result.Links.size());
        _result.Links.emplace_back(value);
        return true;
    }

    bool OpenColor(std::string_view value) {
        const auto rgb = ParseColor(value);
        if (!rgb) return false;
        // Saves the outer colour and alpha together and starts the new colour opaque. After
        // "<alpha=#80><color=red>" alpha is 255, and "</color>" brings back 128.
        _outerColors.emplace_back(std::exchange(_style.Rgb, rgb), std::exchange(_style.Alpha, 255));
        return true;
    }

    bool OpenIndent(std::string_view value) {
        // A number too large for an int counts as an error, so the tag is shown as typed.
        int amount = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
        const std::string_view unit = value.substr(end - value.data());
        if (error != std::errc() || amount < 0 || !(unit.empty() || unit == "%")) return false;
        // Each form clears the other: "40" gives Indent 40 and share 0, "50%" gives Indent 0 and
        // share 0.5.
        _style.Indent = unit.empty() ? static_cast<float>(std::min(amount, c_maxIndent)) : 0;
        _style.IndentShare = unit.empty() ? 0 : static_cast<float>(std::min(amount, 100)) / 100;
        return true;
    }

    bool Close(std::string_view name) {
        if (name == "color") {
            // A closing tag without an opening one is swallowed and changes nothing.
            if (_outerColors.empty()) return true;
            // Colours are the only tags that nest; closing any other returns to its default.
            std::tie(_style.Rgb, _style.Alpha) = _outerColors.back();
            _outerColors.pop_back();
        } else if (name == "alpha") {
            _style.Alpha = 255;
        } else if (name == "indent") {
            _style.Indent = _style.IndentShare = 0;
        } else if (name == "link") {
            _style.Link = -1;
        } else {
            return Switch(name, false);
        }
        return true;
    }

    StyledText _result;
    TextSpanStyle _style;
    std::vector<std::pair<std::optional<std::uint32_t>, std::uint8_t>> _outerColors;
};

}  // namespace

StyledText ParseRichText(std::string_view markup) {
    return Parser().Parse(markup, true);
}

StyledText ParsePlainText(std::string_view text) {
    return Parser().Parse(text, false);
}

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    // Each "<" becomes "<lt>", so "a<b>" turns into "a<lt>b>", and the parser finds no other tag
    // in it.
    for (const char c : text) {
        escaped += c;
        if (c == '<') escaped += "lt>";
    }
    return escaped;
}

std::u32string DecodeCharacters(std::string_view utf8) {
    std::u32string characters;
    while (!utf8.empty()) characters.push_back(TakeCharacter(utf8));
    return characters;
}

std::string EncodeCharacters(std::u32string_view characters) {
    std::string utf8;
    for (const char32_t character : characters) {
        // The macro checks neither its input nor the room left, so the buffer holds the longest
        // sequence and the characters must be valid code points. U+00E9 fills two of the bytes.
        char bytes[U8_MAX_LENGTH];
        std::size_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, character);
        utf8.append(bytes, length);
    }
    return utf8;
}

}  // namespace Engine
