#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// A stored tree of objects to make copies of. It can be read like any other tree, but none of its components is ever
/// created.
class Template final : public Asset {
public:
    static void Describe(TypeBuilder<Template>& type);

    /// With an empty root, for a loader to build on.
    explicit Template(std::string rootName = {});

    SceneObject& Root() const { return *_store.Roots().front(); }

    /// What `SubAssets` gives.
    std::vector<Shared<Asset>> Parts;
    std::vector<Shared<Asset>> SubAssets() const override { return Parts; }

private:
    Scene _store{""};
};

}  // namespace Engine
