#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetSource;

/// One file of a mounted source.
struct AssetFile {
    const AssetSource* Source = nullptr;
    /// With its extension.
    std::string Path;

    /// The path without the extension: the name that finds this very file in its source.
    std::string Name() const;
    /// Without folder and extension.
    std::string Stem() const;
    /// With its dot.
    std::string Extension() const;
    /// How to name it in a message.
    std::string Origin() const;
    std::string Read() const;
    /// The file of the same name with another extension, for settings that go with it.
    std::optional<AssetFile> Beside(std::string_view extension) const;
};

namespace Detail {
void AddAssetLoader(const std::type_info& type, std::initializer_list<std::string_view> extensions,
                    std::function<Shared<Asset>(const AssetFile&)> load);
void AddAssetProvider(const std::type_info& type, std::function<Shared<Asset>(std::string_view name)> provide);
}  // namespace Detail

/// Declared at namespace scope, it says how files with those extensions become a T. A loader throws for a bad file.
///
///     const AssetLoader<Texture> textures{{".png", ".jpg"}, [](const AssetFile& file) { return Decode(file.Read());
///     }};
template <class T>
struct AssetLoader {
    template <class Load>
    AssetLoader(std::initializer_list<std::string_view> extensions, Load load) {
        Detail::AddAssetLoader(typeid(T), extensions,
                               [load](const AssetFile& file) -> Shared<Asset> { return load(file); });
    }
};

/// The same for assets that have no file. It is asked when no file fits a name, and gives nothing for a name it does
/// not know.
template <class T>
struct AssetProvider {
    explicit AssetProvider(Shared<T> (*provide)(std::string_view name)) {
        Detail::AddAssetProvider(typeid(T), provide);
    }
};

}  // namespace Engine
