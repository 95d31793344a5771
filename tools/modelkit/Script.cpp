/*
 * Reads indented text into a tree of statements and evaluates the expressions in it. ParseScript
 * keeps words and attribute values as plain text; Evaluate turns such text into numbers later,
 * when the variables are known. Expression is a recursive descent parser in which List, Sum,
 * Product and Factor each handle one level of precedence and eat the text from the front. Mistakes
 * end in Statement::Fail, which throws with the place that ParseScript recorded.
 */
#include "modelkit/Script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

namespace ModelKit {
namespace {

void ReadArguments(std::istream& line, Statement& statement) {
    for (std::string word; line >> word;) {
        // The first `=` divides name from value; later ones stay in the value. Whitespace ends a
        // word, hence expressions without spaces.
        const size_t equals = word.find('=');
        if (equals == std::string::npos) {
            statement.Words.push_back(word);
        } else {
            statement.Attributes.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        }
    }
}

// Keeps views and references, so the text, variables and statement have to outlive it. `_rest` is
// what is still unread, and `_text` stays whole for messages.
class Expression {
public:
    Expression(std::string_view text, const Variables& variables, const Statement& where)
        : _text(text), _rest(text), _variables(variables), _where(where) {}

    Value Whole() {
        Value value = List();
        // Catches leftovers such as the bracket in `1)`, at which the inner methods simply stop.
        if (!_rest.empty()) Malformed();
        return value;
    }

private:
    Value List() {
        Value list;
        do {
            // Lists are joined flat: `(1,2),3` is three numbers, and a variable that holds three
            // adds three.
            std::ranges::copy(Sum(), std::back_inserter(list));
        } while (Take(','));
        return list;
    }

    Value Sum() {
        // Folding from the left makes `5-2-1` come to 2 and not 4.
        for (Value value = Product();;) {
            if (Take('+')) {
                value = Combine(value, Product(), std::plus());
            } else if (Take('-')) {
                value = Combine(value, Product(), std::minus());
            } else {
                return value;
            }
        }
    }

    Value Product() {
        for (Value value = Factor();;) {
            if (Take('*')) {
                value = Combine(value, Factor(), std::multiplies());
            } else if (Take('/')) {
                value = Combine(value, Factor(), std::divides());
            } else {
                return value;
            }
        }
    }

    Value Factor() {
        // The single 0 spreads over a list, so `-(1,2)` is -1,-2. The sign binds tighter than `*`.
        if (Take('-')) return Combine({0}, Factor(), std::minus());
        if (Take('#')) return Colour();
        if (Take('(')) {
            Value value = List();
            if (!Take(')')) Malformed();
            return value;
        }
        const std::string_view word = Word();
        // Variables go first, so a name wins over a number that is spelt the same.
        if (const auto variable = _variables.find(word); variable != _variables.end()) return variable->second;
        float number = 0;
        const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
        if (error != std::errc() || end != word.end()) _where.Fail("unknown value '" + std::string(word) + "'");
        return {number};
    }

    Value Colour() {
        const std::string_view digits = Word();
        unsigned rgb = 0;
        // Comparing the end pointer refuses a word with a stray letter after valid digits.
        if (digits.size() != 6 || std::from_chars(digits.begin(), digits.end(), rgb, 16).ptr != digits.end()) {
            Malformed();
        }
        // `#FF8000` gives 1, about 0.502 and 0.
        return {(rgb >> 16) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f};
    }

    Value Combine(const Value& left, const Value& right, auto operation) const {
        // Lengths have to match unless one side is a single number, which the modulo below
        // repeats: `(1,2,3)*2` is 2,4,6.
        if (left.size() != right.size() && left.size() != 1 && right.size() != 1) Malformed();
        Value result(std::max(left.size(), right.size()));
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = operation(left[i % left.size()], right[i % right.size()]);
        return result;
    }

    std::string_view Word() {
        // Stops before an operator, bracket or comma, or takes the rest. The word may be empty,
        // which Factor then refuses as an unknown value.
        const std::string_view word = _rest.substr(0, _rest.find_first_of(",+-*/()"));
        _rest.remove_prefix(word.size());
        return word;
    }

    bool Take(char symbol) {
        if (!_rest.starts_with(symbol)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    [[noreturn]] void Malformed() const { _where.Fail("cannot read '" + std::string(_text) + "'"); }

    std::string_view _text;
    std::string_view _rest;
    const Variables& _variables;
    const Statement& _where;
};

}  // namespace

const std::string* Statement::Find(std::string_view attribute) const {
    // With a repeated name the first one counts.
    for (const auto& [name, value] : Attributes) {
        if (name == attribute) return &value;
    }
    return nullptr;
}

std::string Statement::Text(std::string_view attribute, std::string fallback) const {
    const std::string* value = Find(attribute);
    return value ? *value : fallback;
}

const std::string& Statement::Name() const {
    if (Words.empty()) Fail("'" + Keyword + "' needs a name");
    return Words.front();
}

void Statement::Fail(const std::string& message) const {
    throw ScriptError(Place + ": " + message);
}

std::vector<Statement> ParseScript(const std::string& text, const std::string& fileName) {
    Statement root;
    // The chain of statements that may still get children, with their indents. The root's -1 is
    // below any indent, so it is never popped.
    std::vector<std::pair<int, Statement*>> open{{-1, &root}};
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counts blank and comment lines too, so that places match the file.
        ++number;
        std::istringstream words(line.substr(0, line.find("//")));
        std::string keyword;
        if (!(words >> keyword)) continue;
        // A `|` line with no statement before it has nothing to continue and is taken as a
        // statement itself.
        if (keyword != "|" || open.size() == 1) {
            const int indent = static_cast<int>(line.find_first_not_of(' '));
            while (open.back().first >= indent) open.pop_back();
            // Growing this vector may move earlier siblings, but their pointers were just popped.
            // With indents 0, 2, 4, 2 the last line closes the 4 and the first 2 and joins the 0.
            Statement& statement = open.back().second->Children.emplace_back();
            statement.Keyword = keyword;
            statement.Place = fileName + ":" + std::to_string(number);
            open.emplace_back(indent, &statement);
        }
        // A continuation adds to the latest statement, whatever its own indent.
        ReadArguments(words, *open.back().second);
    }
    return std::move(root.Children);
}

std::vector<Statement> ReadScript(const std::filesystem::path& file) {
    const std::ifstream stream(file);
    if (!stream) throw ScriptError(file.string() + ": cannot be read");
    // An empty file leaves the text empty and gives no statements.
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseScript(text.str(), file.string());
}

Value Evaluate(std::string_view expression, const Variables& variables, const Statement& where) {
    return Expression(expression, variables, where).Whole();
}

glm::vec3 ToVector(const Value& value, const Statement& where) {
    if (value.size() == 1) return glm::vec3(value[0]);
    if (value.size() != 3) where.Fail("one number or three are needed");
    return {value[0], value[1], value[2]};
}

}  // namespace ModelKit
