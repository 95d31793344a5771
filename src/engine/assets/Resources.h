#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class AsyncOperation;
}

/// Assets by name. A name is a file's path without its extension, or any tail of that path which fits only one file of
/// the kind asked for: "ui/icons/Coin", "icons/Coin" and "Coin" are the same sprite. Sources are searched in the order
/// they were mounted, the data folder first. A leading "/" asks for the whole path. An asset is loaded once and then
/// shared. Main thread only.
namespace Engine::Resources {

/// Empty when there is no such file, or it does not hold that type. Throws when the file is bad or the name fits
/// several. With a source, only that source is searched.
Shared<Asset> Load(const std::type_info& type, std::string_view name, const AssetSource* source = nullptr);
/// The same, but a missing asset is an error too.
Shared<Asset> Require(const std::type_info& type, std::string_view name, const AssetSource* source = nullptr);

template <class T>
Shared<T> Load(std::string_view name, const AssetSource* source = nullptr) {
    return Load(typeid(T), name, source).As<T>();
}

template <class T>
Shared<T> Require(std::string_view name, const AssetSource* source = nullptr) {
    return Require(typeid(T), name, source).Cast<T>();
}

/// The root of a template, or that component of its root; empty when there is none.
Handle<SceneObject> LoadTemplate(std::string_view name, const AssetSource* source = nullptr);

template <class T>
Handle<T> LoadTemplate(std::string_view name, const AssetSource* source = nullptr) {
    const Handle<SceneObject> root = LoadTemplate(name, source);
    return root ? root->GetComponent<T>() : Handle<T>();
}

/// As whatever it is; empty for a kind of file that has no loader.
Shared<Asset> Load(const AssetFile& file);
/// Every file of the source that can be loaded as that type; `Asset` takes each as whatever it is.
std::vector<Shared<Asset>> LoadAll(const std::type_info& type, const AssetSource& source);

/// What is in memory now, oldest first.
std::vector<Shared<Asset>> Loaded();

template <class T>
std::vector<Shared<T>> Loaded() {
    std::vector<Shared<T>> found;
    for (const Shared<Asset>& asset : Loaded()) {
        if (Shared<T> match = asset.As<T>()) found.push_back(match);
    }
    return found;
}

/// Finds a file without loading it; the extension has its dot.
std::optional<AssetFile> FindFile(std::string_view name, std::string_view extension,
                                  const AssetSource* source = nullptr);
/// Every file with that extension (with any, for an empty one), source by source, sorted by path.
std::vector<AssetFile> Files(std::string_view extension, const AssetSource* source = nullptr);

/// Makes the source's assets and scenes loadable by name.
void Mount(Shared<AssetSource> source);
/// Assets already handed out stay usable either way; `destroyTemplates` empties the handles into its templates.
void Unmount(const AssetSource& source, bool destroyTemplates);
/// The data folder; null when the Host has none.
const AssetSource* BuiltIn();
void MountBuiltIn(Shared<AssetSource> source);

/// Frees, in the next frame, the assets that nothing uses. Templates stay: handles to them do not count as uses.
Shared<AsyncOperation> ReleaseUnused();

}  // namespace Engine::Resources
