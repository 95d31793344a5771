#pragma once

#include "core/List.h"
#include "service/serialization/ISerializer.h"

namespace Lumo::Sdk {

/// The one serializer. It has no state, so any thread may use any instance.
class JsonSerializer final : public ISerializer {
public:
    /// An instance that outlives every session.
    static const JsonSerializer& Default();

    using ISerializer::Deserialize;
    Instance Deserialize(const TypeInfo& type, ByteView data) const override;
    const TypeInfo& ExtractType(ByteView data) const override;
    Bytes ExtractPayload(ByteView data) const override;

    /// Reads values that follow one another; a JSON array is not accepted.
    template <class T>
    List<Shared<T>> DeserializeList(ByteView data) const {
        return ReadRun(TypeOf<T>(), data).Select(SharedAs<T>);
    }
    /// Reads a typed payload's JSON as a T, whatever type it names.
    template <class T>
    Shared<T> DeserializeWithOverrideType(ByteView data) const {
        return SharedAs<T>(ReadTyped(data, typeid(T), &TypeOf<T>()));
    }
    /// Makes a typed payload of JSON. Throws NotSupportedException for a type that may not travel.
    Bytes Pack(const TypeInfo& type, ByteView json) const;

private:
    Bytes Write(const void* value, const std::type_info& id, const Shape* shape) const override;
    Bytes WriteTyped(const void* object, const std::type_info& id) const override;
    void Read(ByteView data, const Shape& shape, void* value) const override;
    Instance ReadTyped(ByteView data, const std::type_info& wanted, const TypeInfo* overrideType) const override;
    List<Instance> ReadRun(const TypeInfo& type, ByteView data) const;
};

}  // namespace Lumo::Sdk
