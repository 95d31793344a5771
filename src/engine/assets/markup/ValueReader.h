#pragma once

#include "core/types/TypeInfo.h"
#include "engine/assets/markup/Document.h"

namespace Engine {
class AssetSource;
class HandlerCalls;
class HandlersShape;
}  // namespace Engine

namespace Engine::Markup {

class Names;

/// Sets described members from attributes and elements. Every failure is an `Error` with its place.
class ValueReader {
public:
    /// Assets are looked for in `source` first. Without `names`, nothing can refer to an object.
    ValueReader(const AssetSource* source, const Names* names) : _source(source), _names(names) {}

    /// `path` is a member's name, or "outer.inner" for a member of a record.
    void SetMember(const Instance& object, std::string_view path, const Attribute& attribute) const;
    /// From an element that is named after the member.
    void SetMember(const Instance& object, const Element& element) const;
    /// Sets a member for each attribute (but `ignored`) and child, and insists on the required ones.
    void ReadRecord(const Instance& record, const Element& element, std::string_view ignored = {}) const;

private:
    void ReadText(const Shape& shape, void* value, const std::string& text, const MemberInfo* member) const;
    void ReadItems(const ListShape& list, void* value, const std::string& text, const MemberInfo* member) const;
    void ReadEntries(const MapShape& map, void* value, const std::string& text, const MemberInfo* member) const;
    void ReadHandlers(const HandlersShape& shape, HandlerCalls& handlers, const std::string& text) const;
    void ReadElement(const Shape& shape, void* value, const Element& element, const MemberInfo* member,
                     std::string_view ignored = {}) const;
    Instance FindObject(const TypeInfo& wanted, std::string_view reference) const;
    Instance FindAsset(const std::type_info& type, std::string_view name) const;
    const Names& TheNames() const;

    const AssetSource* _source;
    const Names* _names;
};

/// Whether a required member is still missing: it was not given, or it is a pointer to nothing.
bool IsMissing(const Instance& object, const MemberInfo& member, bool wasGiven);

}  // namespace Engine::Markup
