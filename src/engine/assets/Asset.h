#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Core.h"

namespace Engine {

/// Something loaded from a file by name and shared by its users. A described field of type `Shared<SomeAsset>` is set
/// in a scene file by that name.
class Asset : public Object {
public:
    static void Describe(TypeBuilder<Asset>& type);

    /// The file's name without folder and extension, unless its loader gave it another.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// What else the file holds, such as the clips of a model. Each can be loaded as "file#name".
    virtual std::vector<Shared<Asset>> SubAssets() const { return {}; }

private:
    std::string _name;
};

/// Authored settings: a subclass with described fields, stored in an ".asset" file.
class DataAsset : public Asset {
public:
    static void Describe(TypeBuilder<DataAsset>& type);

    /// Called once every field has been read.
    virtual void OnLoaded() {}
};

/// The contents of a ".txt", ".json", ".po", ".csv" or ".bytes" file.
class TextAsset final : public Asset {
public:
    static void Describe(TypeBuilder<TextAsset>& type);

    std::string Text;
};

}  // namespace Engine
