#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/io/Bytes.h"
#include "core/types/Enums.h"
#include "service/content/IContentManager.h"

namespace Lumo::Sdk {

/// Whether the service also loads the content into its copy of the session.
enum class ContentLoad : int32_t { Client = 0, Server = 1 };
ENUM_NAMES(ContentLoad, Client, Server);

struct ContentDependency {
    std::string DefinitionType;
    std::string Path;
};

/// One kind of content, and how its bytes become an object.
struct ContentDefinition {
    using Deserializer = std::function<Content(ByteView, IContentManager&)>;

    std::string Type;
    ContentLoad Load = ContentLoad::Client;
    /// By default the content is its Bytes.
    Deserializer Deserialize = [](ByteView data, IContentManager&) {
        return Content(New<Bytes>(data.begin(), data.end()));
    };
    /// Whether the object may live in a pool that several sessions share.
    bool Shareable = false;
    /// What must be consumed before this.
    std::vector<ContentDependency> Dependencies = {};

    ContentDependency CreateDependency(std::string path) const { return {Type, std::move(path)}; }
};

}  // namespace Lumo::Sdk
