/*
 * Finds objects and handlers by the names that files use. A search starts at one object and widens
 * to the subtree of each ancestor until something fits, stopping at the root of the template in
 * use, or going on to all roots of the scene when the scope has no root. Objects that the file
 * names itself are tried before any others. Where one object is wanted, several equally near
 * matches are an error and not a silent choice.
 */
#include "engine/assets/markup/Names.h"

#include "core/text/Strings.h"
#include "engine/assets/markup/Document.h"
#include "engine/assets/markup/Lookup.h"
#include "engine/scene/Scene.h"

namespace Engine::Markup {
namespace {

// Inactive objects are found too, as a file may well refer to something that starts out hidden.
template <class Filter>
void Collect(const SceneObject& root, const Filter& fits, List<SceneObject*>& found) {
    root.Walk(Inactive::Include, [&](SceneObject& object) {
        if (fits(object)) found.Add(&object);
    });
}

template <class Filter>
List<SceneObject*> InWholeScene(const SceneObject& member, const Filter& fits) {
    List<SceneObject*> found;
    for (const auto& root : member.GetScene().Roots()) Collect(*root, fits, found);
    return found;
}

// The text must read well after "there is no" and "the", such as "object 'Door'". Both paths are
// shown so that the author can tell the candidates apart.
SceneObject& TheOnly(const List<SceneObject*>& found, const std::string& what) {
    if (found.empty()) throw KeyNotFoundException("there is no " + what);
    if (found.Count() > 1) {
        throw ArgumentException(Format("the {0} may be {1} or {2}", what, found[0]->Path(), found[1]->Path()));
    }
    return *found[0];
}

/// On a component, of that type if one is given; no target when there is none.
HandlerCalls::Call HandlerOn(const SceneObject& object, std::string_view method, const TypeInfo* type) {
    for (const Shared<Component>& component : object.Components()) {
        const HandlerInfo* handler = component->GetType().FindHandler(method);
        if (handler && (!type || component->GetType().Is(*type))) return {component, handler};
    }
    return {};
}

}  // namespace

SceneObject& Names::Get(std::string_view path) const {
    // A path that begins with a dot is relative to the object itself and skips the widening
    // search.
    if (path.starts_with('.')) return Descend(_from, path);
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Only the first step is looked for in widening circles; the rest is followed downwards from
    // what it found.
    SceneObject& first =
        TheOnly(Nearest([&](const SceneObject& each) { return each.Name() == name; }), Format("object '{0}'", name));
    return slash == path.npos ? first : Descend(first, path.substr(slash + 1));
}

List<SceneObject*> Names::StartingWith(std::string_view prefix) const {
    // The object that asks is left out, so that it does not end up in its own list.
    const Filter fits = [&](const SceneObject& each) { return each.Name().starts_with(prefix) && &each != &_from; };
    List<SceneObject*> found = Nearest(fits);
    if (found.empty()) throw KeyNotFoundException(Format("no object's name begins with '{0}'", prefix));
    return found;
}

// No match is fine and gives null, but two at the same distance throw, since either could be
// meant.
SceneObject* Names::FindLike(std::string_view fieldName) const {
    const List<SceneObject*> found = Nearest([&](const SceneObject& each) { return SameName(each.Name(), fieldName); });
    return found.empty() ? nullptr : &TheOnly(found, Format("object for '{0}'", fieldName));
}

// The first search runs through all its levels before the second begins, so a named object far up
// beats an unnamed one close by.
List<SceneObject*> Names::Nearest(const Filter& fits) const {
    // What a file names itself hides what the templates that it uses happen to hold.
    const List<SceneObject*> own =
        Widen([&](const SceneObject& each) { return _scope.Named.contains(&each) && fits(each); });
    return own.empty() ? Widen(fits) : own;
}

// For a button in a panel in a menu this searches the button's subtree, then the panel's, then the
// menu's. All matches of the first level that has any are returned; it is for the caller to judge
// whether several are too many.
List<SceneObject*> Names::Widen(const Filter& fits) const {
    for (const SceneObject* top = &_from; top; top = top->Parent()) {
        List<SceneObject*> found;
        Collect(*top, fits, found);
        // The root of a template is the limit even with nothing found, so its names do not reach
        // into whatever uses it. A scene has no such root, and the loop runs out at the top.
        if (!found.empty() || top == _scope.Root) return found;
    }
    return InWholeScene(_from, fits);
}

HandlerCalls::Call Names::GetHandler(std::string_view text) const {
    // The last dot counts, so a type may be given by its full name: "A.B.Open" is the method
    // "Open" of "A.B". Without a dot, adding 1 to npos gives 0 and the whole text is the method.
    const std::size_t dot = text.rfind('.');
    const std::string_view method = text.substr(dot + 1);
    const std::string_view owner = dot == text.npos ? "" : text.substr(0, dot);

    if (owner.starts_with('#')) {
        SceneObject& object = Get(owner.substr(1));
        // Components come before the object itself.
        if (HandlerCalls::Call call = HandlerOn(object, method, nullptr); call.Target) return call;
        if (const HandlerInfo* own = object.GetType().FindHandler(method)) return {&object, own};
        throw KeyNotFoundException(Format("'{0}' has no handler '{1}'", object.Path(), method));
    }

    const TypeInfo* type = owner.empty() ? nullptr : FindType(owner, typeid(Component));
    if (!owner.empty() && !type) throw KeyNotFoundException(Format("there is no component '{0}'", owner));
    // Only the object and its ancestors, not their other children. Unlike the search for objects,
    // this does not stop at the root of a template.
    for (const SceneObject* object = &_from; object; object = object->Parent()) {
        if (HandlerCalls::Call call = HandlerOn(*object, method, type); call.Target) return call;
    }
    const auto hasIt = [&](const SceneObject& each) { return bool(HandlerOn(each, method, type).Target); };
    // The last resort looks at the whole scene, where just one object may have the handler. The
    // search yields the object, so its component is looked up again.
    return HandlerOn(TheOnly(InWholeScene(_from, hasIt), Format("handler '{0}'", text)), method, type);
}

SceneObject& Descend(SceneObject& from, std::string_view path) {
    SceneObject* object = &from;
    for (const std::string& step : Strings::Split(path, '/')) {
        if (step == ".") continue;
        List<SceneObject*> found;
        // At the top there is no parent; the list stays empty and the step fails like an unknown
        // name.
        if (step == "..") {
            if (object->Parent()) found.Add(object->Parent());
        } else if (const Handle<SceneObject> child = object->FindChild(step)) {
            found.Add(child.Get());
        } else {
            // Deeper levels are tried only when no direct child has the name, so "Menu/Title"
            // takes a direct "Title" even if others lie further down.
            Collect(*object, [&](const SceneObject& each) { return &each != object && each.Name() == step; }, found);
        }
        object = &TheOnly(found, Format("object '{0}' in '{1}'", step, object->Name()));
    }
    return *object;
}

// The object is tried before its components, and the first component that fits is taken without a
// complaint about others.
Instance PartOf(SceneObject& object, const TypeInfo& wanted) {
    if (object.GetType().Is(wanted)) return InstanceOf(object);
    for (const Shared<Component>& component : object.Components()) {
        if (component->GetType().Is(wanted)) return InstanceOf(*component);
    }
    return {};
}

}  // namespace Engine::Markup
