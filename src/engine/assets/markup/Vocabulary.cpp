/*
 * Keeps three tables for the whole program: scene elements, component refinements and value
 * checks. Constructing a SceneElement, Refinement or ValueCheck adds to them, and the functions of
 * Vocabulary look things up. Each table is a static inside a function and is built on first use,
 * so static objects in any file can register without depending on the order of initialization.
 */
#include "engine/assets/markup/Vocabulary.h"

#include <map>

#include "core/Errors.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

struct Checking {
    bool Enabled = false;
};

auto& Elements() {
    static std::map<std::string, Vocabulary::Element, std::less<>> s_elements{{"Object", {}}};
    return s_elements;
}

auto& Checks() {
    static std::map<std::string, std::function<void(const std::string&)>, std::less<>> s_checks;
    return s_checks;
}

auto& Refinements() {
    static std::map<std::string, std::string> s_refinements;
    return s_refinements;
}

}  // namespace

SceneElement::SceneElement(std::string name, std::vector<std::string> components, std::vector<std::string> optional) {
    Vocabulary::Element& element = Elements()[std::move(name)];
    // Appending lets several registrations under one name add up, whereas a later refinement or
    // check replaces the earlier one.
    element.Components.insert(element.Components.end(), components.begin(), components.end());
    element.Optional.insert(element.Optional.end(), optional.begin(), optional.end());
}

Refinement::Refinement(std::string component, std::string subclass) {
    Refinements()[std::move(component)] = std::move(subclass);
}

const std::string& Vocabulary::Refined(const std::string& component) {
    const auto found = Refinements().find(component);
    // Refinements are not followed further than one step. Without one the argument itself is
    // returned, so the result must not outlive that string.
    return found == Refinements().end() ? component : found->second;
}

ValueCheck::ValueCheck(std::string tag, std::function<void(const std::string& value)> check) {
    Checks()[std::move(tag)] = std::move(check);
}

const Vocabulary::Element* Vocabulary::FindElement(std::string_view name) {
    const auto found = Elements().find(name);
    return found == Elements().end() ? nullptr : &found->second;
}

void Vocabulary::EnableChecks() {
    PerHost<Checking>().Enabled = true;
}

void Vocabulary::Check(std::string_view tag, const std::string& value) {
    // While checks are off, even an unknown tag goes unreported.
    if (!PerHost<Checking>().Enabled) return;
    const auto found = Checks().find(tag);
    if (found == Checks().end()) throw KeyNotFoundException("there is no value check '" + std::string(tag) + "'");
    found->second(value);
}

}  // namespace Engine
