/*
 * Cuts a dotted type name after its last dot; without a dot, npos + 1 wraps to 0 and the whole
 * name stays.
 */
#include "runtime/ShortTypeName.h"

#include "core/types/TypeInfo.h"

namespace Kestrix::Sdk {

std::string ShortTypeName(const std::type_info& type) {
    const std::string dotted = Types::DottedName(type);
    return dotted.substr(dotted.rfind('.') + 1);
}

}  // namespace Kestrix::Sdk
