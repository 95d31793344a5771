#pragma once

#include "core/io/Bytes.h"
#include "core/types/Shapes.h"

namespace Lumo::Sdk {

/// Writes and reads described objects, plain or as typed payloads (docs/formats.md). It never gives a partial result:
/// a failure is an SdkSerializerException unless a method says otherwise.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    Bytes Serialize(const T& value) const {
        if constexpr (std::is_polymorphic_v<T>) {
            return Write(Address(value), typeid(value), nullptr);
        } else {
            return Write(&value, typeid(T), &ShapeOf<T>());
        }
    }
    template <class T>
    Bytes SerializeWithType(const T& object) const {
        return WriteTyped(Address(object), typeid(object));
    }
    template <class T>
    Bytes Serialize(const Shared<T>& object) const {
        return Serialize(Required(object));
    }
    template <class T>
    Bytes SerializeWithType(const Shared<T>& object) const {
        return SerializeWithType(Required(object));
    }

    /// Empty for a JSON null.
    template <class T>
    Shared<T> Deserialize(ByteView data) const {
        return SharedAs<T>(Deserialize(TypeOf<T>(), data));
    }
    virtual Instance Deserialize(const TypeInfo& type, ByteView data) const = 0;
    /// For what is held by value, such as a list or a map.
    template <class T>
    T DeserializeValue(ByteView data) const {
        T value{};
        Read(data, ShapeOf<T>(), &value);
        return value;
    }
    /// An object of the type that the payload names; empty when that is no T.
    template <class T>
    Shared<T> DeserializeWithType(ByteView data) const {
        return SharedAs<T>(ReadTyped(data, typeid(T), nullptr));
    }

    /// Throws NotSupportedException for a type that may not travel.
    virtual const TypeInfo& ExtractType(ByteView data) const = 0;
    /// The JSON of a typed payload.
    virtual Bytes ExtractPayload(ByteView data) const = 0;

protected:
    /// Without a shape, the value is an object of the described class `id`.
    virtual Bytes Write(const void* value, const std::type_info& id, const Shape* shape) const = 0;
    virtual Bytes WriteTyped(const void* object, const std::type_info& id) const = 0;
    virtual void Read(ByteView data, const Shape& shape, void* value) const = 0;
    virtual Instance ReadTyped(ByteView data, const std::type_info& wanted, const TypeInfo* overrideType) const = 0;

private:
    template <class T>
    static const void* Address(const T& object) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(&object);
        return &object;
    }
    template <class T>
    static const T& Required(const Shared<T>& object) {
        if (!object) throw ArgumentNullException("obj");
        return *object;
    }
};

}  // namespace Lumo::Sdk
