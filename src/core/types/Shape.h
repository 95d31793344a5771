#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

inline namespace Core {

class EnumTable;
class Shape;
class TypeInfo;

/// A value of any described kind, on the heap.
struct Boxed {
    std::shared_ptr<void> Data;
    const Shape* Form = nullptr;

    /// Null when the value is not exactly a T.
    template <class T>
    T* As() const;
};

/// An object with the description of its run-time class. `Owner` is set when the object is shared.
struct Instance {
    void* Address = nullptr;
    const TypeInfo* Type = nullptr;
    std::shared_ptr<void> Owner;

    explicit operator bool() const { return Address != nullptr; }
};

/// What generic code (JSON, scene files, bindings, viewers) knows about one C++ type. `Kind` names the subclass;
/// `ShapeOf<T>()` in Shapes.h gives the one instance for a type.
class Shape {
public:
    enum class Kinds : uint8_t { Scalar, Optional, List, Map, Record, Pointer };

    /// How to make, free and assign a value; null where the type does not allow it.
    struct Operations {
        void* (*Create)();
        void (*Delete)(void*);
        void (*Assign)(void* to, const void* from);
    };

    virtual ~Shape() = default;

    const Kinds Kind;
    const std::type_info& Id;

    /// A default value.
    Boxed Make() const;
    Boxed Copy(const void* value) const;
    void Assign(void* to, const void* from) const;

    /// This shape as one of the subclasses below, or null.
    template <class S>
    const S* As() const {
        return Kind == S::OwnKind ? static_cast<const S*>(this) : nullptr;
    }

protected:
    Shape(Kinds kind, const std::type_info& id, Operations operations) : Kind(kind), Id(id), _operations(operations) {}

private:
    Operations _operations;
};

template <class T>
T* Boxed::As() const {
    return Form && Form->Id == typeid(T) ? static_cast<T*>(Data.get()) : nullptr;
}

/// A value with a text form: a boolean, a number, an enumeration, a text, a GUID, bytes, or a type with a `TextForm`.
class ScalarShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::Scalar;

    /// How the value is laid out. The integer forms are `Size` bytes wide; `Custom` is reached through text only.
    enum class Forms : uint8_t { Bool, Signed, Unsigned, Float, Double, String, OptionalText, Custom };

    struct Traits {
        Forms Form;
        uint8_t Size = 0;
        const EnumTable* Names = nullptr;
        std::string (*Print)(const void*) = nullptr;
        void (*Parse)(void*, std::string_view) = nullptr;
    };

    ScalarShape(const std::type_info& id, Operations operations, Traits traits);

    Forms Form() const { return _traits.Form; }
    bool IsInteger() const { return Form() == Forms::Signed || Form() == Forms::Unsigned; }

    /// Null unless this is an enumeration with names.
    const EnumTable* Names() const { return _traits.Names; }

    /// A text that `Parse` reads back to the same value. Enumerations are printed by name.
    std::string Print(const void* value) const;
    void Parse(void* value, std::string_view text) const;

    // For the integer forms. Writing throws when the number does not fit.
    int64_t ReadInteger(const void* value) const;
    void WriteInteger(void* value, int64_t number) const;

private:
    Traits _traits;
};

class OptionalShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::Optional;

    virtual const Shape& Inner() const = 0;

    /// Null when absent.
    virtual const void* Get(const void* optional) const = 0;

    /// The value, made first if it was absent.
    virtual void* Ensure(void* optional) const = 0;
    virtual void Reset(void* optional) const = 0;

protected:
    OptionalShape(const std::type_info& id, Operations operations) : Shape(OwnKind, id, operations) {}
};

class ListShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::List;

    virtual const Shape& Element() const = 0;
    virtual int Count(const void* list) const = 0;
    virtual void* At(const void* list, int index) const = 0;
    virtual void* Append(void* list) const = 0;
    virtual void Clear(void* list) const = 0;

protected:
    ListShape(const std::type_info& id, Operations operations) : Shape(OwnKind, id, operations) {}
};

class MapShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::Map;

    virtual const ScalarShape& Key() const = 0;
    virtual const Shape& Value() const = 0;
    virtual int Count(const void* map) const = 0;
    virtual const void* KeyAt(const void* map, int index) const = 0;
    virtual void* ValueAt(const void* map, int index) const = 0;

    /// Gives the key with this text a default value, and returns that value.
    virtual void* Put(void* map, std::string_view keyText) const = 0;
    virtual void Clear(void* map) const = 0;

protected:
    MapShape(const std::type_info& id, Operations operations) : Shape(OwnKind, id, operations) {}
};

/// A described class held by value.
class RecordShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::Record;

    RecordShape(const std::type_info& id, Operations operations) : Shape(OwnKind, id, operations) {}

    const TypeInfo& Type() const;
};

/// A `Shared` or a `Handle` to a described class.
class PointerShape : public Shape {
public:
    static constexpr Kinds OwnKind = Kinds::Pointer;

    /// True for `Shared`, false for `Handle`.
    const bool IsOwning;

    /// The declared class. Throws when it has no description.
    const TypeInfo& Target() const;

    /// The object as its run-time class or, when that has no description, as the declared one.
    virtual Instance Get(const void* pointer) const = 0;

    /// Throws `InvalidCastException` for an object of another class.
    void Set(void* pointer, const Instance& object) const;

protected:
    PointerShape(const std::type_info& id, Operations operations, const std::type_info& target, bool isOwning)
        : Shape(OwnKind, id, operations), IsOwning(isOwning), _target(target) {}

    Instance Identify(const void* declared, const void* whole, const std::type_info& runTimeType,
                      std::shared_ptr<const void> owner) const;
    virtual void Store(void* pointer, void* target, const std::shared_ptr<void>& owner) const = 0;

private:
    const std::type_info& _target;
};

}  // namespace Core
