/*
 * Turns markup text and elements into the values of described members, going by each member's
 * shape. Work enters through SetMember or ReadRecord and recurses: ReadElement takes apart
 * records, lists and maps written as elements and hands plain values to ReadText, which splits up
 * lists, entries and handler calls and ends in scalars, assets or object references. Objects and
 * handlers are looked up at the moment of reading, so they must be known by then. Required members
 * are tested after the whole record is read, since attributes and children can both supply them.
 */
#include "engine/assets/markup/ValueReader.h"

#include "core/text/Strings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/markup/Lookup.h"
#include "engine/assets/markup/Names.h"
#include "engine/assets/markup/Vocabulary.h"

namespace Engine::Markup {
namespace {

/// The pieces between separators, trimmed, without the empty ones.
std::vector<std::string> Pieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // A closing separator adds nothing: "a; b;" gives "a" and "b".
    for (const std::string& piece : Strings::Split(text, separator)) {
        if (!Strings::Trim(piece).empty()) pieces.emplace_back(Strings::Trim(piece));
    }
    return pieces;
}

/// Names in any case; flags are joined by "|".
int64_t ReadEnum(const EnumTable& table, std::string_view text) {
    int64_t bits = 0;
    for (const std::string& name : Strings::Split(text, '|')) {
        const Optional<int64_t> value = table.TryParse(Strings::Trim(name), LetterCase::Ignore);
        if (!value) {
            List<std::string> known;
            for (const EnumTable::Entry& entry : table.Entries()) known.emplace_back(entry.Name);
            throw FormatException(Format("'{0}' is none of {1}", name, Strings::Join(known, ", ")));
        }
        bits |= *value;
    }
    return bits;
}

void ReadScalar(const ScalarShape& scalar, void* value, const std::string& text, const MemberInfo* member) {
    if (scalar.Names()) return scalar.WriteInteger(value, ReadEnum(*scalar.Names(), text));
    scalar.Parse(value, text);
    // The check runs after the parse, so a refused value has already been written. Empty text and
    // enum members are not checked.
    const CheckedAs* checked = member ? member->Notes.Find<CheckedAs>() : nullptr;
    if (checked && !text.empty()) Vocabulary::Check(checked->Tag, text);
}

Instance RequirePart(SceneObject& object, const TypeInfo& wanted) {
    if (Instance part = PartOf(object, wanted)) return part;
    throw InvalidCastException(Format("'{0}' has no {1}", object.Path(), wanted.Name()));
}

// An owning pointer to anything but an asset holds a value written in place; an asset is owned
// too, but is referred to by name.
bool IsOwnedRecord(const Shape& shape) {
    const auto* pointer = shape.As<PointerShape>();
    return pointer && pointer->IsOwning && !pointer->Target().Is<Asset>();
}

/// Whether the parameter is a handle to one of the components that the event can come from.
bool TakesSender(const Shape& parameter, const SceneObject& object) {
    const auto* pointer = parameter.As<PointerShape>();
    return pointer && !pointer->IsOwning &&
           std::ranges::any_of(object.Components(),
                               [&](const Shared<Component>& each) { return each->GetType().Is(pointer->Target()); });
}

// An unknown attribute is an error, so a misspelt name cannot pass unnoticed. The value attribute
// wins over the text. The result refers into the element, which has to outlive it.
const std::string& TextOf(const Element& element, std::string_view ignored) {
    for (const Attribute& attribute : element.Attributes) {
        if (attribute.Name != "value" && attribute.Name != ignored)
            throw Error(attribute.Where, "unexpected '" + attribute.Name + "'");
    }
    if (!element.Children.empty()) throw Error(element.Children.front().Where, "a plain value has no elements");
    const Attribute* value = element.Find("value");
    return value ? value->Value : element.Text;
}

}  // namespace

// A pointer is judged by what it holds now: writing "none" to a required pointer leaves it
// missing, and one that was filled some other way counts as present. Other members have no such
// empty state, so they depend on wasGiven.
bool IsMissing(const Instance& object, const MemberInfo& member, bool wasGiven) {
    if (!member.IsRequired) return false;
    const auto* pointer = member.Form->As<PointerShape>();
    return pointer ? !pointer->Get(member.Get(object.Address).Data.get()) : !wasGiven;
}

void ValueReader::SetMember(const Instance& object, std::string_view path, const Attribute& attribute) const {
    At(attribute.Where, [&] {
        // Only the first dot splits, and the rest goes down a level: "a.b.c" picks "a" here, then
        // "b.c" is read inside it, within the Modify call of the outer member.
        const std::size_t dot = path.find('.');
        const MemberInfo& member = GetMember(*object.Type, path.substr(0, dot));
        member.Modify(object.Address, [&](void* value) {
            if (dot == path.npos) return ReadText(*member.Form, value, attribute.Value, &member);
            const auto* record = member.Form->As<RecordShape>();
            if (!record) throw ArgumentException(Format("'{0}' has no fields", member.Name));
            SetMember({value, &record->Type(), nullptr}, path.substr(dot + 1), attribute);
        });
    });
}

