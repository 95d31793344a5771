/*
 * Translates between the text notation of layout values and their structs. The parsers cut text
 * into pieces with `Words`, read numbers through `Number`, and end in `Refuse`, which throws, when
 * a piece does not fit. The printers write the same notation back.
 */
#include "engine/ui/layout/Measures.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/Errors.h"
#include "core/text/Format.h"

namespace Engine {
namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view expected) {
    throw ArgumentException(Format("\"{0}\" is not {1}", text, expected));
}

// Runs of separators count as one, so "1, 2" gives two words and blank text gives none. The words
// are views into `text`, which has to outlive them.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = " ,") {
    std::vector<std::string_view> words;
    for (std::size_t begin = 0; (begin = text.find_first_not_of(separators, begin)) != std::string_view::npos;) {
        // For the last word the search returns `npos`, and `substr` cuts the oversized length down
        // to what is left.
        words.push_back(text.substr(begin, text.find_first_of(separators, begin) - begin));
        begin += words.back().size();
    }
    return words;
}

float Number(std::string_view text, std::string_view expected = "a number") {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` refuses trailing characters, as in "12px". `from_chars` accepts "inf" and
    // "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) Refuse(text, expected);
    return value;
}

}  // namespace

Length Length::Parse(std::string_view text) {
    if (text == "auto") return {};
    if (text == "fit") return Fit();
    if (text == "fill") return Fill();
    if (text.ends_with('%')) return {Kind::Share, Number(text.substr(0, text.size() - 1)) / 100};
    return Fixed(Number(text, "a number, a percentage, fit, fill or auto"));
}

std::string Length::Print() const {
    if (Mode == Kind::Fixed) return Format("{0}", Value);
    if (Mode == Kind::Share) return Format("{0}%", Value * 100);
    return Mode == Kind::Fit ? "fit" : Mode == Kind::Fill ? "fill" : "auto";
}

std::string Lengths::Print() const {
    return Width.Print() + " " + Height.Print();
}

std::string Edges::Print() const {
    return Format("{0} {1} {2} {3}", Left, Top, Right, Bottom);
}

std::string Alignment::Print() const {
    return IsSet ? Format("{0} {1}", Point.x, Point.y) : "none";
}

Lengths Lengths::Parse(std::string_view text) {
    const auto words = Words(text);
    if (words.empty() || words.size() > 2) Refuse(text, "one or two lengths");
    // With a single word, front and back are the same, so "fit" sets both.
    return {Length::Parse(words.front()), Length::Parse(words.back())};
}

Edges Edges::Parse(std::string_view text) {
    const auto words = Words(text);
    if (words.size() != 1 && words.size() != 2 && words.size() != 4) Refuse(text, "one, two or four numbers");
    // The index wraps round: "4 8" gives left 4, top 8, right 4, bottom 8. Three words would wrap
    // unevenly and are refused above.
    const auto side = [&](std::size_t i) { return Number(words[i % words.size()]); };
    return {side(0), side(1), side(2), side(3)};
}

Alignment Alignment::Parse(std::string_view text) {
    if (text == "none") return {};
    // A hyphen does not separate here, so "top-right" is one word and goes on to the names below.
    if (const auto numbers = Words(text); numbers.size() == 2) return At(Number(numbers[0]), Number(numbers[1]));

    // Each name moves only its own axis away from the centre: "top" ends at (0.5, 1),
    // "bottom-left" at (0, 0).
    Alignment alignment = At(0.5f, 0.5f);
    for (const std::string_view word : Words(text, "-")) {
        if (word == "left" || word == "right")
            alignment.Point.x = word == "right";
        else if (word == "bottom" || word == "top")
            alignment.Point.y = word == "top";
        else if (word != "center")
            Refuse(text, "a place such as center, left or top-right");
    }
    return alignment;
}

}  // namespace Engine
