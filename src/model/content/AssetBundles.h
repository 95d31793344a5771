#pragma once

#include "core/Core.h"

// Where the downloadable assets are. Each kind is delivered as a `List<Shared<...>>`, with addresses relative to the
// content network.

namespace Velmora::Model::Content {

/// The bundle manifest of one platform.
struct AssetBundleCollection {
    OptionalText Platform;
    OptionalText CollectionUrl;

    static void Describe(TypeBuilder<AssetBundleCollection>& type);
};

struct AssetBundle {
    OptionalText Platform;
    /// As the manifest lists it.
    OptionalText Name;
    OptionalText AssetBundleUrl;

    static void Describe(TypeBuilder<AssetBundle>& type);
};

}  // namespace Velmora::Model::Content
