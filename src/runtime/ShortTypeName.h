#pragma once

#include <string>
#include <typeinfo>

namespace Kestrix::Sdk {

/// A class's C++ name without its namespaces. The class needs no description.
std::string ShortTypeName(const std::type_info& type);

}  // namespace Kestrix::Sdk
