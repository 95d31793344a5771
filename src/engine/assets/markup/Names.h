#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Component.h"

namespace Engine::Markup {

/// One use of one file: the objects that it names, and the tree that they lie in.
struct Scope {
    std::shared_ptr<const std::string> File;
    /// Null for a scene.
    SceneObject* Root = nullptr;
    /// The scope whose <Use> brought this one in.
    const Scope* Outer = nullptr;
    std::unordered_set<const SceneObject*> Named{};
    /// Where the children of a <Use> of this file go.
    SceneObject* Slot = nullptr;
};

/// Finds objects and handlers by name, as seen from one object of one scope: the nearest that fits wins.
class Names {
public:
    Names(SceneObject& from, const Scope& scope) : _from(from), _scope(scope) {}

    const SceneObject& From() const { return _from; }

    /// "Name", "Name/Inner", "." for the object itself, "../Name" from its parent. Throws unless it names one object.
    SceneObject& Get(std::string_view path) const;
    /// The objects whose names begin so, in tree order.
    List<SceneObject*> StartingWith(std::string_view prefix) const;
    /// The one object that is named like a field, or null.
    SceneObject* FindLike(std::string_view fieldName) const;

    /// "Method", "Type.Method" or "#Object.Method"; the call has no argument yet.
    HandlerCalls::Call GetHandler(std::string_view text) const;

private:
    using Filter = std::function<bool(const SceneObject&)>;

    List<SceneObject*> Nearest(const Filter& fits) const;
    List<SceneObject*> Widen(const Filter& fits) const;

    SceneObject& _from;
    const Scope& _scope;
};

/// Follows a path downwards. A step may skip levels as long as it fits only one object.
SceneObject& Descend(SceneObject& from, std::string_view path);

/// The object itself or its first component that is a `wanted`; empty for none.
Instance PartOf(SceneObject& object, const TypeInfo& wanted);

}  // namespace Engine::Markup
