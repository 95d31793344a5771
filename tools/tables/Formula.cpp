/*
 * Fills the braces in a text with computed values. `FillIn` finds them, `ValueOf` looks up or
 * computes each one, and `Evaluator` parses by recursive descent, one method per level of
 * precedence. These methods share `_rest`, the text not yet read, and consume it from the front,
 * so the order of their calls is the order of the formula. Spaces are not skipped.
 */
#include "tables/Formula.h"

#include <cctype>
#include <cmath>

#include "core/text/Strings.h"

namespace Tables {
namespace {

class Evaluator {
public:
    Evaluator(std::string_view formula, const Variables& variables)
        : _formula(formula), _rest(formula), _variables(variables) {}

    double Run() {
        const double value = Comparison();
        // Leftover text such as the ")" in "2)" is an error, and so is an infinite result such as
        // 1/0.
        if (!_rest.empty() || !std::isfinite(value)) Fail();
        return value;
    }

private:
    double Comparison() {
        const double left = Sum();
        // Binds weakest and compares exactly: "1+1==2" gives 1, but "0.1+0.2==0.3" gives 0.
        return Take("==") ? left == Sum() : left;
    }

    double Sum() {
        for (double value = Product();;) {
            if (Take("+")) {
                value += Product();
            } else if (Take("-")) {
                value -= Product();
            } else {
                return value;
            }
        }
    }

    double Product() {
        for (double value = Power();;) {
            if (Take("*")) {
                value *= Power();
            } else if (Take("/")) {
                value /= Power();
            } else {
                return value;
            }
        }
    }

    double Power() {
        // The sign applies after the power, so "-2^2" is -4. The recursion on the right makes
        // "2^3^2" 512 and allows "2^-1".
        if (Take("-")) return -Power();
        const double base = Operand();
        return Take("^") ? std::pow(base, Power()) : base;
    }

    double Operand() {
        if (Take("(")) return Before(")");
        if (Take("round(")) return std::round(Before(")"));
        // Function names are tried before plain words, which would otherwise swallow "min" and
        // stop at the bracket.
        if (const bool isMin = Take("min("); isMin || Take("max(")) {
            const double first = Before(",");
            const double second = Before(")");
            return isMin ? std::min(first, second) : std::max(first, second);
        }
        const auto end = std::ranges::find_if(_rest, [](unsigned char c) { return !std::isalnum(c) && c != '.'; });
        const std::string word(_rest.begin(), end);
        _rest.remove_prefix(word.size());
        // A word that names no variable is read as a number itself. A variable used in arithmetic
        // must hold a plain number, not another formula.
        const Optional<double> value = Strings::TryParseDouble(_variables.ValueOr(word, word));
        if (!value) Fail();
        return *value;
    }

    double Before(std::string_view closing) {
        const double value = Comparison();
        if (!Take(closing)) Fail();
        return value;
    }

    bool Take(std::string_view token) {
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    [[noreturn]] void Fail() const { throw FormatException(Format("cannot work out '{0}'", _formula)); }

    std::string_view _formula;
    std::string_view _rest;
    const Variables& _variables;
};

std::string ValueOf(std::string_view field, const Variables& variables) {
    // A field that is exactly a variable's name returns its text unchanged, so it need not be a
    // number.
    if (const std::string* text = variables.Find(field)) return *text;
    const size_t colon = field.find(':');
    const double value = Evaluator(field.substr(0, colon), variables).Run();
    // With a format after the colon, the value is first rounded to a whole number: 2.5 becomes 3.
    return colon == field.npos ? ToText(value, "0.####") : ToText(std::llround(value), field.substr(colon + 1));
}

}  // namespace

std::string FillIn(std::string_view text, const Variables& variables) {
    const size_t open = text.find('{');
    if (open == text.npos) return std::string(text);
    const size_t close = text.find('}', open);
    if (close == text.npos) throw FormatException(Format("a brace is not closed in '{0}'", text));
    // Only the text after the closing brace is searched further, so braces inside an inserted
    // value stay as they are.
    return std::string(text.substr(0, open)) + ValueOf(text.substr(open + 1, close - open - 1), variables) +
           FillIn(text.substr(close + 1), variables);
}

}  // namespace Tables
