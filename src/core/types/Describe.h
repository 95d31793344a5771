#pragma once

#include <bit>
#include <functional>

#include "core/types/ForEach.h"
#include "core/types/Shapes.h"

/// Defines and registers the one description of a class, which JSON, scene files, bindings and viewers all read. The
/// class declares `static void Describe(TypeBuilder<Class>& type);` and its source file says
///
///     DESCRIBE(CurrencyModel) {
///         type.Base<Model>().FIELDS(Type, Value, Max).GETTERS(IsFull);
///     }
#define DESCRIBE(Class)   \
    REGISTER_TYPE(Class); \
    void Class::Describe([[maybe_unused]] ::Core::TypeBuilder<Class>& type)

/// Registers a class whose `Describe` is defined elsewhere: inline, or by a class template.
#define REGISTER_TYPE(...) \
    [[maybe_unused]] static const bool CORE_JOIN(s_registered, __COUNTER__) = ::Core::RegisterType<__VA_ARGS__>()

// Shorthands for several members under their C++ names.

/// Data members.
#define FIELDS(...) Self() CORE_FOR_EACH(CORE_FIELD, __VA_ARGS__)
/// Data members that a scene file must set.
#define REQUIRED_FIELDS(...) Self() CORE_FOR_EACH(CORE_REQUIRED_FIELD, __VA_ARGS__)
/// Pairs of methods `Name()` and `SetName(value)`.
#define PROPERTIES(...) Self() CORE_FOR_EACH(CORE_PROPERTY, __VA_ARGS__)
/// Methods `Name()`: readable, never stored.
#define GETTERS(...) Self() CORE_FOR_EACH(CORE_GETTER, __VA_ARGS__)
/// Methods of at most one argument that data may call by name.
#define HANDLERS(...) Self() CORE_FOR_EACH(CORE_HANDLER, __VA_ARGS__)

#define CORE_MEMBER(name) &std::remove_reference_t<decltype(type)>::Class::name
#define CORE_FIELD(name) .Field(#name, CORE_MEMBER(name))
#define CORE_REQUIRED_FIELD(name) CORE_FIELD(name).Required()
#define CORE_PROPERTY(name) .Property(#name, CORE_MEMBER(name), CORE_MEMBER(Set##name))
#define CORE_GETTER(name) .Property(#name, CORE_MEMBER(name))
#define CORE_HANDLER(name) .Handler(#name, CORE_MEMBER(name))

inline namespace Core {

/// The part of `TypeBuilder` that does not depend on the described class.
class TypeBuilderBase {
public:
    using Factory = std::shared_ptr<void> (*)();

    /// Notes a class for the registry, which runs `describe` when it is first asked for anything.
    static bool Register(const std::type_info& id, Factory factory, void (*describe)(TypeInfo&));

protected:
    explicit TypeBuilderBase(TypeInfo& type) : _type(type) {}

    void SetName(std::string fullName);
    void SetAbstract();
    void AddBase(const std::type_info& base, ptrdiff_t offset);
    void SetStoredAs(const Shape& shape, ptrdiff_t offset);
    MemberInfo& AddMember(std::string_view name, const Shape& shape, ptrdiff_t offset);
    HandlerInfo& AddHandler(std::string_view name);
    MemberInfo& LastMember();
    Annotations& TypeNotes();

private:
    TypeInfo& _type;
};

/// What a `Describe` function fills in. Names must be string literals.
template <class T>
class TypeBuilder : public TypeBuilderBase {
public:
    using Class = T;

    explicit TypeBuilder(TypeInfo& type) : TypeBuilderBase(type) {}

    TypeBuilder& Self() { return *this; }

    /// The name that is stored and sent, where it is not the C++ name with dots.
    TypeBuilder& Name(std::string fullName) {
        SetName(std::move(fullName));
        return *this;
    }

    /// For a base class that C++ could construct but data must not.
    TypeBuilder& Abstract() {
        SetAbstract();
        return *this;
    }

    /// A base class or an interface, whose members and handlers are inherited. It needs no description of its own.
    template <class B>
    TypeBuilder& Base() {
        RegisterIfTemplate<B>();
        AddBase(typeid(B), OffsetOfBase<B>());
        return *this;
    }

    /// Gives the class the JSON form of its base B, as a bare array for a class that is a `List`.
    template <class B>
    TypeBuilder& StoredAs() {
        SetStoredAs(ShapeOf<B>(), OffsetOfBase<B>());
        return *this;
    }

    template <class F, class Owner>
    TypeBuilder& Field(std::string_view name, F Owner::* field) {
        AddMember(name, ShapeOf<F>(), std::bit_cast<ptrdiff_t>(static_cast<F T::*>(field)));
        return *this;
    }

    /// A computed, read-only member. `get` is a const method or a lambda that takes the object.
    template <class Getter>
    TypeBuilder& Property(std::string_view name, Getter get) {
        MemberInfo& member = AddMember(name, ShapeOf<ValueOf<Getter>>(), 0);
        member.IsStored = false;
        member.Getter = [get](const void* object, void* value) {
            *static_cast<ValueOf<Getter>*>(value) = std::invoke(get, *static_cast<const T*>(object));
        };
        return *this;
    }

    template <class Getter, class Setter>
    TypeBuilder& Property(std::string_view name, Getter get, Setter set) {
        Property(name, get);
        LastMember().IsStored = true;
        LastMember().Setter = [set](void* object, const void* value) {
            std::invoke(set, *static_cast<T*>(object), *static_cast<const ValueOf<Getter>*>(value));
        };
        return *this;
    }

    template <class Result, class Owner, class... Argument>
        requires(sizeof...(Argument) <= 1)
    TypeBuilder& Handler(std::string_view name, Result (Owner::*method)(Argument...)) {
        HandlerInfo& handler = AddHandler(name);
        ((handler.Parameter = &ShapeOf<std::remove_cvref_t<Argument>>()), ...);
        handler.Call = [method](void* object, [[maybe_unused]] const void* argument) {
            (static_cast<T*>(object)->*method)(*static_cast<const std::remove_cvref_t<Argument>*>(argument)...);
        };
        return *this;
    }

    /// Leaves the last member out of the JSON form.
    TypeBuilder& Transient() {
        LastMember().IsStored = false;
        return *this;
    }

    /// Makes it an error for a scene file to leave the last member unset.
    TypeBuilder& Required() {
        LastMember().IsRequired = true;
        return *this;
    }

    TypeBuilder& AnnotateMember(std::any annotation) {
        LastMember().Notes.Add(std::move(annotation));
        return *this;
    }

    TypeBuilder& AnnotateType(std::any annotation) {
        TypeNotes().Add(std::move(annotation));
        return *this;
    }

private:
    template <class Getter>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;

    /// A pointer to a data member is an offset, and converting it to the derived class adds the base's own.
    template <class B>
    static ptrdiff_t OffsetOfBase() {
        return std::bit_cast<ptrdiff_t>(static_cast<char T::*>(std::bit_cast<char B::*>(ptrdiff_t{0})));
    }
};

template <class T>
bool RegisterType() {
    TypeBuilderBase::Factory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) {
        factory = [] { return std::shared_ptr<void>(new T()); };
    }
    return TypeBuilderBase::Register(typeid(T), factory, [](TypeInfo& type) {
        TypeBuilder<T> builder(type);
        T::Describe(builder);
    });
}

}  // namespace Core