void ValueReader::SetMember(const Instance& object, const Element& element) const {
    At(element.Where, [&] {
        const MemberInfo& member = GetMember(*object.Type, element.Name);
        member.Modify(object.Address, [&](void* value) { ReadElement(*member.Form, value, element, &member); });
    });
}

void ValueReader::ReadRecord(const Instance& record, const Element& element, std::string_view ignored) const {
    if (!element.Text.empty()) throw Error(element.Where, "<" + element.Name + "> holds no text");
    List<const MemberInfo*> given;
    for (const Attribute& attribute : element.Attributes) {
        if (attribute.Name == ignored) continue;
        SetMember(record, attribute.Name, attribute);
        // "size.x" counts as "size" being given, so one field is enough to satisfy a required
        // record.
        given.Add(FindMember(*record.Type, attribute.Name.substr(0, attribute.Name.find('.'))));
    }
    for (const Element& child : element.Children) {
        SetMember(record, child);
        given.Add(FindMember(*record.Type, child.Name));
    }
    for (const MemberInfo& member : record.Type->Members()) {
        if (IsMissing(record, member, given.Contains(&member))) {
            throw Error(element.Where, Format("{0} needs '{1}'", record.Type->Name(), member.Name));
        }
    }
}

void ValueReader::ReadText(const Shape& shape, void* value, const std::string& text, const MemberInfo* member) const {
    if (const auto* handlers = dynamic_cast<const HandlersShape*>(&shape)) {
        ReadHandlers(*handlers, *static_cast<HandlerCalls*>(value), text);
    } else if (const auto* scalar = shape.As<ScalarShape>()) {
        ReadScalar(*scalar, value, text, member);
    } else if (const auto* optional = shape.As<OptionalShape>()) {
        // Empty text unsets an optional and never reaches its inner shape. "none" does reach it,
        // so an optional pointer then exists but is null.
        text.empty() ? optional->Reset(value) : ReadText(optional->Inner(), optional->Ensure(value), text, member);
    } else if (const auto* list = shape.As<ListShape>()) {
        ReadItems(*list, value, text, member);
    } else if (const auto* map = shape.As<MapShape>()) {
        ReadEntries(*map, value, text, member);
    } else if (const auto* pointer = shape.As<PointerShape>(); pointer && (text.empty() || text == "none")) {
        // This comes before the test for owned records, so such a record can be cleared by text
        // though not filled by it. An asset called "none" cannot be named here.
        pointer->Set(value, {});
    } else if (pointer && !IsOwnedRecord(shape)) {
        pointer->Set(value,
                     pointer->IsOwning ? FindAsset(pointer->Target().Id(), text) : FindObject(pointer->Target(), text));
    } else {
        throw FormatException("a record is written as an element, or field by field as outer.inner=\"...\"");
    }
}

void ValueReader::ReadItems(const ListShape& list, void* value, const std::string& text,
                            const MemberInfo* member) const {
    // Items are parted by spaces unless a ";" appears or the item is a scalar of custom form. "Big
    // Door;" is therefore one item, while "Big Door" is two.
    const auto* scalar = list.Element().As<ScalarShape>();
    const bool itemsHaveSpaces =
        Strings::Contains(text, ";") || (scalar && scalar->Form() == ScalarShape::Forms::Custom);
    const auto* pointer = list.Element().As<PointerShape>();
    list.Clear(value);
    for (const std::string& item : itemsHaveSpaces ? Pieces(text, ';') : Words(text)) {
        // "#Door*" stands for each object whose name starts with "Door": of its 6 characters the
        // middle 4 are kept. It can add several items, or none.
        if (pointer && item.starts_with('#') && item.ends_with('*')) {
            for (SceneObject* object : TheNames().StartingWith(item.substr(1, item.size() - 2))) {
                pointer->Set(list.Append(value), RequirePart(*object, pointer->Target()));
            }
        } else {
            ReadText(list.Element(), list.Append(value), item, member);
        }
    }
}

void ValueReader::ReadEntries(const MapShape& map, void* value, const std::string& text,
                              const MemberInfo* member) const {
    map.Clear(value);
    for (const std::string_view entry : Pieces(text, ';')) {
        // The first "=" ends the key, so "a=b=c" stores "b=c" under "a". A value cannot hold a
        // ";", since that has already split the entries.
        const std::size_t equals = entry.find('=');
        if (equals == entry.npos) throw FormatException(Format("'{0}' is not key=value", entry));
        void* slot = map.Put(value, Strings::Trim(entry.substr(0, equals)));
        ReadText(map.Value(), slot, std::string(Strings::Trim(entry.substr(equals + 1))), member);
    }
}

