#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How other modules extend the scene format (docs/scenes.md). Declare these at namespace scope.
namespace Engine {

/// A shorthand element: an object with these components, named as in their descriptions. An optional component is added
/// only when an attribute or child element belongs to it. Declaring an element again adds to it.
///
///     const SceneElement row{"Row", {"Widget", "Row"}, {"Image"}};
struct SceneElement {
    SceneElement(std::string name, std::vector<std::string> components, std::vector<std::string> optional = {});
};

/// Makes every shorthand element that has this component have that subclass of it instead.
struct Refinement {
    Refinement(std::string component, std::string subclass);
};

/// Says what a described text stands for: `type.FIELDS(Click).AnnotateMember(CheckedAs{"sound"})`.
struct CheckedAs {
    std::string_view Tag;
};

/// A check of every text written to a member that is `CheckedAs` this tag. It throws to say what is wrong. Only the
/// asset build runs it, so it may be slow.
///
///     const ValueCheck sounds{"sound", [](const std::string& name) { Resources::Require<AudioClip>(name); }};
struct ValueCheck {
    ValueCheck(std::string tag, std::function<void(const std::string& value)> check);
};

namespace Vocabulary {

struct Element {
    std::vector<std::string> Components;
    std::vector<std::string> Optional;
};

const Element* FindElement(std::string_view name);
const std::string& Refined(const std::string& component);
/// For the rest of this Host's run.
void EnableChecks();
/// Throws when checks are enabled and the value is refused.
void Check(std::string_view tag, const std::string& value);

}  // namespace Vocabulary
}  // namespace Engine
