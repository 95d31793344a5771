#pragma once

#include "core/types/Describe.h"

namespace Velmora::Model {

/// Begins the description of a type that is stored and sent as "Velmora.Model.Missions.<class>". Not all here are.
template <class T>
TypeBuilder<T>& InMissions(TypeBuilder<T>& type) {
    const std::string name = Types::DottedName(typeid(T));
    return type.Name("Velmora.Model.Missions." + name.substr(std::string_view("Velmora.Model.").size()));
}

}  // namespace Velmora::Model
