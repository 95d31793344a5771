/*
 * Rewrites a parsed element tree into a plain one that needs no further textual work. The
 * parameters of the file are declared first, in file order; then one recursive walk drops unwanted
 * children, unrolls repeats, substitutes names in attribute values and finally merges styles into
 * each element. The walk shares a stack of variables, on which a repeat puts its current value for
 * as long as its children are expanded. A style is expanded by an expander of its own, so it sees
 * theme constants but none of the file's parameters.
 */
#include "engine/assets/markup/Expansion.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/assets/markup/Theme.h"
#include "engine/assets/markup/Vocabulary.h"

namespace Engine::Markup {
namespace {

// An element of the file is at depth 0, its style at 1, the style of that style at 2. A style that
// names itself would go on without end, and is stopped at depth 17.
constexpr int c_maxStyleDepth = 16;
constexpr int c_maxRepeats = 1000;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNamePart(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

// The whole text has to be the number: "", " 3", "3x" and "-1" are all refused, and so is a number
// too large for an int, which from_chars reports as a problem.
int WholeNumber(const Attribute& attribute) {
    const std::string& text = attribute.Value;
    int number = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (problem != std::errc() || end != text.data() + text.size() || number < 0 || number > c_maxRepeats) {
        throw Error(attribute.Where,
                    "'" + attribute.Name + "' must be a whole number from 0 to " + std::to_string(c_maxRepeats));
    }
    return number;
}

// Elements that are no shorthand themselves but whose children are objects again. Below any other
// element that is no shorthand, names stop being looked up as shorthands.
bool HoldsObjects(const Element& element) {
    constexpr std::string_view names[] = {"Scene", "Template", "Style", "Use", "Edit"};
    return std::ranges::count(names, element.Name) > 0;
}

class Expander {
public:
    void Declare(const Element& parameter, std::vector<Attribute>& arguments) {
        const std::string& name = parameter.Require("name").Value;
        std::optional<Attribute> value;
        // The default may use parameters declared further up, but not later ones, which are not on
        // the stack yet. It is substituted even when an argument replaces it, so a bad name in it
        // is reported either way.
        if (const Attribute* fallback = parameter.Find("default")) value = Substitute(*fallback);
        for (const Attribute& argument : arguments) {
            if (argument.Name == name) value = argument;
        }
        // Taken out so that the caller does not go on to set it as a member. All of that name go,
        // though only the last gave the value.
        std::erase_if(arguments, [&](const Attribute& argument) { return argument.Name == name; });
        _variables.push_back({name, std::move(value)});
    }

    Element Expand(const Element& element, int styleDepth = 0) {
        Element own{element.Name, {}, {}, element.Text, element.Where};
        for (const Attribute& attribute : element.Attributes) {
            // Conditions were judged by the parent's loop before the element got here, and mean
            // nothing to later stages.
            if (attribute.Name == "if" || attribute.Name == "unless") continue;
            // An attribute that uses a parameter without a value vanishes as a whole, as if it had
            // not been written.
            if (std::optional<Attribute> given = Substitute(attribute)) own.Attributes.push_back(std::move(*given));
        }
        const bool wasAmongObjects = _amongObjects;
        // Taken before the flag changes, because it depends on where this element stands, while
        // the new flag is for its children. The old flag is put back for the siblings.
        const bool isShorthand = _amongObjects && Vocabulary::FindElement(element.Name);
        _amongObjects = isShorthand || (_amongObjects && HoldsObjects(element));
        ExpandChildren(element, own.Children, styleDepth);
        _amongObjects = wasAmongObjects;
        return WithStyles(std::move(own), isShorthand, styleDepth);
    }

private:
    /// A parameter that was not given and has no default has no value.
    struct Variable {
        std::string Name;
        std::optional<Attribute> Value;
    };

    void ExpandChildren(const Element& parent, std::vector<Element>& into, int styleDepth) {
        for (const Element& child : parent.Children) {
            if (!IsWanted(child)) continue;
            // The repeat itself leaves no element behind; its children land directly in the
            // parent's list, in its place.
            if (child.Name == "Repeat") {
                ExpandRepeat(child, into, styleDepth);
            } else {
                into.push_back(Expand(child, styleDepth));
            }
        }
    }

    // A condition fails when its parameter has no value, is empty or is exactly "false"; anything
    // else holds, even "0". With both attributes present, both must agree. What is left out is
    // never expanded, so unknown names inside it do no harm.
    bool IsWanted(const Element& element) const {
        const auto holds = [this](const Attribute& condition) {
            const std::optional<Attribute> given = Substitute(condition);
            return given && !given->Value.empty() && given->Value != "false";
        };
        const Attribute* wanted = element.Find("if");
        const Attribute* unwanted = element.Find("unless");
        return (!wanted || holds(*wanted)) && (!unwanted || !holds(*unwanted));
    }

    void ExpandRepeat(const Element& repeat, std::vector<Element>& into, int styleDepth) {
        const Attribute* name = repeat.Find("as");
        for (std::string& value : RepeatValues(repeat)) {
            // Without an "as" the variable is "i". It has no place of its own, so that errors
            // point to the attribute that uses it.
            _variables.push_back({name ? name->Value : "i", Attribute{"", std::move(value), {}}});
            ExpandChildren(repeat, into, styleDepth);
            _variables.pop_back();
        }
    }

    std::vector<std::string> RepeatValues(const Element& repeat) const {
        const Attribute* each = repeat.Find("each");
        // "each" wins over "count" when both are there. A count of 3 gives "1", "2" and "3", a
        // count of 0 gives nothing, and each="red blue" gives "red" and "blue".
        const std::optional<Attribute> given = Substitute(each ? *each : repeat.Require("count"));
        if (!given) return {};
        if (each) return Words(given->Value);
        std::vector<std::string> numbers;
        for (int i = 1, count = WholeNumber(*given); i <= count; ++i) numbers.push_back(std::to_string(i));
        return numbers;
    }

    /// Styles go first, so that what the element says itself wins.
    static Element WithStyles(Element own, bool isShorthand, int depth) {
        // Tested for each element, with or without a style; the depth only grows through the
        // nested call below.
        if (depth > c_maxStyleDepth) throw Error(own.Where, "styles are based on each other in a circle");
        std::vector<const Element*> styles;
        if (isShorthand) {
            // The style named like the shorthand is optional, whereas one that is asked for by
            // name must exist.
            if (const Element* standard = Theme::Current().FindStyle(own.Name)) styles.push_back(standard);
        }
        if (const Attribute* named = own.Find("style")) {
            for (const std::string& name : Words(named->Value)) {
                styles.push_back(Theme::Current().FindStyle(name));
                if (!styles.back()) throw Error(named->Where, "there is no style '" + name + "'");
            }
            std::erase_if(own.Attributes, [](const Attribute& attribute) { return attribute.Name == "style"; });
        }
        // Each style is put in front of what is there, so going backwards restores the order. With
        // a standard style S and style="A B", B goes in first, then A, then S, which leaves S, A,
        // B, own. As the last attribute of a name counts, the element beats B, B beats A and A
        // beats S.
        for (auto style = styles.rbegin(); style != styles.rend(); ++style) {
            const Element merged = Expander().Expand(**style, depth + 1);
            own.Attributes.insert(own.Attributes.begin(), merged.Attributes.begin(), merged.Attributes.end());
            own.Children.insert(own.Children.begin(), merged.Children.begin(), merged.Children.end());
        }
        return own;
    }

    /// Nothing when the attribute uses a parameter that has no value.
    std::optional<Attribute> Substitute(const Attribute& attribute) const {
        const std::string_view text = attribute.Value;
        Attribute result{attribute.Name, "", attribute.Where};
        for (std::size_t i = 0; i < text.size();) {
            const char sigil = text[i++];
            // A '$' counts anywhere, an '@' only at the start or after something other than a
            // letter or digit, so "a@b" stays as it is. The index is already past the sigil, hence
            // the 2.
            const bool marks = sigil == '$' || (sigil == '@' && (i == 1 || !IsNamePart(text[i - 2])));
            const char next = marks && i < text.size() ? text[i] : '\0';
            // Not a reference: the character is kept. A doubled sigil gives a single one, so "$$x"
            // becomes "$x", while "$5" stays "$5".
            if (!IsLetter(next) && next != '(') {
                result.Value += sigil;
                if (next == sigil) ++i;
                continue;
            }
            const std::string name = ReadName(text, i);
            if (sigil == '@') {
                result.Value += Constant(name, attribute.Where);
                continue;
            }
            const std::optional<Attribute>& value = Parameter(name, attribute.Where);
            if (!value) return std::nullopt;
            result.Value += value->Value;
            // A bad value is the fault of whoever passed it.
            if (value->Where.File) result.Where = value->Where;
        }
        return result;
    }

    /// `name` or `(name)`, moving past it.
    static std::string ReadName(std::string_view text, std::size_t& i) {
        // The index stands on the first character after the sigil. Brackets part a name from
        // letters that follow: "$(size)px" reads "size", but "$sizepx" reads "sizepx".
        const bool bracketed = text[i] == '(';
        const std::size_t start = i += bracketed;
        while (i < text.size() && IsNamePart(text[i])) ++i;
        const std::string name(text.substr(start, i - start));
        if (bracketed && i < text.size() && text[i] == ')') ++i;
        return name;
    }

    static const std::string& Constant(const std::string& name, const Place& where) {
        if (const std::string* value = Theme::Current().FindConstant(name)) return *value;
        throw Error(where, "the theme has no constant '" + name + "'");
    }

    // Searched from the back, so that the variable of an inner repeat hides an outer one or a
    // parameter of the same name. A name that was never declared is an error; one that was
    // declared without a value is not.
    const std::optional<Attribute>& Parameter(const std::string& name, const Place& where) const {
        const auto found = std::find_if(_variables.rbegin(), _variables.rend(),
                                        [&](const Variable& each) { return each.Name == name; });
        if (found == _variables.rend()) throw Error(where, "there is no parameter '" + name + "'");
        return found->Value;
    }

    // The parameters at the bottom, then one entry for each repeat that the walk is inside of.
    std::vector<Variable> _variables;
    /// False within components and records, where <Row> is just a name and has no default style.
    bool _amongObjects = true;
};

}  // namespace

Element Expand(const Element& root, std::vector<Attribute>& arguments) {
    Expander expander;
    // All parameters are declared before the walk, since any attribute in the file may use them,
    // wherever it stands.
    for (const Element& child : root.Children) {
        if (child.Name == "Param") expander.Declare(child, arguments);
    }
    Element expanded = expander.Expand(root);
    // The walk copies the declarations along with the other children, and the caller expects only
    // content.
    std::erase_if(expanded.Children, [](const Element& child) { return child.Name == "Param"; });
    return expanded;
}

}  // namespace Engine::Markup
