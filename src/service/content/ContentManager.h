#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "core/OrderedMap.h"
#include "service/content/ContentDefinition.h"

namespace Lumo::Sdk {

class ContentPool;

/// Turns downloaded blocks into objects, once each, and hands them out by path.
class ContentManager final : public IContentManager {
public:
    /// The pool, if any, must outlive the manager.
    explicit ContentManager(const std::vector<ContentDefinition>& definitions, ContentPool* pool = nullptr);

    void ConsumeContent(ByteView data, const std::string& definitionType, const std::string& path);
    /// Deserialises without storing anything.
    Content GetContentForDefinitionType(const std::string& definitionType, ByteView data);
    bool IsLoaded(std::string_view path) const override;
    /// Whatever was loaded under the path. Throws when nothing was.
    const Content& GetContent(std::string_view path) const { return Find(path, typeid(Content)); }
    using IContentManager::GetContent;

    bool ReleaseContent(std::string_view path) override;
    int64_t ComputeHash(const ContentDefinition& definition, ByteView source) const;

private:
    struct Consumed {
        bool Pooled = false;
        /// None once released.
        std::optional<int64_t> Hash;
    };

    const Content& Find(std::string_view path, const std::type_info& wanted) const override;
    const Content* ContentOf(const Consumed& consumed) const;
    const ContentDefinition& DefinitionOf(const std::string& type) const;
    std::optional<int64_t> HashOf(std::string_view path) const;

    ContentPool* _pool;
    OrderedMap<std::string, ContentDefinition> _definitions;
    std::map<std::string, Consumed, std::less<>> _paths;
    OrderedMap<int64_t, Content> _contents;
};

}  // namespace Lumo::Sdk
