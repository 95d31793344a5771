#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/types/Shapes.h"

inline namespace Core {

/// The JSON form of described values: compact; stored members under their names, nulls and defaults included;
/// enumerations as numbers; maps as objects, in order; no type tags. Every failure is a thrown error.
namespace Json {

void Write(std::string& output, const Shape& shape, const void* value);
void Write(std::string& output, const Instance& object);

/// Fills a value in place: unknown members are ignored, missing ones keep what they have, objects and maps that exist
/// are filled and lists are appended to. Null empties a member that cannot be absent, unless it is a number.
void Read(std::string_view json, const Shape& shape, void* value);

/// A new object of the given type; empty for null.
Instance Read(std::string_view json, const TypeInfo& type);

/// Throws `FormatException` unless `json` is one whole JSON value.
void Validate(std::string_view json);

/// Calls `visit` with the text of each value in a run of values, which white space may separate.
void ForEachValue(std::string_view json, const std::function<void(std::string_view)>& visit);

/// One line for each place where two documents differ, as `Units[2].Health: 10 != 12`. Member order counts.
List<std::string> Differences(std::string_view expected, std::string_view actual);

/// Appends `text` as a JSON string. Throws for broken UTF-8.
void WriteString(std::string& output, std::string_view text);

template <class T>
std::string Write(const T& value) {
    std::string output;
    if constexpr (std::is_polymorphic_v<T>) {
        Write(output, InstanceOf(value));
    } else {
        Write(output, ShapeOf<T>(), &value);
    }
    return output;
}

template <class T>
T Read(std::string_view json) {
    T value{};
    Read(json, ShapeOf<T>(), &value);
    return value;
}

}  // namespace Json
}  // namespace Core
