/*
 * Keeps the table of type descriptions behind the `Types` functions. While statics are
 * initialised, a registration only records a factory and a describe function. The first lookup
 * runs all of them, sorts the types by name and from then on hands out a const registry.
 * Describing a class first completes its bases, whose ancestors, members and handlers are then
 * copied into it. Registrations must all be made before that first lookup, because `DescribeAll`
 * runs only once.
 */
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/text/Strings.h"
#include "core/types/Describe.h"

inline namespace Core {

/// Collects registrations while the program's statics are initialised, and runs their descriptions on first use.
class TypeRegistry {
public:
    /// Never destroyed, so that descriptions stay usable while other statics go.
    static TypeRegistry& Collecting() {
        static auto* registry = new TypeRegistry();
        return *registry;
    }

    static const TypeRegistry& Complete() {
        // The static makes concurrent first calls wait for one run. A describe function must not
        // come back here, as re-entering a static during its own initialisation is undefined;
        // `AddBase` uses `Collecting()` for that reason.
        static const TypeRegistry& registry = Collecting().DescribeAll();
        return registry;
    }

    void Add(const std::type_info& id, TypeBuilderBase::Factory factory, void (*describe)(TypeInfo&)) {
        const auto [entry, isNew] = _byId.try_emplace(&id);
        // The first registration wins. `Described` relies on this when it adds an empty entry for
        // a class that may already be known.
        if (!isNew) return;
        entry->second.Type._id = &id;
        entry->second.Type._create = factory;
        entry->second.Describe = describe;
    }

    /// A base class needs no description of its own: it then has only its name.
    const TypeInfo& Described(const std::type_info& id) {
        Add(id, nullptr, nullptr);
        auto& [type, describe] = _byId.at(&id);
        // An empty name marks a type not yet described. The default name is set before `describe`
        // runs, so that `SetName` can replace it. The references into the map survive the
        // insertion of bases, because an `unordered_map` does not move its elements when it grows.
        if (type._fullName.empty()) {
            type._fullName = Types::DottedName(id);
            if (describe) describe(type);
            _all.push_back(&type);
        }
        return type;
    }

    const TypeInfo* Find(const std::type_info& id) const {
        const auto entry = _byId.find(&id);
        return entry != _byId.end() ? &entry->second.Type : nullptr;
    }

    const TypeInfo* Find(std::string_view fullName) const {
        const auto type = std::ranges::lower_bound(_all, fullName, std::less(), &TypeInfo::FullName);
        return type != _all.end() && (*type)->FullName() == fullName ? *type : nullptr;
    }

    const std::vector<const TypeInfo*>& All() const { return _all; }

private:
    struct Entry {
        TypeInfo Type;
        void (*Describe)(TypeInfo&) = nullptr;
    };

    TypeRegistry& DescribeAll() {
        // The keys are copied first because `Described` may insert undescribed bases, and a rehash
        // would invalidate the iterators of a loop over the map itself.
        std::vector<const std::type_info*> registered;
        registered.reserve(_byId.size());
        for (const auto& [id, entry] : _byId) registered.push_back(id);
        for (const std::type_info* id : registered) Described(*id);
        std::ranges::sort(_all, {}, &TypeInfo::FullName);
        return *this;
    }

    // The program is one module, so a class has one `type_info` and its address is enough.
    std::unordered_map<const std::type_info*, Entry> _byId;
    std::vector<const TypeInfo*> _all;
};

namespace Types {

const TypeInfo* Find(const std::type_info& id) {
    return TypeRegistry::Complete().Find(id);
}

const TypeInfo& Get(const std::type_info& id) {
    if (const TypeInfo* type = Find(id)) return *type;
    throw NotSupportedException("Type " + DottedName(id) + " has no description");
}

const TypeInfo* Find(std::string_view fullName) {
    return TypeRegistry::Complete().Find(fullName);
}

const std::vector<const TypeInfo*>& All() {
    return TypeRegistry::Complete().All();
}

std::string DottedName(const std::type_info& id) {
    // The demangled text comes from `malloc`, hence `std::free`; on failure the raw name is used.
    // The anonymous part goes first, while its "::" is still there to match: "Velmora::(anonymous
    // namespace)::Card" becomes "Velmora.Card".
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(id.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return Strings::Replace(Strings::Replace(name ? name.get() : id.name(), "(anonymous namespace)::", ""), "::", ".");
}

}  // namespace Types

bool TypeBuilderBase::Register(const std::type_info& id, Factory factory, void (*describe)(TypeInfo&)) {
    TypeRegistry::Collecting().Add(id, factory, describe);
    return true;
}

void TypeBuilderBase::SetName(std::string fullName) {
    _type._fullName = std::move(fullName);
}

void TypeBuilderBase::SetAbstract() {
    _type._create = nullptr;
}

void TypeBuilderBase::AddBase(const std::type_info& id, ptrdiff_t offset) {
    const TypeInfo& base = TypeRegistry::Collecting().Described(id);
    const auto inherit = [offset](auto& own, const auto& inherited) {
        for (auto entry : inherited) {
            // Offsets add up along the chain: a member at 8 in a base that lies at 16 ends up at
            // 24.
            entry.Offset += offset;
            own.push_back(std::move(entry));
        }
    };

    // The direct base goes in before its own ancestors, so the front entry is the first base, as
    // `TypeInfo::Base` expects.
    _type._ancestors.push_back({&base, offset});
    inherit(_type._ancestors, base._ancestors);
    inherit(_type._members, base._members);
    inherit(_type._handlers, base._handlers);
    if (const MemberInfo* stored = base.StoredAs()) SetStoredAs(*stored->Form, stored->Offset + offset);
}

void TypeBuilderBase::SetStoredAs(const Shape& shape, ptrdiff_t offset) {
    _type._storedAs = {.Form = &shape, .DeclaringType = &_type, .Offset = offset};
}

// The returned reference lasts only until the next member is added, when the vector may move its
// elements.
MemberInfo& TypeBuilderBase::AddMember(std::string_view name, const Shape& shape, ptrdiff_t offset) {
    _type._members.push_back({.Name = name, .Form = &shape, .DeclaringType = &_type, .Offset = offset});
    return LastMember();
}

HandlerInfo& TypeBuilderBase::AddHandler(std::string_view name) {
    return _type._handlers.emplace_back(HandlerInfo{.Name = name});
}

MemberInfo& TypeBuilderBase::LastMember() {
    return _type._members.back();
}

Annotations& TypeBuilderBase::TypeNotes() {
    return _type._notes;
}

}  // namespace Core
