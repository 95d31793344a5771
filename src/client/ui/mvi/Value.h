#pragma once

#include "core/Core.h"
#include "core/types/Shapes.h"

namespace Kestrix::Sdk::UX::Mvi {

/// Anything that has a description, as the bindings pass it around.
///
/// What a `Shared` or a `Handle` points to is referred to, and so is a collection that is a field of it: such values
/// are equal when they are the same thing. A value keeps a shared object alive, and turns null when an observed one
/// goes. All else is copied, and equal when its contents are.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string(text)) {}
    template <std::derived_from<Object> T>
    Value(T* object) : Value(Handle<T>(object)) {}
    template <class T>
        requires(!std::is_pointer_v<T> && !std::is_array_v<T>)
    Value(const T& value) : Value(Of(ShapeOf<T>(), &value)) {}

    bool IsNull() const;
    /// A number, a flag, an enumeration or a record; not a text, a collection or an object.
    bool IsValueType() const;
    /// A change to it does not reach what it was read from.
    bool IsCopy() const { return _anchor.Form && _anchor.Form->Kind != Shape::Kinds::Pointer; }
    /// Where it lies, or lay; null only if it was never anything.
    const void* Identity() const { return _address; }
    bool operator==(const Value& other) const;

    /// Throws `InvalidCastException` when it is no T. Null is an empty pointer, an empty text or an absent optional.
    template <class T>
    T As() const {
        return *static_cast<const T*>(ConvertTo(ShapeOf<T>()).Data.get());
    }
    /// Whether it is exactly a T.
    template <class T>
    bool Is() const {
        return !IsNull() && TypeId() == typeid(T);
    }

    /// "(null)" for null.
    std::string TypeName() const;
    /// A scalar's text, the type's name for anything else, and empty for null.
    std::string ToString() const;
    std::string ToJson() const;

    // Members. A collection has one, "Count".

    const MemberInfo* FindMember(std::string_view name) const;
    /// Throws when there is none.
    const MemberInfo& GetMember(std::string_view name) const;
    Value Read(const MemberInfo& member) const;
    void Write(const MemberInfo& member, const Value& value) const;

    // Collections: a list, or the values of a map. On anything else these throw `InvalidCastException`.

    bool IsCollection() const;
    int Count() const;
    Value At(int index) const;
    void SetAt(int index, const Value& value) const;
    List<Value> Elements() const;

private:
    static Value Of(const Shape& shape, const void* value);

    const std::type_info& TypeId() const { return _type ? _type->Id() : _shape->Id; }
    Boxed ConvertTo(const Shape& shape) const;
    Value Within(const Shape& shape, void* address) const;
    Value AsCollection() const;
    std::pair<const Shape*, void*> Locate(int index) const;

    /// The copy that it lies in, or the pointer to the object that it lies in.
    Boxed _anchor;
    void* _address = nullptr;
    /// Null for an object.
    const Shape* _shape = nullptr;
    /// Of an object or a record.
    const TypeInfo* _type = nullptr;
};

}  // namespace Kestrix::Sdk::UX::Mvi
