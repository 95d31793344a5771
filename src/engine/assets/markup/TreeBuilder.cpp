/*
 * Builds a tree of objects from expanded markup in two phases. The first walks the elements,
 * creates objects and components and merely notes the values to be set; a <Use> fills its object
 * from the template first and then applies its own attributes on top. The second, Finish, spreads
 * layers, sets the noted values, wires fields, removes objects and checks what is required. Values
 * wait because they may name objects that come later in the file. Notes point to elements,
 * attributes and scopes that the builder keeps, and nothing resets them, so a builder serves one
 * build.
 */
#include "engine/assets/markup/TreeBuilder.h"

#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/markup/Expansion.h"
#include "engine/assets/markup/Lookup.h"
#include "engine/assets/markup/ValueReader.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"

namespace Engine::Markup {
namespace {

bool MakesObject(const Element& element) {
    return element.Name == "Use" || Vocabulary::FindElement(element.Name);
}

/// Read by the builder where it needs them; they set no member.
bool IsStructural(const Attribute& attribute) {
    static const List<std::string_view> s_names{"name", "template", "with", "into", "before", "slot"};
    return s_names.Contains(attribute.Name);
}

// A missing attribute counts as false. A value that is no bool throws with the place of the
// attribute.
bool IsTrue(const Attribute* flag) {
    bool value = false;
    if (flag) At(flag->Where, [&] { ShapeFor<bool>::Get().Parse(&value, flag->Value); });
    return value;
}

const TypeInfo& ComponentType(std::string_view name) {
    if (const TypeInfo* type = FindType(name, typeid(Component))) return *type;
    throw KeyNotFoundException(Format("there is no component '{0}'", name));
}

// "position.x" gives "position"; without a dot the whole path is returned.
std::string_view FirstStep(std::string_view path) {
    return path.substr(0, path.find('.'));
}

/// A value that came as a parameter means what it meant where it was written. The scopes are the builder's own, which
/// outlive every use of the one found.
const Scope& ScopeOf(const Place& place, const Scope& innermost) {
    // Goes outwards from the file being built to those that use it. Files are compared by shared
    // pointer and not by name, which works because Read parses each file once per build.
    for (const Scope* scope = &innermost; scope; scope = scope->Outer) {
        if (scope->File == place.File) return *scope;
    }
    // Reached for a value from a file that has no scope here, such as a style of the theme; it is
    // then read as if written in place.
    return innermost;  // NOLINT(bugprone-return-const-ref-from-parameter)
}

}  // namespace

void TreeBuilder::BuildScene(const AssetFile& file, Scene& scene) {
    std::vector<Attribute> noArguments;
    const Element& root = Read(file, "Scene", noArguments);
    // The scope has no root object, which tells Names to search the whole scene.
    const Context context{_scopes.emplace_back(Scope{root.Where.File}), file.Source};
    for (const Element& element : root.Children) {
        Try(element.Where, [&] {
            if (!MakesObject(element)) throw ArgumentException("a scene holds objects, not <" + element.Name + ">");
            // The element's name serves as a first name for the object, until Fill finds a better
            // one.
            Fill(*_roots.emplace_back(&scene.CreateRoot(element.Name)), element, context);
        });
    }
    Finish();
}

void TreeBuilder::BuildTemplate(const AssetFile& file, SceneObject& root) {
    std::vector<Attribute> noArguments;
    // Noted as a root so that Finish spreads layers from it.
    _roots.Add(&root);
    FillFromTemplate(root, file, noArguments, nullptr);
    Finish();
}

const Element& TreeBuilder::Read(const AssetFile& file, std::string_view rootName, std::vector<Attribute>& arguments) {
    const auto key = std::pair(file.Source, file.Path);
    // Parsed once for each source and path, but expanded anew for each use, since the arguments
    // differ.
    if (!_parsed.contains(key)) _parsed.emplace(key, Parse(file.Read(), file.Origin()));
    const Element& root = _parsed.at(key);
    if (root.Name != rootName) throw Error(root.Where, Format("the root element of this file must be <{0}>", rootName));
    // Anything else on the root would be lost, because only its children are built.
    for (const Attribute& attribute : root.Attributes) {
        if (attribute.Name != "abstract")
            throw Error(attribute.Where, Format("<{0}> takes no '{1}'", rootName, attribute.Name));
    }
    // Kept until the end, as settings point to its attributes and elements. The reference has to
    // stay good while further files are read, so the container must not move its entries.
    return _expanded.emplace_back(Expand(root, arguments));
}

void TreeBuilder::AddObject(SceneObject& parent, const Element& element, Context context) {
    const Attribute* before = element.Find("before");
    // The sibling may lie several levels down, as Descend can skip some. The new object therefore
    // goes under the parent of that sibling and takes over its index.
    SceneObject* next = before ? &Descend(parent, before->Value) : nullptr;
    SceneObject& object = *SceneObject::Create(element.Name, next ? *next->Parent() : parent);
    if (next) object.SetSiblingIndex(next->SiblingIndex());
    Fill(object, element, context);
}

/// Returns the object's slot, if its template has one.
SceneObject* TreeBuilder::Fill(SceneObject& object, const Element& element, Context context) {
    // A copy, because a template takes out those attributes that name its parameters. If it
    // declares "label", then label="Go" ends there, while layer="UI" is left to be applied to the
    // object. The builder keeps the copy, since settings point into it.
    std::vector<Attribute>& attributes = _arguments.emplace_back(element.Attributes);
    SceneObject* slot = nullptr;
    if (const Vocabulary::Element* shorthand = Vocabulary::FindElement(element.Name)) {
        for (const std::string& type : shorthand->Components) {
            AddComponent(object, Vocabulary::Refined(type), element.Where);
        }
        // Only remembered here. Holder adds such a component once an attribute or child element
        // needs a field of it.
        _drafts[&object].OptionalComponents = shorthand->Optional;
    } else {
        // The template fills this same object, so its settings are noted before those of this
        // element and can be overridden by them.
        slot = Use(object, element.Require("template"), attributes, context);
    }

    if (const Attribute* name = element.Find("name")) {
        // Comes after the template, which gives the object a name too.
        object.SetName(name->Value);
        context.Names.Named.insert(&object);
    }
    // If the marked object has a slot from its own template, that one is passed on, so children
    // end up in the innermost place.
    if (IsTrue(element.Find("slot"))) context.Names.Slot = slot ? slot : &object;
    // Before the children, so that components added through "with" exist when a child element
    // configures them.
    Apply(object, attributes, context);
    AddChildren(object, slot ? *slot : object, element, context);
    return slot;
}

SceneObject* TreeBuilder::Use(SceneObject& object, const Attribute& name, std::vector<Attribute>& arguments,
                              Context context) {
    return At(name.Where, [&]() -> SceneObject* {
        // The source of the file that asks is tried first, then all the others.
        std::optional<AssetFile> file = Resources::FindFile(name.Value, ".template", context.Source);
        if (!file) file = Resources::FindFile(name.Value, ".template");
        if (file) return FillFromTemplate(object, *file, arguments, &context.Names);

        // Not markup, but a tree that another loader makes, such as a model.
        Shared<Template> model = Resources::Load<Template>(name.Value, context.Source);
        if (!model) model = Resources::Require<Template>(name.Value);
        object.SetName(model->Name());
        // The copy has to exist before the attributes are applied, for they may refer to what is
        // in it. No arguments are taken out here, so all of them are applied to the object.
        CopyInto(model->Root(), object);
        return nullptr;
    });
}

SceneObject* TreeBuilder::FillFromTemplate(SceneObject& object, const AssetFile& file,
                                           std::vector<Attribute>& arguments, const Scope* outer) {
    const Element& root = Read(file, "Template", arguments);
    // Tested after expansion, so a file may hold two objects with opposite conditions as long as
    // one is left.
    if (root.Children.size() != 1 || !MakesObject(root.Children.front()))
        throw Error(root.Where, "a template holds one object");
    // Each template in use is on the chain of outer scopes. Meeting the same file again means that
    // it would go on filling itself without end.
    for (const Scope* user = outer; user; user = user->Outer) {
        if (user->File == root.Where.File) throw ArgumentException("the template '" + file.Name() + "' uses itself");
    }

    // The object becomes the limit for names in this file, and the outer scope lets values passed
    // as parameters find their way back.
    Scope& scope = _scopes.emplace_back(Scope{root.Where.File, &object, outer});
    SceneObject* inheritedSlot = Fill(object, root.Children.front(), {scope, file.Source});
    // Done after Fill, so that a template based on another takes the name of its own file and not
    // that of the other.
    if (!root.Children.front().Find("name")) object.SetName(file.Stem());
    // A slot marked in this file wins over one that came from the template it is based on.
    return scope.Slot ? scope.Slot : inheritedSlot;
}

// All "with" attributes are handled first, so the order in which attributes are written does not
// matter. Each of them counts, also those merged in from styles, whereas of other attributes the
// last one wins.
void TreeBuilder::Apply(SceneObject& object, const std::vector<Attribute>& attributes, Context context) {
    for (const Attribute& with : attributes) {
        if (with.Name != "with") continue;
        for (const std::string& type : Words(with.Value)) {
            Try(with.Where, [&] {
                // A component of that type, or of a subclass, may have come from a template or
                // shorthand, and is not added twice.
                if (!PartOf(object, ComponentType(type))) AddComponent(object, type, with.Where);
            });
        }
    }
    for (const Attribute& attribute : attributes) {
        if (!IsStructural(attribute)) Try(attribute.Where, [&] { Apply(object, attribute, context); });
    }
}

void TreeBuilder::Apply(SceneObject& object, const Attribute& attribute, Context context) {
    if (attribute.Name == "layer") {
        // Kept aside, because children without a layer inherit it and they do not exist yet. A
        // later value replaces an earlier one.
        _drafts[&object].Layer = Layers::Get(attribute.Value);
        return;
    }
    // "Type.member" says whose member is meant.
    const std::string_view first = FirstStep(attribute.Name);
    const TypeInfo* type = first == attribute.Name ? nullptr : FindType(first, typeid(Object));
    // In "Label.text" the first step is a type that the object has, so the path becomes "text". In
    // "position.x" it is not, so the holder of "position" is looked up and the path stays whole.
    if (const Instance named = type ? PartOf(object, *type) : Instance()) {
        Note({named, &object, context, attribute.Name.substr(first.size() + 1), &attribute});
    } else {
        Note({Holder(object, first, attribute.Where), &object, context, attribute.Name, &attribute});
    }
}

void TreeBuilder::AddChildren(SceneObject& object, SceneObject& content, const Element& element, Context context) {
    if (!element.Text.empty()) throw Error(element.Where, "<" + element.Name + "> holds no text");
    // Starts empty for each element. An <Edit> or a <Use> thus begins again with the first
    // component of a class and configures what the template made, where a list kept for the object
    // would add a second one.
    List<const Component*> configured;
    for (const Element& child : element.Children) {
        Try(child.Where, [&] {
            if (MakesObject(child)) {
                const Attribute* into = child.Find("into");
                const bool placedByName = into || child.Find("before");
                // Targets given by name are looked up from the object and not from its slot, so
                // they can reach all of the template. With only "before", the path "." stands for
                // the object itself.
                AddObject(placedByName ? Descend(object, into ? into->Value : ".") : content, child, context);
            } else if (child.Name == "Edit") {
                SceneObject& edited = Descend(object, child.Require("name").Value);
                if (IsTrue(child.Find("slot"))) context.Names.Slot = &edited;
                // The "name" here says what to edit; it is structural, so it does not rename the
                // object.
                Apply(edited, child.Attributes, context);
                AddChildren(edited, edited, child, context);
            } else if (child.Name == "Remove") {
                // Only noted, since other values may still refer to the object or to something in
                // it. It is destroyed in Finish.
                _removed.Add(&Descend(object, child.Require("name").Value));
            } else if (child.Name == "Component" || FindType(child.Name, typeid(Component))) {
                Configure(object, child, configured, context);
            } else {
                // Any other element is the nested value of a field, found in the same way as an
                // attribute.
                Note({Holder(object, child.Name, child.Where), &object, context, child.Name, nullptr, &child});
            }
        });
    }
}

Component& TreeBuilder::AddComponent(SceneObject& object, std::string_view typeName, const Place& where) {
    Component& component = object.AddComponent(ComponentType(typeName).Create<Component>());
    // The place is kept for the check of required fields, which covers just the components made
    // here and not those copied from a model.
    _components.Add({&component, where});
    return component;
}

/// The nth element of a class configures the object's nth component of that class, which is added if need be.
void TreeBuilder::Configure(SceneObject& object, const Element& element, List<const Component*>& configured,
                            Context context) {
    const bool isGeneric = element.Name == "Component";
    const std::string& typeName = isGeneric ? element.Require("type").Value : element.Name;
    const TypeInfo& type = ComponentType(typeName);
    // Subclasses count as well, and what an earlier sibling configured is skipped. With one such
    // component on the object, the first element configures it and the second adds another.
    const auto existing = std::ranges::find_if(object.Components(), [&](const Shared<Component>& each) {
        return each->GetType().Is(type) && !configured.Contains(each.Get());
    });
    Component& component =
        existing != object.Components().end() ? **existing : AddComponent(object, typeName, element.Where);
    configured.Add(&component);

    const Instance target = InstanceOf(component);
    for (const Attribute& attribute : element.Attributes) {
        if (attribute.Name == "wire") {
            // The scope is kept along with the component, because wiring happens when the walk has
            // long left this file.
            if (IsTrue(&attribute)) _wired.Add({&component, attribute.Where, &context.Names});
        } else if (!isGeneric || attribute.Name != "type") {
            Try(attribute.Where, [&] { Note({target, &object, context, attribute.Name, &attribute}); });
        }
    }
    for (const Element& child : element.Children) {
        Try(child.Where, [&] { Note({target, &object, context, child.Name, nullptr, &child}); });
    }
}

/// The first component with such a member, else the object, else an optional component, which is then added.
Instance TreeBuilder::Holder(SceneObject& object, std::string_view memberName, const Place& where) {
    // What every component has is meant for the last, which is what the element stands for.
    if (FindMember(TypeOf<Component>(), memberName) && !object.Components().empty())
        return InstanceOf(*object.Components().back());

    // Collected only for the message, should nobody have the field.
    List<std::string> searched;
    for (const Shared<Component>& component : object.Components()) {
        if (FindMember(component->GetType(), memberName)) return InstanceOf(*component);
        searched.emplace_back(component->GetType().Name());
    }
    if (FindMember(object.GetType(), memberName)) return InstanceOf(object);
    // Tried last, so that a component is added only if nothing already on the object has the
    // field.
    for (const std::string& type : _drafts[&object].OptionalComponents) {
        if (FindMember(ComponentType(type), memberName)) return InstanceOf(AddComponent(object, type, where));
    }
    const std::string owners = searched.empty() ? "a plain object" : Strings::Join(searched, " or ");
    throw KeyNotFoundException(Format("'{0}' is no component, and no field of {1}", memberName, owners));
}

/// What is overridden is never read, so a template's default need not make sense where it is replaced.
void TreeBuilder::Note(Setting setting) {
    // An unknown field throws here, while the tree is still being built. Only the first step is
    // tested.
    const MemberInfo& member = GetMember(*setting.Target.Type, FirstStep(setting.Path));
    List<int>& ofMember = _settingsByMember[{setting.Target.Address, &member}];
    // Only a plain value for the whole field replaces what came before: "color" overrides an
    // earlier "color" and "color.r", while "color.r" or a nested element adds to them.
    if (FirstStep(setting.Path) == setting.Path && !setting.Nested) {
        for (const int earlier : ofMember) _settings[earlier].Overridden = true;
    }
    // An index and not a pointer, as the list of settings may move when it grows.
    ofMember.Add(_settings.Count());
    _settings.Add(std::move(setting));
}

// The order matters. Values and wiring come before removal, so that all names can still be
// resolved, and required fields are checked after it, so that components which are gone make no
// demands. All problems go into one Error, one to a line.
void TreeBuilder::Finish() {
    for (SceneObject* root : _roots) SpreadLayers(*root, Layers::Default);
    for (const Setting& setting : _settings) Set(setting);
    for (const Wiring& wiring : _wired) Try(wiring.Where, [&] { Wire(*wiring.Wired, *wiring.In); });
    for (const Handle<SceneObject>& object : _removed) {
        // The handle is empty if the object has already gone along with a removed ancestor.
        if (object) object->DestroyNow();
    }
    // After other problems, a missing field is likely to be their echo.
    if (_problems.empty()) {
        for (const MadeComponent& component : _components) CheckRequired(component);
    }
    if (!_problems.empty()) throw Error(Strings::Join(_problems, "\n"));
}

void TreeBuilder::SpreadLayers(SceneObject& object, int inherited) {
    const auto draft = _drafts.find(&object);
    // An object without a layer of its own takes that of its parent, so a layer set on a menu
    // reaches everything below it, down to the next object that sets one.
    object.SetLayer(draft == _drafts.end() ? inherited : draft->second.Layer.value_or(inherited));
    for (const auto& child : object.Children()) SpreadLayers(*child, object.Layer());
}

void TreeBuilder::Set(const Setting& setting) {
    if (setting.Overridden) return;
    const Place& where = setting.Text ? setting.Text->Where : setting.Nested->Where;
    // The search starts at the object that has the field, but in the scope where the value was
    // written. If a scene passes target="Door" to a template, "Door" is looked up as the scene
    // sees it, not within the template.
    const Names names(*setting.Owner, ScopeOf(where, setting.In.Names));
    const ValueReader reader(setting.In.Source, &names);
    Try(where, [&] {
        setting.Text ? reader.SetMember(setting.Target, setting.Path, *setting.Text)
                     : reader.SetMember(setting.Target, *setting.Nested);
    });
}

// Fills the object references that the file left open, by matching field names to object names. A
// field "_door" gets the object "Door", or its first component of the wanted type.
void TreeBuilder::Wire(Component& component, const Scope& scope) {
    const Instance target = InstanceOf(component);
    const Names names(component.Owner(), scope);
    for (const MemberInfo& member : target.Type->Members()) {
        const auto* pointer = member.Form->As<PointerShape>();
        // Owning pointers are left alone, and so is a field that has any setting, even an
        // overridden one or one for a part of it.
        if (!pointer || pointer->IsOwning || !member.IsWritable() || WasGiven(target, member)) continue;
        SceneObject* named = names.FindLike(member.Name);
        if (!named) continue;
        const Instance part = PartOf(*named, pointer->Target());
        // An object with the right name but without the wanted part is an error, while a field
        // that matches no object simply stays as it is.
        if (!part)
            throw InvalidCastException(
                Format("'{0}' has no {1} for '{2}'", named->Path(), pointer->Target().Name(), member.Name));
        member.Modify(target.Address, [&](void* value) { pointer->Set(value, part); });
    }
}

void TreeBuilder::CheckRequired(const MadeComponent& component) {
    // The component may have been destroyed with a removed object.
    if (!component.Made) return;
    const Instance target = InstanceOf(*component.Made);
    for (const MemberInfo& member : target.Type->Members()) {
        if (!IsMissing(target, member, WasGiven(target, member))) continue;
        const std::string path = component.Made->Owner().Path();
        // The Error is made for its text alone, so that the line has the same form as the others.
        _problems.Add(
            Error(component.Where, Format("the {0} of '{1}' needs '{2}'", target.Type->Name(), path, member.Name))
                .what());
    }
}

// Note enters a member here by its address, and so even a setting whose value could not be read
// counts as given.
bool TreeBuilder::WasGiven(const Instance& object, const MemberInfo& member) const {
    return _settingsByMember.contains({object.Address, &member});
}

}  // namespace Engine::Markup
