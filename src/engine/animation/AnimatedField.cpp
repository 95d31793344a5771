/*
 * Turns a dotted path into access to one animated field and moves its value in and out as four
 * floats. The constructor settles everything once: the three transform names become kinds of their
 * own, and other paths go through FindOwner and FindMembers, which record the chain of members and
 * what lies at its end. Read follows the chain by getting each member in turn, while Write nests a
 * Modify call for each. Both test the owner's handle first, as the raw address beside it cannot
 * tell whether the object still lives.
 */
#include "engine/animation/AnimatedField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text/Strings.h"
#include "engine/assets/markup/Document.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace {

// A member that cannot be written counts as missing, so the search in FindOwner moves on to
// another candidate.
const MemberInfo* FindMember(const TypeInfo& type, std::string_view name) {
    const auto found = std::ranges::find_if(
        type.Members(), [&](const MemberInfo& member) { return Markup::SameName(member.Name, name); });
    return found != type.Members().end() && found->IsWritable() ? &*found : nullptr;
}

bool IsOrDerivesFrom(const TypeInfo* type, std::string_view name) {
    return type && (type->Name() == name || IsOrDerivesFrom(type->Base(), name));
}

// Takes the component's class off the front of the names when it is there.
Object* FindOwner(SceneObject& object, std::span<const std::string>& names) {
    // The class name is tried first and needs the field behind it too: "Widget.Offset.x" leaves
    // "Offset" and "x". Failing that, the object's own fields come before those of its components.
    for (const auto& component : object.Components()) {
        if (names.size() > 1 && IsOrDerivesFrom(&component->GetType(), names[0]) &&
            FindMember(component->GetType(), names[1])) {
            names = names.subspan(1);
            return component.Get();
        }
    }
    if (FindMember(object.GetType(), names[0])) return &object;
    for (const auto& component : object.Components()) {
        if (FindMember(component->GetType(), names[0])) return component.Get();
    }
    return nullptr;
}

// 0 marks a type that is not handled as a run of floats.
int FloatsIn(const std::type_info& type) {
    if (type == typeid(float)) return 1;
    if (type == typeid(Vec2)) return 2;
    if (type == typeid(Vec3)) return 3;
    return type == typeid(Vec4) || type == typeid(Color) || type == typeid(Rect) ? 4 : 0;
}

// 4 for a name that is no axis or channel.
int FloatNamed(std::string_view name) {
    // The position modulo 4 gives the index for either naming: "g" stands at 5 and gives 1, as "y"
    // does.
    const std::size_t found =
        name.size() == 1 ? std::string_view("xyzwrgbaXYZWRGBA").find(name) : std::string_view::npos;
    return found == std::string_view::npos ? 4 : int(found % 4);
}

}  // namespace

AnimatedValue AnimatedValue::Parse(std::string_view text) {
    if (text == "true" || text == "false") return {Vec4(text == "true" ? 1 : 0)};
    if (text.starts_with('#')) return {TextForm<Color>::Parse(text).ToVec4()};
    switch (Markup::Words(text).size()) {
        case 2: return {Vec4(TextForm<Vec2>::Parse(text), 0, 0)};
        // A missing fourth number is 1, so a colour of three channels is opaque.
        case 3: return {Vec4(TextForm<Vec3>::Parse(text), 1)};
        default: return {TextForm<Vec4>::Parse(text)};
    }
}

AnimatedField::AnimatedField(SceneObject& object, std::string_view path) : _owner(&object), _address(&object) {
    // Skeletons write these by the hundred, so they go straight to the object.
    if (path == "Position" || path == "Orientation" || path == "Scale") {
        _kind = path == "Position" ? Kind::Position : path == "Scale" ? Kind::Scale : Kind::Orientation;
        // The chain of members stays empty here, which is how Read knows these three.
        return;
    }
    const List<std::string> allNames = Strings::Split(path, '.');
    std::span<const std::string> names = allNames;
    Object* owner = FindOwner(object, names);
    if (!owner) throw ArgumentException(object.Path() + " has no field " + std::string(path) + " to animate");
    _owner = owner;
    // The cast to void gives the start of the whole object, which is the address that the members'
    // accessors are called with.
    _address = dynamic_cast<void*>(owner);
    FindMembers(owner->GetType(), names);
}

