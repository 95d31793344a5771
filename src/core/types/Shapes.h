/*
 * Picks, by template specialisation, the one shape object of each C++ type, so that generic code
 * can handle a value through a plain `void*`. `ShapeOf<T>()` goes to `ShapeFor<T>::Get()`, which
 * builds a function-local static on its first call. Inner, element and value shapes are looked up
 * only when asked for, so a type may hold lists of itself. Containers and pointers cast the
 * address back to their exact C++ type, so a caller must pass the address of that very type.
 * Naming an instance of a class template also registers its description.
 */
#pragma once

#include <type_traits>

#include "core/Guid.h"
#include "core/List.h"
#include "core/Object.h"
#include "core/Optional.h"
#include "core/OrderedMap.h"
#include "core/text/OptionalText.h"
#include "core/types/Enums.h"
#include "core/types/TypeInfo.h"

inline namespace Core {

/// Specialise with `static std::string Print(const T&)` and `static T Parse(std::string_view)` to make T a scalar.
template <class T>
struct TextForm;

/// Specialise with `static const Shape& Get()` for a type that fits none of the cases below.
template <class T>
struct ShapeFor;

template <class T>
const Shape& ShapeOf() {
    return ShapeFor<T>::Get();
}

template <class T>
concept Described = requires(TypeBuilder<T>& builder) { T::Describe(builder); };

template <class T>
concept HasTextForm = requires(std::string_view text) { TextForm<T>::Parse(text); };

// Matches only templates whose parameters are all types: `List<int>` counts as an instance,
// `std::array<int, 3>` does not, because of its number.
template <class T>
constexpr bool IsTemplateInstance = false;
template <template <class...> class Template, class... Args>
constexpr bool IsTemplateInstance<Template<Args...>> = true;

template <class T>
bool RegisterType();

/// An instance of a class template has no source file to register it, so whoever names it in a description does.
template <class T>
inline const bool IsRegistered = RegisterType<T>();

template <class T>
void RegisterIfTemplate() {
    if constexpr (IsTemplateInstance<T>) {
        // Naming the variable is what instantiates it, and its initialiser then calls
        // `RegisterType<T>()` with the other statics. The cast to void only discards the value.
        if constexpr (Described<T>) static_cast<void>(IsRegistered<T>);
    }
}

template <class T>
constexpr Shape::Operations OperationsOf() {
    // An operation stays null where the type does not allow it. `Create` and `Delete` are set as a
    // pair, so an abstract class has neither, while a type that can be assigned but not
    // default-constructed gets `Assign` alone.
    Shape::Operations operations{};
    if constexpr (std::is_default_constructible_v<T>) {
        operations.Create = []() -> void* { return new T(); };
        operations.Delete = [](void* value) { std::default_delete<T>()(static_cast<T*>(value)); };
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        operations.Assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
    return operations;
}

template <>
struct TextForm<Guid> {
    static std::string Print(const Guid& value) { return value.ToString(); }
    static Guid Parse(std::string_view text) { return Guid::Parse(text); }
};

template <>
struct TextForm<Bytes> {
    static std::string Print(const Bytes& value) { return ToBase64(value); }
    static Bytes Parse(std::string_view text) { return FromBase64(text); }
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                 std::is_same_v<T, OptionalText> || HasTextForm<T>;

template <Scalar T>
struct ShapeFor<T> {
    static const ScalarShape& Get() {
        static const ScalarShape shape(typeid(T), OperationsOf<T>(), Traits());
        return shape;
    }

private:
    static ScalarShape::Traits Traits() {
        using Forms = ScalarShape::Forms;
        // A `TextForm` is looked for first, so an enumeration that has one is printed and parsed
        // by it and not by its names or number.
        if constexpr (HasTextForm<T>) {
            return {.Form = Forms::Custom,
                    .Print = [](const void* value) { return TextForm<T>::Print(*static_cast<const T*>(value)); },
                    .Parse = [](void* value,
                                std::string_view text) { *static_cast<T*>(value) = TextForm<T>::Parse(text); }};
        } else if constexpr (std::is_enum_v<T>) {
            const EnumTable* names = nullptr;
            if constexpr (NamedEnum<T>) names = &EnumTableOf(T{});
            // The width and sign are those of the underlying type: an enumeration over `uint8_t`
            // is `Unsigned` with size 1. Without a table `names` stays null, and only the number
            // is known.
            return {std::is_signed_v<std::underlying_type_t<T>> ? Forms::Signed : Forms::Unsigned, sizeof(T), names};
        } else if constexpr (std::is_same_v<T, bool>) {
            // Must come before the integral case: `bool` is integral too and would otherwise
            // become a one-byte `Unsigned`.
            return {Forms::Bool};
        } else if constexpr (std::is_integral_v<T>) {
            return {std::is_signed_v<T> ? Forms::Signed : Forms::Unsigned, sizeof(T)};
        } else if constexpr (std::is_floating_point_v<T>) {
            return {std::is_same_v<T, float> ? Forms::Float : Forms::Double};
        } else {
            return {std::is_same_v<T, std::string> ? Forms::String : Forms::OptionalText};
        }
    }
};

// A class with both a `TextForm` and a `Describe` is a scalar. Without the exclusion both
// specialisations would match it and the choice would be ambiguous.
template <Described T>
    requires(!Scalar<T>)
struct ShapeFor<T> {
    static const Shape& Get() {
        RegisterIfTemplate<T>();
        static const RecordShape shape(typeid(T), OperationsOf<T>());
        return shape;
    }
};

/// Base of the specialisations that are their own shape.
template <class S>
struct SingleShape {
    static const Shape& Get() {
        static const S shape;
        return shape;
    }
};

// Has two kinds of `Get`: the static one without arguments returns this shape, the virtual one
// reads a value. The using-declaration is needed because the `Get` declared here would otherwise
// hide the inherited one.
template <class T>
struct ShapeFor<Optional<T>> final : OptionalShape, SingleShape<ShapeFor<Optional<T>>> {
    using SingleShape<ShapeFor>::Get;

    ShapeFor() : OptionalShape(typeid(Optional<T>), OperationsOf<Optional<T>>()) {}

    const Shape& Inner() const override { return ShapeOf<T>(); }
    const void* Get(const void* optional) const override { return Of(optional) ? &*Of(optional) : nullptr; }
    void* Ensure(void* optional) const override { return Of(optional) ? &*Of(optional) : &Of(optional).emplace(); }
    void Reset(void* optional) const override { Of(optional).reset(); }

private:
    // One helper serves both the reading and the changing calls, so it drops the const. The calls
    // that take a `const void*` must not change the value themselves.
    static Optional<T>& Of(const void* optional) { return *static_cast<Optional<T>*>(const_cast<void*>(optional)); }
};

template <class T>
struct ShapeFor<List<T>> final : ListShape, SingleShape<ShapeFor<List<T>>> {
    ShapeFor() : ListShape(typeid(List<T>), OperationsOf<List<T>>()) {}

    const Shape& Element() const override { return ShapeOf<T>(); }
    int Count(const void* list) const override { return Of(list).Count(); }
    void* At(const void* list, int index) const override { return &Of(list)[index]; }
    void* Append(void* list) const override { return &Of(list).emplace_back(); }
    void Clear(void* list) const override { Of(list).clear(); }

private:
    static List<T>& Of(const void* list) { return *static_cast<List<T>*>(const_cast<void*>(list)); }
};

template <class K, class V>
struct ShapeFor<OrderedMap<K, V>> final : MapShape, SingleShape<ShapeFor<OrderedMap<K, V>>> {
    using Map = OrderedMap<K, V>;

    ShapeFor() : MapShape(typeid(Map), OperationsOf<Map>()) {}

    // `ShapeFor<K>::Get()` keeps the static type `ScalarShape`, which `ShapeOf` would widen to
    // `Shape`. A map whose key is not a scalar therefore fails to compile here.
    const ScalarShape& Key() const override { return ShapeFor<K>::Get(); }
    const Shape& Value() const override { return ShapeOf<V>(); }
    int Count(const void* map) const override { return Of(map).Count(); }
    const void* KeyAt(const void* map, int index) const override { return &Of(map).EntryAt(index).first; }
    void* ValueAt(const void* map, int index) const override { return const_cast<V*>(&Of(map).EntryAt(index).second); }
    void Clear(void* map) const override { Of(map).Clear(); }
    void* Put(void* map, std::string_view keyText) const override {
        // The key is parsed into a local first, so if the parse throws, the map has not been
        // touched.
        K key{};
        Key().Parse(&key, keyText);
        return &Of(map).Set(std::move(key), V{});
    }

private:
    static Map& Of(const void* map) { return *static_cast<Map*>(const_cast<void*>(map)); }
};

template <template <class> class Pointer, class T>
struct PointerShapeFor : PointerShape {
    static constexpr bool Owns = std::is_same_v<Pointer<T>, Shared<T>>;

    PointerShapeFor() : PointerShape(typeid(Pointer<T>), OperationsOf<Pointer<T>>(), typeid(T), Owns) {
        // `typeid(T)` ignores a top-level const but template arguments do not, so it is stripped
        // here: `Shared<const X>` registers the same class as `Shared<X>`.
        RegisterIfTemplate<std::remove_const_t<T>>();
    }

    Instance Get(const void* pointer) const override {
        const auto& source = *static_cast<const Pointer<T>*>(pointer);
        const T* object = source.Get();
        if (!object) return {};
        std::shared_ptr<const void> owner;
        if constexpr (Owns) owner = source.Pointer();
        // Casting to `const void*` gives the start of the whole object, which can differ from
        // `object` when T is a second base. `Identify` gets both addresses, since it may have to
        // fall back to the declared class. Without virtual functions the declared class is all
        // that can be known.
        if constexpr (std::is_polymorphic_v<T>) {
            return Identify(object, dynamic_cast<const void*>(object), typeid(*object), std::move(owner));
        } else {
            return Identify(object, object, typeid(T), std::move(owner));
        }
    }

    void Store(void* pointer, void* target, [[maybe_unused]] const std::shared_ptr<void>& owner) const override {
        // The owning case shares the count of `owner` but points at `target`, which may be a base
        // inside the owned object. The cast from `void*` adjusts nothing, so `target` must already
        // be the address of a T.
        if constexpr (Owns) {
            *static_cast<Shared<T>*>(pointer) = Shared<T>(std::shared_ptr<T>(owner, static_cast<T*>(target)));
        } else {
            *static_cast<Handle<T>*>(pointer) = static_cast<T*>(target);
        }
    }
};

template <class T>
struct ShapeFor<Shared<T>> : SingleShape<PointerShapeFor<Shared, T>> {};

template <class T>
struct ShapeFor<Handle<T>> : SingleShape<PointerShapeFor<Handle, T>> {};

}  // namespace Core
