/*
 * Turns described objects into JSON and back, either plain or as a typed payload, which is a
 * four-byte name length, the type's full name and then the JSON. Typed writing and reading look
 * the type up and admit only kinds that may travel. Failures while converting are rethrown as one
 * serializer exception that carries the original error, whereas ExtractType, ExtractPayload and
 * Pack let theirs through unwrapped.
 */
#include "service/serialization/JsonSerializer.h"

#include "core/text/Format.h"
#include "core/types/Json.h"
#include "service/SdkException.h"
#include "service/commands/ModelCommand.h"
#include "service/commands/SharedCommand.h"
#include "service/messages/LumoMessageReader.h"
#include "service/models/SharedModel.h"
#include "service/serialization/ILumoSerializable.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {
namespace {

constexpr size_t c_nameLengthSize = 4;

// Accepts null, the result of a failed lookup, and answers false, so callers need no check of
// their own.
bool MayTravel(const TypeInfo* type) {
    return type && (type->Is<Model>() || type->Is<ModelCommand>() || type->Is<SharedModel>() ||
                    type->Is<ISharedCommand>() || type->Is<ISharedMessage>() || type->Is<ILumoSerializable>());
}

const TypeInfo& WritableType(const std::type_info& id) {
    const TypeInfo* type = Types::Find(id);
    if (!MayTravel(type)) {
        throw NotSupportedException(Format("Type {0} serialization is not supported", FullNameOf(id)));
    }
    return *type;
}

const TypeInfo& ReadableType(std::string_view name) {
    const TypeInfo* type = SdkTypeResolver::Resolve(name);
    if (!MayTravel(type)) throw NotSupportedException(Format("Type {0} deserialization is not supported", name));
    return *type;
}

std::string Prefix(const TypeInfo& type) {
    std::string prefix;
    // Writes the length with the lowest byte first: a name of 300 characters gives 44, 1, 0, 0.
    for (size_t i = 0; i < c_nameLengthSize; ++i) prefix += static_cast<char>(type.FullName().size() >> 8 * i);
    return prefix + type.FullName();
}

// Splits a typed payload. Json is a view into the caller's data and must not outlive it, while
// Name is a copy.
struct TypedPayload {
    std::string Name;
    ByteView Json;

    explicit TypedPayload(ByteView data) {
        if (data.empty()) throw FormatException("The payload is empty");
        Name = LumoMessageReader(data, 0, 0).ReadString();
        // The JSON starts right after the name, at byte 24 for a name of 20 bytes.
        Json = data.subspan(c_nameLengthSize + Name.size());
    }
};

/// These wrap the error that is being handled.
[[noreturn]] void FailWriting(const std::type_info& id, std::string placeholder) {
    const std::string name = FullNameOf(id);
    throw SdkSerializerException(Format("Unable to serialize type {0} to JSON", name), name, std::move(placeholder),
                                 std::current_exception());
}

// Must be called from a catch block, where current_exception has an error to give. The whole input
// is copied into the exception.
[[noreturn]] void FailReading(std::string_view message, const std::type_info& id, ByteView data,
                              std::string_view storedName = {}) {
    const std::string name = FullNameOf(id);
    throw SdkSerializerException(Format(message, name, storedName), name, std::string(AsText(data)),
                                 std::current_exception());
}

}  // namespace

const JsonSerializer& JsonSerializer::Default() {
    static const JsonSerializer serializer;
    return serializer;
}

Bytes JsonSerializer::Write(const void* value, const std::type_info& id, const Shape* shape) const try {
    std::string json;
    // A shape comes with values of non-polymorphic types; without one, the type description is
    // looked up by id.
    if (shape) {
        Json::Write(json, *shape, value);
    } else {
        Json::Write(json, Instance{const_cast<void*>(value), &Types::Get(id), nullptr});
    }
    return ToBytes(json);
} catch (const std::exception&) {
    FailWriting(id, "(N/A)");
}

Bytes JsonSerializer::WriteTyped(const void* object, const std::type_info& id) const try {
    // Inside the try block, so a type that may not travel surfaces as SdkSerializerException here,
    // but as NotSupportedException from Pack.
    const TypeInfo& type = WritableType(id);
    // Kept between calls: growing a new buffer to a roster's megabytes costs more than writing the JSON.
    thread_local std::string payload;
    // Also drops what a failed call left half written. Json::Write must not lead back here on the
    // same thread, as that would clear the payload in progress.
    payload.clear();
    payload += Prefix(type);
    Json::Write(payload, Instance{const_cast<void*>(object), &type, nullptr});
    return ToBytes(payload);
} catch (const std::exception&) {
    FailWriting(id, "(n/a)");
}

Instance JsonSerializer::Deserialize(const TypeInfo& type, ByteView data) const try {
    return Json::Read(AsText(data), type);
} catch (const std::exception&) {
    FailReading("Unable to deserialize type {0} from JSON.", type.Id(), data);
}

void JsonSerializer::Read(ByteView data, const Shape& shape, void* value) const try {
    Json::Read(AsText(data), shape, value);
} catch (const std::exception&) {
    FailReading("Unable to deserialize type {0} from JSON.", shape.Id, data);
}

// The try block is inside the body because the handler needs storedName, and locals of a function
// try block are gone in its handler.
Instance JsonSerializer::ReadTyped(ByteView data, const std::type_info& wanted, const TypeInfo* overrideType) const {
    std::string storedName = "Unknown";
    try {
        const TypedPayload payload(data);
        storedName = payload.Name;
        // With an override the stored name is neither resolved nor checked; it serves only the
        // error message.
        return Json::Read(AsText(payload.Json), overrideType ? *overrideType : ReadableType(storedName));
    } catch (const std::exception&) {
        FailReading("Unable to deserialize type {0} (data type {1}) from JSON.", wanted, data, storedName);
    }
}

List<Instance> JsonSerializer::ReadRun(const TypeInfo& type, ByteView data) const try {
    List<Instance> objects;
    // One unreadable value fails the whole run, and the objects read before it are dropped.
    Json::ForEachValue(AsText(data), [&](std::string_view json) { objects.Add(Json::Read(json, type)); });
    return objects;
} catch (const std::exception&) {
    FailReading("Unable to deserialize list of type {0} from JSON.", type.Id(), data);
}

const TypeInfo& JsonSerializer::ExtractType(ByteView data) const {
    return ReadableType(TypedPayload(data).Name);
}

// The JSON is copied out without being parsed, and the type name is not resolved.
Bytes JsonSerializer::ExtractPayload(ByteView data) const {
    return ToBytes(TypedPayload(data).Json);
}

// The type is checked but the JSON is appended as it is, so malformed text shows up only when the
// payload is read.
Bytes JsonSerializer::Pack(const TypeInfo& type, ByteView json) const {
    return ToBytes(Prefix(WritableType(type.Id())).append(AsText(json)));
}

}  // namespace Lumo::Sdk
