/*
 * Resolves the names that a file uses for types and members. A precise match is tried first, then
 * a looser one: the short name of a type, or a member name by SameName.
 */
#include "engine/assets/markup/Lookup.h"

#include <map>

#include "core/text/Format.h"
#include "engine/assets/markup/Document.h"

namespace Engine::Markup {

const TypeInfo* FindType(std::string_view name, const std::type_info& base) {
    // Built once, on the first call. It is a multimap because types may share a short name, and
    // its keys may be views of names that the types hold.
    static const auto s_byShortName = [] {
        std::multimap<std::string_view, const TypeInfo*> types;
        for (const TypeInfo* type : Types::All()) types.emplace(type->Name(), type);
        return types;
    }();

    // A full match that is no subclass of the base does not end the search.
    if (const TypeInfo* type = Types::Find(name); type && type->Is(base)) return type;
    const TypeInfo* found = nullptr;
    for (auto [entry, end] = s_byShortName.equal_range(name); entry != end; ++entry) {
        const TypeInfo* type = entry->second;
        if (!type->Is(base)) continue;
        // Only candidates below the base compete, so an unrelated type of the same name causes no
        // ambiguity.
        if (found)
            throw ArgumentException(Format("'{0}' may be {1} or {2}", name, found->FullName(), type->FullName()));
        found = type;
    }
    return found;
}

const MemberInfo* FindMember(const TypeInfo& type, std::string_view name) {
    if (const MemberInfo* exact = type.FindMember(name); exact && exact->IsWritable()) return exact;
    const MemberInfo* found = nullptr;
    for (const MemberInfo& member : type.Members()) {
        // The loop runs to the end, so among several matches the last one listed is taken.
        if (member.IsWritable() && SameName(member.Name, name)) found = &member;
    }
    return found;
}

const MemberInfo& GetMember(const TypeInfo& type, std::string_view name) {
    if (const MemberInfo* member = FindMember(type, name)) return *member;
    throw KeyNotFoundException(Format("{0} has no field '{1}'", type.Name(), name));
}

}  // namespace Engine::Markup
