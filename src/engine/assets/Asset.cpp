/*
 * Registers the loader that keeps the contents of text and byte files as they are read, and
 * describes the asset types to the type system, with Asset and DataAsset as abstract bases.
 */
#include "engine/assets/Asset.h"

#include "core/types/Describe.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Template.h"

namespace Engine {
namespace {

const AssetLoader<TextAsset> s_texts{{".txt", ".json", ".po", ".csv", ".bytes"}, [](const AssetFile& file) {
                                         const auto asset = New<TextAsset>();
                                         asset->Text = file.Read();
                                         return asset;
                                     }};

}  // namespace

DESCRIBE(Asset) {
    type.Base<Object>().Abstract();
}

DESCRIBE(DataAsset) {
    type.Base<Asset>().Abstract();
}

DESCRIBE(TextAsset) {
    type.Base<Asset>();
}

DESCRIBE(Template) {
    type.Base<Asset>();
}

// The root is made here, so a template has one from the start.
Template::Template(std::string rootName) {
    _store.CreateRoot(std::move(rootName));
}

}  // namespace Engine
