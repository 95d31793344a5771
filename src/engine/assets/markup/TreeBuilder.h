#pragma once

#include <deque>
#include <map>
#include <unordered_map>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/markup/Document.h"
#include "engine/assets/markup/Names.h"

namespace Engine::Markup {

/// Builds one scene or template. It makes every object and component first, noting what is to be set on them, and sets
/// it all at the end, when every name can be found. It goes on after a problem, to report them all at once.
class TreeBuilder {
public:
    /// Both throw an `Error` that lists the problems.
    void BuildScene(const AssetFile& file, Scene& scene);
    void BuildTemplate(const AssetFile& file, SceneObject& root);

private:
    /// Where in which file an element stands.
    struct Context {
        Scope& Names;
        const AssetSource* Source;
    };

    /// One member to set, from an attribute or from an element.
    struct Setting {
        Instance Target;
        SceneObject* Owner;
        Context In;
        std::string Path;
        const Attribute* Text = nullptr;
        const Element* Nested = nullptr;
        bool Overridden = false;
    };

    struct MadeComponent {
        Handle<Component> Made;
        Place Where;
    };

    /// A component whose unset references are to be filled by name.
    struct Wiring {
        Component* Wired;
        Place Where;
        const Scope* In;
    };

    /// What is known about an object while it is being built.
    struct Draft {
        List<std::string> OptionalComponents;
        std::optional<int> Layer;
    };

    // Objects
    const Element& Read(const AssetFile& file, std::string_view rootName, std::vector<Attribute>& arguments);
    void AddObject(SceneObject& parent, const Element& element, Context context);
    SceneObject* Fill(SceneObject& object, const Element& element, Context context);
    SceneObject* FillFromTemplate(SceneObject& object, const AssetFile& file, std::vector<Attribute>& arguments,
                                  const Scope* outer);
    SceneObject* Use(SceneObject& object, const Attribute& name, std::vector<Attribute>& arguments, Context context);
    void Apply(SceneObject& object, const std::vector<Attribute>& attributes, Context context);
    void Apply(SceneObject& object, const Attribute& attribute, Context context);
    void AddChildren(SceneObject& object, SceneObject& content, const Element& element, Context context);

    // Components and members
    Component& AddComponent(SceneObject& object, std::string_view typeName, const Place& where);
    void Configure(SceneObject& object, const Element& element, List<const Component*>& configured, Context context);
    Instance Holder(SceneObject& object, std::string_view memberName, const Place& where);
    void Note(Setting setting);

    // Finishing
    void Finish();
    void Set(const Setting& setting);
    void Wire(Component& component, const Scope& scope);
    void CheckRequired(const MadeComponent& component);
    void SpreadLayers(SceneObject& object, int inherited);
    bool WasGiven(const Instance& object, const MemberInfo& member) const;

    template <class Work>
    void Try(const Place& place, Work&& work) {
        try {
            At(place, work);
        } catch (const Error& error) {
            if (!_problems.Contains(error.what())) _problems.Add(error.what());
        }
    }

    std::map<std::pair<const AssetSource*, std::string>, Element> _parsed;
    // Deques, because settings point into them.
    std::deque<Element> _expanded;
    std::deque<std::vector<Attribute>> _arguments;
    std::deque<Scope> _scopes;

    List<SceneObject*> _roots;
    std::unordered_map<const SceneObject*, Draft> _drafts;
    List<MadeComponent> _components;
    List<Wiring> _wired;
    List<Setting> _settings;
    std::map<std::pair<const void*, const MemberInfo*>, List<int>> _settingsByMember;
    List<Handle<SceneObject>> _removed;
    List<std::string> _problems;
};

}  // namespace Engine::Markup