void ValueReader::ReadHandlers(const HandlersShape& shape, HandlerCalls& handlers, const std::string& text) const {
    handlers.Calls.clear();
    for (const std::string& written : Pieces(text, ';')) {
        // Only a closing bracket at the end marks an argument. For "Open(3)", open is 4 and 7 - 4
        // - 2 = 1 character is read, "3". In "Say(a(b))" the first bracket counts, so the argument
        // is "a(b)".
        const std::size_t open = written.ends_with(')') ? written.find('(') : written.npos;
        HandlerCalls::Call call = TheNames().GetHandler(written.substr(0, open));
        const Shape* parameter = call.Handler->Parameter;
        if (open != written.npos) {
            if (!parameter) throw ArgumentException(Format("the handler '{0}' takes no argument", call.Handler->Name));
            call.Argument = parameter->Make();
            ReadText(*parameter, call.Argument.Data.get(), written.substr(open + 1, written.size() - open - 2),
                     nullptr);
        } else if (parameter && parameter->Id != shape.ValueType && !TakesSender(*parameter, TheNames().From())) {
            // Reached only when the event cannot fit the parameter, neither by the type of its
            // value nor by a component of the object it comes from.
            throw ArgumentException(Format("the handler '{0}' needs an argument", call.Handler->Name));
        }
        handlers.Calls.push_back(std::move(call));
    }
}

// A list or map is read item by item only when it has child elements; without them it falls
// through to plain text and is split as in an attribute. The ignored name is passed on to the step
// that reads this element's own attributes.
void ValueReader::ReadElement(const Shape& shape, void* value, const Element& element, const MemberInfo* member,
                              std::string_view ignored) const {
    At(element.Where, [&] {
        const auto* list = shape.As<ListShape>();
        const auto* map = shape.As<MapShape>();
        if (const auto* record = shape.As<RecordShape>()) {
            ReadRecord({value, &record->Type(), nullptr}, element, ignored);
        } else if (const auto* optional = shape.As<OptionalShape>()) {
            ReadElement(optional->Inner(), optional->Ensure(value), element, member, ignored);
        } else if (IsOwnedRecord(shape)) {
            // The element's name may choose a subclass.
            const PointerShape& pointer = *shape.As<PointerShape>();
            const TypeInfo* chosen = FindType(element.Name, pointer.Target().Id());
            const Instance made = (chosen ? *chosen : pointer.Target()).Create();
            ReadRecord(made, element, ignored);
            // Attached only once complete, so a failure in ReadRecord leaves the old value in
            // place.
            pointer.Set(value, made);
        } else if (list && !element.Children.empty()) {
            list->Clear(value);
            for (const Element& item : element.Children)
                ReadElement(list->Element(), list->Append(value), item, member);
        } else if (map && !element.Children.empty()) {
            map->Clear(value);
            for (const Element& entry : element.Children) {
                void* slot = At(entry.Where, [&] { return map->Put(value, entry.Require("key").Value); });
                // The key has already chosen the slot, so it is kept from being read as a member
                // of the value.
                ReadElement(map->Value(), slot, entry, member, "key");
            }
        } else {
            ReadText(shape, value, TextOf(element, ignored), member);
        }
    });
}

Instance ValueReader::FindObject(const TypeInfo& wanted, std::string_view reference) const {
    const TypeInfo* type = &wanted;
    // The type suffix is cut off first, so it works with each form below: "#Door:Hinge" asks the
    // object Door for its Hinge, which has to be a kind of the wanted type.
    if (const std::size_t colon = reference.find(':'); colon != reference.npos) {
        type = FindType(reference.substr(colon + 1), wanted.Id());
        if (!type)
            throw KeyNotFoundException(Format("'{0}' is no kind of {1}", reference.substr(colon + 1), wanted.Name()));
        reference = reference.substr(0, colon);
    }
    if (reference.starts_with('#')) return RequirePart(TheNames().Get(reference.substr(1)), *type);

    // Without a leading "#" the reference goes into a template: "Lamp" is its root, "Lamp#Bulb"
    // the object found by descending from that root.
    const std::size_t mark = reference.find('#');
    SceneObject& root = SharedAs<Template>(FindAsset(typeid(Template), reference.substr(0, mark)))->Root();
    return RequirePart(mark == reference.npos ? root : Descend(root, reference.substr(mark + 1)), *type);
}

Instance ValueReader::FindAsset(const std::type_info& type, std::string_view name) const {
    Shared<Asset> asset = Resources::Load(type, name, _source);
    if (!asset) asset = Resources::Require(type, name);
    Instance instance = InstanceOf(*asset);
    instance.Owner = asset.Pointer();
    return instance;
}

const Names& ValueReader::TheNames() const {
    // Thrown on use, not on construction, so a reader without names still reads scalars, assets
    // and references into templates.
    if (!_names) throw NotSupportedException("a data asset has no objects or handlers to refer to");
    return *_names;
}

}  // namespace Engine::Markup
