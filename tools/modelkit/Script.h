#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ModelKit {

/// A mistake in a source file. The message starts with the file and the line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A line `keyword word word name=value`, with the lines that are indented under it.
struct Statement {
    std::string Keyword;
    std::vector<std::string> Words;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<Statement> Children;
    std::string Place;

    const std::string* Find(std::string_view attribute) const;
    std::string Text(std::string_view attribute, std::string fallback = {}) const;
    /// The first word, which has to be there.
    const std::string& Name() const;
    [[noreturn]] void Fail(const std::string& message) const;
};

/// `//` starts a comment, and a line that starts with `|` continues the one before.
std::vector<Statement> ParseScript(const std::string& text, const std::string& fileName);
std::vector<Statement> ReadScript(const std::filesystem::path& file);

/// Every value is a list of numbers: one for a length, three for a point or a colour.
using Value = std::vector<float>;
using Variables = std::map<std::string, Value, std::less<>>;

/// Evaluates numbers, `#RRGGBB`, variables, `+ - * /`, brackets and comma lists, written without spaces.
/// Arithmetic works on each member, so `coat*0.8` is a darker coat. Mistakes are reported at `where`.
Value Evaluate(std::string_view expression, const Variables& variables, const Statement& where);
/// A single number stands for all three.
glm::vec3 ToVector(const Value& value, const Statement& where);

}  // namespace ModelKit
