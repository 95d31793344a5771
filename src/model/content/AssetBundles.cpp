/*
 * Lists the fields by which bundle manifests and single bundles are described to the type system.
 */
#include "model/content/AssetBundles.h"

#include "core/types/Describe.h"

namespace Velmora::Model::Content {

DESCRIBE(AssetBundleCollection) {
    type.FIELDS(Platform, CollectionUrl);
}

DESCRIBE(AssetBundle) {
    type.FIELDS(Platform, Name, AssetBundleUrl);
}

}  // namespace Velmora::Model::Content
