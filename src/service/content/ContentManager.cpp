/*
 * Downloaded bytes become objects through the definition registered for their type, and a path
 * leads to such an object by way of a content hash. The path table holds the hash and whether the
 * object sits in the pool or in the manager's own table. A hash folds in the hashes of the paths
 * that the definition depends on, so dependencies must be consumed first. Lookups go from path to
 * hash to object, and each of these steps can fail with its own message.
 */
#include "service/content/ContentManager.h"

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/content/ContentPool.h"
#include "service/messages/LumoMessageReader.h"
#include "service/serialization/SdkTypeResolver.h"

namespace Lumo::Sdk {
namespace {

// Reads eight bytes of the 20-byte SHA-1 digest, so an offset above 12 leaves too few.
int64_t DigestWord(ByteView data, size_t offset) {
    const auto digest = Sha1(data);
    return LumoMessageReader(ByteView(digest).subspan(offset), 0, 0).ReadInt64();
}

std::string NotFound(const std::string& definitionType) {
    return "Content definition type " + definitionType + " not found";
}

void RequireText(const std::string& text, std::string_view parameter) {
    if (text.empty()) throw ArgumentException(Format("Cannot be null or empty string: {0}", parameter));
}

}  // namespace

ContentManager::ContentManager(const std::vector<ContentDefinition>& definitions, ContentPool* pool) : _pool(pool) {
    for (const ContentDefinition& definition : definitions) _definitions.Add(definition.Type, definition);
}

void ContentManager::ConsumeContent(ByteView data, const std::string& definitionType, const std::string& path) {
    RequireText(definitionType, "definitionType");
    RequireText(path, "path");
    const ContentDefinition& definition = DefinitionOf(definitionType);
    // HashOf is empty for an unknown path and for a released one, so released content can be
    // consumed again under its old path.
    if (HashOf(path)) throw Exception("Content to path " + path + " has already been loadded");

    const int64_t hash = ComputeHash(definition, data);
    const bool pooled = definition.Shareable && _pool;
    // Recorded before the object is built. If Deserialize throws, the path keeps its hash, and a
    // further attempt to consume it is refused.
    _paths[path] = {pooled, hash};
    if (pooled) {
        // The pool calls this before Add returns, if at all, so capturing the arguments by
        // reference is enough.
        _pool->Add(hash, [&] { return definition.Deserialize(data, *this); });
    } else {
        _contents.Add(hash, definition.Deserialize(data, *this));
    }
}

Content ContentManager::GetContentForDefinitionType(const std::string& definitionType, ByteView data) {
    const ContentDefinition* definition = _definitions.Find(definitionType);
    if (!definition) throw Exception(NotFound(definitionType));
    return definition->Deserialize(data, *this);
}

bool ContentManager::IsLoaded(std::string_view path) const {
    const auto consumed = _paths.find(path);
    return consumed != _paths.end() && ContentOf(consumed->second);
}

bool ContentManager::ReleaseContent(std::string_view path) {
    const std::optional<int64_t> hash = HashOf(path);
    // Pooled content is not in this table, so releasing it returns false and its path stays
    // loaded.
    if (!hash || !_contents.Remove(*hash)) return false;
    // The entry stays without a hash, which lets Find say "not loaded" instead of "not found".
    _paths.find(path)->second.Hash.reset();
    return true;
}

int64_t ContentManager::ComputeHash(const ContentDefinition& definition, ByteView source) const {
    // The type takes digest bytes 0 to 7 and the data bytes 8 to 15. With the type mixed in, equal
    // bytes under two definitions get different hashes. XOR makes the order of the dependencies
    // irrelevant.
    int64_t hash = DigestWord(AsBytes(definition.Type), 0) ^ DigestWord(source, 8);
    for (const ContentDependency& dependency : definition.Dependencies) {
        const std::optional<int64_t> dependencyHash = HashOf(dependency.Path);
        if (!dependencyHash) {
            throw InvalidOperationException(Format("Content {0} depends on {1}, which has not been loaded",
                                                   definition.Type, dependency.DefinitionType));
        }
        hash ^= *dependencyHash;
    }
    return hash;
}

const Content& ContentManager::Find(std::string_view path, const std::type_info& wanted) const {
    const auto missing = [&](std::string_view why) {
        return Exception(Format("Content type {0} path {1} {2}", FullNameOf(wanted), path, why));
    };
    const auto consumed = _paths.find(path);
    if (consumed == _paths.end()) throw missing("not found");
    const std::optional<int64_t> hash = consumed->second.Hash;
    if (!hash) throw missing("not loaded");
    const Content* content = ContentOf(consumed->second);
    if (!content) throw missing(Format("hash {0} payload not found", *hash));
    return *content;
}

/// Null once released, and when the deserialiser failed.
const Content* ContentManager::ContentOf(const Consumed& consumed) const {
    if (!consumed.Hash) return nullptr;
    // Pooled is set only when there is a pool, so the pointer needs no test here.
    return consumed.Pooled ? _pool->TryGet(*consumed.Hash) : _contents.Find(*consumed.Hash);
}

const ContentDefinition& ContentManager::DefinitionOf(const std::string& type) const {
    const ContentDefinition* definition = _definitions.Find(type);
    if (!definition) throw InvalidOperationException(NotFound(type));
    return *definition;
}

std::optional<int64_t> ContentManager::HashOf(std::string_view path) const {
    const auto consumed = _paths.find(path);
    return consumed == _paths.end() ? std::nullopt : consumed->second.Hash;
}

}  // namespace Lumo::Sdk
