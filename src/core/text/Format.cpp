#include "core/text/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/text/Strings.h"

inline namespace Core {
namespace {

constexpr int c_floatDigits = 7;
constexpr int c_doubleDigits = 15;
constexpr int c_maxWidth = 1000;

/// How a number is written out in full.
struct Layout {
    int MinWhole = 1;
    int MinFraction = 0;
    int MaxFraction = 0;
    bool Grouped = false;
};

/// A number as decimal digits, so that it is rounded as it reads and not as it is stored.
class Decimal {
public:
    Decimal(bool negative, uint64_t magnitude)
        : _negative(negative), _digits(std::to_string(magnitude)), _point(static_cast<int>(_digits.size())) {}

    Decimal(double value, int significantDigits) : _negative(value < 0) {
        char buffer[32];
        char* end = std::to_chars(buffer, std::end(buffer), std::abs(value), std::chars_format::scientific,
                                  significantDigits - 1)
                        .ptr;
        char* exponent = std::find(buffer, end, 'e');
        _digits = buffer[0] + std::string(buffer + 2, exponent);
        _point = Strings::ParseInt({exponent + 1, end}) + 1;
    }

    std::string Print(const Layout& layout) {
        RoundTo(_point + layout.MaxFraction);

        std::string whole = Range(0, _point);
        whole.erase(0, whole.find_first_not_of('0'));
        whole.insert(0, std::max<ptrdiff_t>(0, layout.MinWhole - std::ssize(whole)), '0');
        for (ptrdiff_t at = std::ssize(whole) - 3; layout.Grouped && at > 0; at -= 3) whole.insert(at, 1, ',');

        std::string fraction = Range(_point, _point + layout.MaxFraction);
        while (std::ssize(fraction) > layout.MinFraction && fraction.back() == '0') fraction.pop_back();

        const bool isZero = _digits.find_first_not_of('0') == _digits.npos;
        return (_negative && !isZero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    }

    /// Every significant digit; very large and very small numbers get an exponent.
    std::string PrintGeneral(int significantDigits) {
        const int exponent = _point - 1;
        if (exponent > -5 && exponent < significantDigits) return Print({.MaxFraction = significantDigits + 4});
        _point = 1;
        return Print({.MaxFraction = significantDigits}) + (exponent < 0 ? "E-" : "E+") +
               ToText(std::abs(exponent), "D2");
    }

private:
    std::string Range(int from, int to) const {
        std::string digits;
        for (int i = from; i < to; ++i) digits += i >= 0 && i < std::ssize(_digits) ? _digits[i] : '0';
        return digits;
    }

    void RoundTo(int count) {
        if (count >= std::ssize(_digits)) return;
        const bool up = count >= 0 && _digits[count] >= '5';
        _digits.resize(std::max(count, 0));
        if (!up) return;
        while (_digits.ends_with('9')) _digits.pop_back();
        if (_digits.empty()) {
            _digits = "0";
            ++_point;
        }
        ++_digits.back();
    }

    bool _negative;
    std::string _digits;
    int _point;  // how many of the digits stand before the decimal point
};

/// A pattern such as "0.00" or "#,##0 km": what lies outside the digit places is copied.
std::string PrintPicture(Decimal number, std::string_view picture) {
    const size_t first = picture.find_first_of("0#");
    if (first == picture.npos) return std::string(picture);
    const size_t end = picture.find_last_of("0#") + 1;
    const std::string_view places = picture.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(std::min(whole.size() + 1, places.size()));

    const Layout layout{.MinWhole = static_cast<int>(std::ranges::count(whole, '0')),
                        .MinFraction = static_cast<int>(std::ranges::count(fraction, '0')),
                        .MaxFraction = static_cast<int>(fraction.size()),
                        .Grouped = Strings::Contains(whole, ",")};
    return std::string(picture.substr(0, first)) + number.Print(layout) + std::string(picture.substr(end));
}

std::string PrintHex(uint64_t bits, int bytes, int minDigits, bool upperCase) {
    if (bytes < 8) bits &= (uint64_t{1} << 8 * bytes) - 1;
    char buffer[16];
    std::string text(buffer, std::to_chars(buffer, std::end(buffer), bits, 16).ptr);
    text.insert(0, std::max<ptrdiff_t>(0, minDigits - std::ssize(text)), '0');
    return upperCase ? Strings::ToUpper(text) : text;
}

bool IsDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == text.npos;
}

[[noreturn]] void FailFormat(std::string_view format) {
    throw FormatException("Input string was not in a correct format: " + std::string(format));
}

/// `item` is the text between the braces.
std::string FormatItem(std::string_view item, std::span<const FormatArgument> arguments) {
    const std::string_view placement = item.substr(0, item.find(':'));
    const std::string_view indexText = placement.substr(0, placement.find(','));
    const Optional<int32_t> index = Strings::TryParseInt(indexText);
    const Optional<int32_t> width =
        indexText == placement ? Optional<int32_t>(0) : Strings::TryParseInt(placement.substr(indexText.size() + 1));
    if (!index || !IsDigits(indexText) || !width || *width < -c_maxWidth || *width > c_maxWidth) FailFormat(item);
    if (*index >= std::ssize(arguments)) {
        throw FormatException("Index (zero based) must be less than the size of the argument list.");
    }

    std::string text = arguments[*index].ToString(item.substr(std::min(placement.size() + 1, item.size())));
    if (*width == 0) return text;
    const std::string padding(std::max(0, std::abs(*width) - Strings::CharacterCount(text)), ' ');
    return *width < 0 ? text + padding : padding + text;
}

}  // namespace

void FormatArgument::SetText(std::string_view text) {
    _text = text;
}

std::string FormatArgument::ToString(std::string_view pattern) const {
    if (_kind == Kind::Text) return _text;
    const bool isReal = _kind == Kind::Real;
    if (isReal && !std::isfinite(_real)) return std::isnan(_real) ? "NaN" : _real > 0 ? "Infinity" : "-Infinity";

    const int significantDigits = _bytes == sizeof(float) ? c_floatDigits : c_doubleDigits;
    const bool negative = _kind == Kind::Signed && static_cast<int64_t>(_integer) < 0;
    Decimal number = isReal ? Decimal(_real, significantDigits) : Decimal(negative, negative ? -_integer : _integer);
    if (pattern.empty()) return isReal ? number.PrintGeneral(significantDigits) : number.Print({});

    const bool isStandard =
        std::isalpha(static_cast<uint8_t>(pattern[0])) && pattern.size() <= 3 && IsDigits(pattern.substr(1));
    if (!isStandard) return PrintPicture(std::move(number), pattern);

    const Optional<int32_t> precision = Strings::TryParseInt(pattern.substr(1));
    const int decimals = precision.value_or(2);
    const int letter = std::toupper(pattern[0]);
    if (letter == 'F' || letter == 'N') return number.Print({1, decimals, decimals, letter == 'N'});
    if (letter == 'D' && !isReal) return number.Print({.MinWhole = std::max(1, precision.value_or(1))});
    if (letter == 'X' && !isReal) return PrintHex(_integer, _bytes, precision.value_or(1), pattern[0] == 'X');
    throw FormatException("Format specifier was invalid: " + std::string(pattern));
}

std::string FormatList(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string result;
    std::string_view rest = format;
    for (size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
        result += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            result += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        if (close == 0 || close == rest.npos) FailFormat(format);
        result += FormatItem(rest.substr(1, close - 1), arguments);
        rest.remove_prefix(close + 1);
    }
    return result.append(rest);
}

}  // namespace Core
