/*
 * Converts vectors, rotations, colours, rectangles, bounds and curves to text and back. Printing
 * goes through PrintNumbers and most parsing through ReadNumbers, which splits the text, checks
 * how many numbers there are and throws a FormatException for anything else. Parsers also take
 * short forms that Print does not write, such as one number for a whole vector or a colour by
 * name.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/text/Strings.h"
#include "engine/scene/Curve.h"
#include "engine/scene/Maths.h"

using namespace Engine;

namespace {

[[noreturn]] void Refuse(std::string_view text, const std::string& expected) {
    throw FormatException("'" + std::string(text) + "' is not " + expected);
}

/// Throws unless there are as many numbers as one of `counts` says.
List<float> ReadNumbers(std::string_view text, std::initializer_list<int> counts, const char* expected) {
    // Commas and blanks count alike and in any run, so "1, 2" and "1 2" read the same.
    constexpr std::string_view Separators = " ,\t\r\n";
    List<float> numbers;
    for (std::size_t start = text.find_first_not_of(Separators); start != text.npos;) {
        const std::size_t end = text.find_first_of(Separators, start);
        // For the last number `end` is npos: substr then stops at the end of the text, and the
        // search for the next start gives npos, which ends the loop.
        const Optional<float> number = Strings::TryParseFloat(text.substr(start, end - start));
        // Infinity and NaN are refused even where they parse as a float.
        if (!number || !std::isfinite(*number)) Refuse(text, expected);
        numbers.Add(*number);
        start = text.find_first_not_of(Separators, end);
    }
    if (std::ranges::count(counts, numbers.Count()) == 0) Refuse(text, expected);
    return numbers;
}

std::string PrintNumbers(std::initializer_list<float> numbers) {
    std::string text;
    for (const float number : numbers) {
        char buffer[32];
        if (!text.empty()) text += ' ';
        // to_chars without a precision writes the shortest text that reads back as the same float,
        // whatever the locale, and 32 characters are ample for it.
        text.append(buffer, std::to_chars(buffer, std::end(buffer), number).ptr);
    }
    return text;
}

template <class Vector>
Vector ReadVector(std::string_view text, const char* expected) {
    const List<float> numbers = ReadNumbers(text, {1, Vector::length()}, expected);
    // The first number fills every component and any others overwrite theirs: "2" gives 2 2 2,
    // while "1 2 3" is taken as it stands.
    Vector vector(numbers[0]);
    for (int i = 1; i < numbers.Count(); ++i) vector[i] = numbers[i];
    return vector;
}

Color ReadHexColor(std::string_view text) {
    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    // Allows "#" with six or eight digits. The caller has checked the "#", which is skipped, and
    // parsing must reach the end, so a stray letter is refused.
    if ((text.size() != 7 && text.size() != 9) || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        Refuse(text, "a colour");
    }
    // With eight digits the lowest byte is the opacity: "#FF000080" gives the colour FF0000 and
    // 128 / 255, about 0.5.
    return text.size() == 7 ? Color::FromRgb(bits) : Color::FromRgb(bits >> 8, float(bits & 255) / 255);
}

}  // namespace

std::string TextForm<Vec2>::Print(const Vec2& value) {
    return PrintNumbers({value.x, value.y});
}

Vec2 TextForm<Vec2>::Parse(std::string_view text) {
    return ReadVector<Vec2>(text, "one or two numbers");
}

std::string TextForm<Vec3>::Print(const Vec3& value) {
    return PrintNumbers({value.x, value.y, value.z});
}

Vec3 TextForm<Vec3>::Parse(std::string_view text) {
    return ReadVector<Vec3>(text, "one or three numbers");
}

std::string TextForm<Vec4>::Print(const Vec4& value) {
    return PrintNumbers({value.x, value.y, value.z, value.w});
}

Vec4 TextForm<Vec4>::Parse(std::string_view text) {
    return ReadVector<Vec4>(text, "one or four numbers");
}

std::string TextForm<Quat>::Print(const Quat& value) {
    return PrintNumbers({value.x, value.y, value.z, value.w});
}

Quat TextForm<Quat>::Parse(std::string_view text) {
    const List<float> n = ReadNumbers(text, {3, 4}, "three angles");
    // Three numbers are angles, four a quaternion as Print writes it. The text has w last but the
    // constructor takes it first, hence n[3] in front.
    return n.Count() == 3 ? Euler(n[0], n[1], n[2]) : Quat(n[3], n[0], n[1], n[2]);
}

std::string TextForm<Color>::Print(const Color& value) {
    return PrintNumbers({value.R, value.G, value.B, value.A});
}

Color TextForm<Color>::Parse(std::string_view text) {
    if (const std::size_t slash = text.find('/'); slash != text.npos) {
        // What precedes the slash is parsed as a colour of its own, so each form can take an
        // opacity: "white/0.5" is white at half opacity.
        return Parse(text.substr(0, slash)).WithAlpha(ReadNumbers(text.substr(slash + 1), {1}, "an opacity")[0]);
    }
    if (text.starts_with('#')) return ReadHexColor(text);
    if (text == "white") return Color::White;
    if (text == "black") return Color::Black;
    if (text == "clear") return Color::Clear;
    const List<float> n = ReadNumbers(text, {3, 4}, "a colour");
    return {n[0], n[1], n[2], n.Count() == 4 ? n[3] : 1};
}

std::string TextForm<Rect>::Print(const Rect& value) {
    return PrintNumbers({value.X, value.Y, value.Width, value.Height});
}

Rect TextForm<Rect>::Parse(std::string_view text) {
    const List<float> n = ReadNumbers(text, {4}, "a rectangle");
    return {n[0], n[1], n[2], n[3]};
}

std::string TextForm<Bounds>::Print(const Bounds& value) {
    // The comma is for the reader; Parse treats it as a separator and sees six numbers.
    return TextForm<Vec3>::Print(value.Min) + ", " + TextForm<Vec3>::Print(value.Max);
}

Bounds TextForm<Bounds>::Parse(std::string_view text) {
    const List<float> n = ReadNumbers(text, {6}, "two corners");
    return {{n[0], n[1], n[2]}, {n[3], n[4], n[5]}};
}

std::string TextForm<Curve>::Print(const Curve& value) {
    List<std::string> keys;
    for (const Curve::Key& key : value.Keys())
        keys.Add(PrintNumbers({key.Time, key.Value, key.InTangent, key.OutTangent}));
    return Strings::Join(keys, "; ");
}

Curve TextForm<Curve>::Parse(std::string_view text) {
    if (text == "linear") return {};
    // A third number serves as both tangents, so this curve leaves 0 flat and arrives at 1 with
    // slope 2.
    if (text == "easeIn") return Parse("0 0 0; 1 1 2");
    if (text == "easeOut") return Parse("0 0 2; 1 1 0");
    if (text == "easeInOut") return Curve::EaseInOut(0, 0, 1, 1);

    List<List<float>> given;
    for (const std::string& key : Strings::Split(text, ';')) {
        // Blank pieces are skipped, so a semicolon at the end does no harm.
        if (!Strings::Trim(key).empty()) given.Add(ReadNumbers(key, {2, 3, 4}, "a key of a curve"));
    }
    const auto slope = [&](int from, int to) {
        // A missing neighbour, before the first key or after the last, gives slope 0. So do two
        // keys at the same time, which would otherwise divide by zero.
        if (!given.HasIndex(from) || !given.HasIndex(to) || given[from][0] == given[to][0]) return 0.f;
        return (given[to][1] - given[from][1]) / (given[to][0] - given[from][0]);
    };
    std::vector<Curve::Key> keys;
    for (int i = 0; i < given.Count(); ++i) {
        const List<float>& key = given[i];
        const bool straight = key.Count() == 2;
        // A key of two numbers gets the slopes of the straight lines to its neighbours. In "0 0; 2
        // 4; 3 4" the middle key has an in tangent of 4 / 2 = 2 and an out tangent of 0. With
        // three numbers back() is key[2] again, with four it is the separate out tangent.
        keys.push_back({key[0], key[1], straight ? slope(i - 1, i) : key[2], straight ? slope(i, i + 1) : key.back()});
    }
    return Curve(keys);
}
