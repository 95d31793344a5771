#pragma once

#include "engine/scene/Component.h"
#include "runtime/AssetHolder.h"

// Lists of templates that ship with the program.

namespace Velmora {

/// Templates by the names that the shop's tables use.
struct NamedTemplates {
    /// Parallel lists.
    List<std::string> ShopTemplateNames;
    List<Handle<Engine::SceneObject>> ShopTemplates;

    /// Throws for an unknown name, and when the lists differ in length.
    Handle<Engine::SceneObject> GetTemplateByName(const std::string& name) const;
    Handle<Engine::SceneObject> operator[](const std::string& key) const { return GetTemplateByName(key); }
    Handle<Engine::SceneObject> operator[](int key) const { return ShopTemplates[key]; }
};

class ShopAssetHolder final : public Kestrix::Sdk::Core::AssetHolder<ShopAssetHolder>, public NamedTemplates {
public:
    static void Describe(TypeBuilder<ShopAssetHolder>& type);
};

class GachaAssetHolder final : public Kestrix::Sdk::Core::AssetHolder<GachaAssetHolder>, public NamedTemplates {
public:
    static void Describe(TypeBuilder<GachaAssetHolder>& type);
};

class SpecialEvidenceHolder final : public Kestrix::Sdk::Core::AssetHolder<SpecialEvidenceHolder> {
public:
    static void Describe(TypeBuilder<SpecialEvidenceHolder>& type);

    /// The roots of the items' templates.
    List<Handle<Engine::SceneObject>> Items;

    /// By the name of its object; empty when there is none.
    Handle<Engine::SceneObject> GetItemById(const std::string& id) const;
};

}  // namespace Velmora
