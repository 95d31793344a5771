#pragma once

#include <algorithm>
#include <iterator>

#include "core/types/TypeInfo.h"

namespace Lumo::Sdk {

/// The name under which a type travels or, for one without a description, its C++ name.
inline std::string FullNameOf(const std::type_info& id) {
    const TypeInfo* type = Types::Find(id);
    return type ? type->FullName() : Types::DottedName(id);
}

/// Turns the type names in stored and transmitted data back into types. Names are exact; an unknown one gives null.
namespace SdkTypeResolver {

inline const TypeInfo* Resolve(std::string_view fullName) {
    return Types::Find(fullName);
}

/// Null also for a type that is no T.
template <class T>
const TypeInfo* Resolve(std::string_view fullName, bool ignoreAbstracts) {
    const TypeInfo* type = Resolve(fullName);
    return type && type->Is<T>() && !(ignoreAbstracts && type->IsAbstract()) ? type : nullptr;
}

inline bool ContainsType(std::string_view fullName) {
    return Resolve(fullName) != nullptr;
}

/// Every type derived from T.
template <class T>
const std::vector<const TypeInfo*>& ResolveInherited() {
    static const auto derived = [] {
        std::vector<const TypeInfo*> types;
        std::ranges::copy_if(Types::All(), std::back_inserter(types),
                             [](const TypeInfo* type) { return type->Is<T>() && type->Id() != typeid(T); });
        return types;
    }();
    return derived;
}

}  // namespace SdkTypeResolver
}  // namespace Lumo::Sdk
