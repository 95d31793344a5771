#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/types/TypeInfo.h"
#include "engine/scene/Maths.h"

namespace Engine {

class SceneObject;

/// Whatever can be animated, as four numbers. In files: one number for all four, up to four numbers, a colour, "true"
/// or "false".
struct AnimatedValue {
    static AnimatedValue Parse(std::string_view text);

    Vec4 Numbers;
};

/// A number, flag, vector or colour of a scene object, found through the descriptions:
///
///     "Scale", "Rotation.y", "Active"     of the object itself; "Orientation" is its rotation as a quaternion
///     "Alpha", "Color.a"                  of the first component that has it
///     "Widget.Offset.x"                   of the component of that class
///     "Bloom.Intensity"                   within a record
class AnimatedField {
public:
    /// Throws when there is no such field, or it is of another kind.
    AnimatedField(SceneObject& object, std::string_view path);

    bool IsQuaternion() const { return _kind == Kind::Orientation; }
    /// Zero, and nothing is written, once the field's owner is gone.
    Vec4 Read() const;
    void Write(Vec4 value) const;

private:
    enum class Kind { Position, Orientation, Scale, Floats, Flag, Integer };

    void FindMembers(const TypeInfo& type, std::span<const std::string> names);
    Vec4 ReadLeaf(const void* leaf) const;
    void WriteLeaf(void* leaf, Vec4 value) const;
    void WriteWithin(void* object, std::size_t depth, Vec4 value) const;

    Handle<Object> _owner;
    void* _address = nullptr;
    std::vector<const MemberInfo*> _members;
    Kind _kind = Kind::Floats;
    int _firstFloat = 0, _floatCount = 1;
};

}  // namespace Engine

template <>
struct Core::TextForm<Engine::AnimatedValue> {
    static std::string Print(const Engine::AnimatedValue& value);
    static Engine::AnimatedValue Parse(std::string_view text) { return Engine::AnimatedValue::Parse(text); }
};
