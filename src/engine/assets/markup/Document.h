#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Markup {

struct Place {
    std::shared_ptr<const std::string> File;
    int Line = 0;

    /// "file:line"
    std::string ToString() const;
};

/// What is wrong with a file: one "file:line: problem" to a line.
class Error : public std::runtime_error {
public:
    Error(const Place& place, const std::string& problem) : runtime_error(place.ToString() + ": " + problem) {}
    explicit Error(const std::string& lines) : runtime_error(lines) {}
};

/// Gives the place to any exception that does not have one yet.
template <class Work>
decltype(auto) At(const Place& place, Work&& work) {
    try {
        return work();
    } catch (const Error&) {
        throw;
    } catch (const std::exception& failure) {
        throw Error(place, failure.what());
    }
}

struct Attribute {
    std::string Name;
    std::string Value;
    Place Where;
};

struct Element {
    std::string Name;
    std::vector<Attribute> Attributes;
    std::vector<Element> Children;
    /// The text between its tags, trimmed.
    std::string Text;
    Place Where;

    /// The last of that name, which is the one that counts once styles have been merged in; null for none.
    const Attribute* Find(std::string_view name) const;
    const Attribute& Require(std::string_view name) const;
};

/// The root element of an XML text.
Element Parse(std::string text, const std::string& fileName);

/// The pieces between runs of white space.
std::vector<std::string> Words(std::string_view text);

/// Whether an authored name means that member: case and a leading underscore do not matter.
bool SameName(std::string_view a, std::string_view b);

}  // namespace Engine::Markup