void AnimatedField::FindMembers(const TypeInfo& type, std::span<const std::string> names) {
    const MemberInfo* member = FindMember(type, names[0]);
    const auto refuse = [&] { throw ArgumentException(type.FullName() + "." + names[0] + " cannot be animated so"); };
    if (!member) refuse();
    _members.push_back(member);

    const auto* record = member->Form->As<RecordShape>();
    const auto* scalar = member->Form->As<ScalarShape>();
    _floatCount = FloatsIn(member->Form->Id);
    if (names.size() > 1) {
        if (record) return FindMembers(record->Type(), names.subspan(1));
        _firstFloat = FloatNamed(names[1]);
        // For "Color.a" the index 3 is tested against the old count of 4, while the count becomes
        // 1. The 4 of an unknown name is refused for any type.
        if (_firstFloat >= std::exchange(_floatCount, 1) || names.size() > 2) refuse();
    } else if (_floatCount == 0) {
        if (!scalar || !(scalar->IsInteger() || member->Form->Id == typeid(bool))) refuse();
        _kind = scalar->IsInteger() ? Kind::Integer : Kind::Flag;
    }
}

Vec4 AnimatedField::Read() const {
    if (!_owner) return {};
    if (_members.empty()) {
        const auto& object = *static_cast<SceneObject*>(_address);
        const Quat rotation = object.LocalRotation();
        if (_kind == Kind::Orientation) return {rotation.x, rotation.y, rotation.z, rotation.w};
        return {_kind == Kind::Position ? object.LocalPosition() : object.LocalScale(), 0};
    }
    Boxed value = _members.front()->Get(_address);
    for (const MemberInfo* member : std::span(_members).subspan(1)) value = member->Get(value.Data.get());
    return ReadLeaf(value.Data.get());
}

void AnimatedField::Write(Vec4 value) const {
    if (!_owner) return;
    auto* object = static_cast<SceneObject*>(_address);
    switch (_kind) {
        case Kind::Position: return object->SetLocalPosition(value);
        case Kind::Orientation:
            // Quat takes w first. Blended components lose unit length, so the result is
            // normalised.
            return object->SetLocalRotation(glm::normalize(Quat(value.w, value.x, value.y, value.z)));
        case Kind::Scale: return object->SetLocalScale(value);
        default: return WriteWithin(_address, 0, value);
    }
}

Vec4 AnimatedField::ReadLeaf(const void* leaf) const {
    if (_kind == Kind::Flag) return Vec4(*static_cast<const bool*>(leaf) ? 1 : 0);
    if (_kind == Kind::Integer) return Vec4(float(_members.back()->Form->As<ScalarShape>()->ReadInteger(leaf)));
    Vec4 value;
    std::memcpy(&value.x, static_cast<const float*>(leaf) + _firstFloat, _floatCount * sizeof(float));
    return value;
}

void AnimatedField::WriteLeaf(void* leaf, Vec4 value) const {
    if (_kind == Kind::Flag) {
        *static_cast<bool*>(leaf) = value.x >= 0.5f;
    } else if (_kind == Kind::Integer) {
        _members.back()->Form->As<ScalarShape>()->WriteInteger(leaf, std::llround(value.x));
    } else {
        // Only the chosen floats are written: for a single channel, the others in the field keep
        // their values.
        std::memcpy(static_cast<float*>(leaf) + _firstFloat, &value.x, _floatCount * sizeof(float));
    }
}

void AnimatedField::WriteWithin(void* object, std::size_t depth, Vec4 value) const {
    // The leaf is written from inside the Modify call of every member that encloses it.
    if (depth == _members.size()) return WriteLeaf(object, value);
    _members[depth]->Modify(object, [&](void* inner) { WriteWithin(inner, depth + 1, value); });
}

}  // namespace Engine

std::string TextForm<Engine::AnimatedValue>::Print(const Engine::AnimatedValue& value) {
    return TextForm<Engine::Vec4>::Print(value.Numbers);
}
