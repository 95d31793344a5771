/*
 * Answers questions about a described class and moves member values in and out of objects by
 * untyped address. Fields are copied with the `Assign` of their shape, properties go through their
 * accessor functions. Base lookups need no recursion, because the ancestor list is already flat
 * and its offsets count from the whole object.
 */
#include "core/types/TypeInfo.h"

#include <algorithm>
#include <ranges>

#include "core/text/Format.h"

inline namespace Core {
namespace {

/// Searches backwards, so that a type's own entry hides an inherited one.
template <class Entry>
const Entry* FindByName(const std::vector<Entry>& entries, std::string_view name) {
    const auto found = std::ranges::find(entries.rbegin(), entries.rend(), name, &Entry::Name);
    return found != entries.rend() ? &*found : nullptr;
}

}  // namespace

void MemberInfo::Read(const void* object, void* value) const {
    if (IsField()) return Form->Assign(value, Address(object));
    // The getter expects the address of the declaring class, so an object of a derived class is
    // shifted to that base first.
    Getter(static_cast<const char*>(object) + Offset, value);
}

void MemberInfo::Write(void* object, const void* value) const {
    if (IsField()) return Form->Assign(Address(object), value);
    if (!Setter) throw InvalidOperationException(Format("{0}.{1} is read-only", DeclaringType->FullName(), Name));
    Setter(static_cast<char*>(object) + Offset, value);
}

Boxed MemberInfo::Get(const void* object) const {
    Boxed value = Form->Make();
    Read(object, value.Data.get());
    return value;
}

void MemberInfo::Modify(void* object, const std::function<void(void*)>& change) const {
    if (IsField()) return change(Address(object));
    // If `change` throws, the property keeps its old value, since only the copy was touched.
    const Boxed value = Get(object);
    change(value.Data.get());
    Write(object, value.Data.get());
}

std::string_view TypeInfo::Name() const {
    const std::string_view name = _fullName;
    // The search for the last separator stops at the first `<`, so that arguments are not cut:
    // "A.Box<B.C>" gives "Box<B.C>". Without a separator, `npos + 1` wraps to 0 and the whole name
    // is returned.
    return name.substr(name.substr(0, name.find('<')).find_last_of(".+") + 1);
}

bool TypeInfo::Is(const std::type_info& other) const {
    return Id() == other || std::ranges::any_of(_ancestors, [&](const Ancestor& a) { return a.Type->Id() == other; });
}

void* TypeInfo::Upcast(void* object, const std::type_info& base) const {
    if (Id() == base) return object;
    for (const Ancestor& ancestor : _ancestors) {
        if (ancestor.Type->Id() == base) return static_cast<char*>(object) + ancestor.Offset;
    }
    return nullptr;
}

Instance TypeInfo::Create() const {
    if (IsAbstract()) throw InvalidOperationException("Could not create an instance of type " + _fullName);
    std::shared_ptr<void> object = _create();
    // Braced initialisers run from left to right, so the address is read before `object` is moved
    // away.
    return {object.get(), this, std::move(object)};
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    return FindByName(_members, name);
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view name) const {
    return FindByName(_handlers, name);
}

}  // namespace Core
