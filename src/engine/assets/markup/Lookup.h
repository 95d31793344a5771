#pragma once

#include <string_view>

#include "core/types/TypeInfo.h"

/// Descriptions, by the names that a file may use for them.
namespace Engine::Markup {

/// The subclass of `base` with that full name, or that short one. Null for none; throws when several have the short
/// name.
const TypeInfo* FindType(std::string_view name, const std::type_info& base);

/// The writable member that `SameName` matches; an exact match and a class's own member come first.
const MemberInfo* FindMember(const TypeInfo& type, std::string_view name);
/// Throws when there is none.
const MemberInfo& GetMember(const TypeInfo& type, std::string_view name);

}  // namespace Engine::Markup
