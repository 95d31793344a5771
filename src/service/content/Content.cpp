/*
 * Finds the address of the held object as a wanted type: unchanged for an exact match, null for
 * none, otherwise converted to a described base class.
 */
#include "service/content/Content.h"

#include "core/text/Format.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {

void* Content::AddressAs(const std::type_info& wanted) const {
    if (!_object || *_type == wanted) return _object.get();
    const TypeInfo* type = Types::Find(*_type);
    if (void* base = type ? type->Upcast(_object.get(), wanted) : nullptr) return base;
    throw InvalidCastException(Format("Content of type {0} is no {1}", FullNameOf(*_type), FullNameOf(wanted)));
}

}  // namespace Lumo::Sdk
