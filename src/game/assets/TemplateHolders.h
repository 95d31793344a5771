#pragma once

#include "engine/scene/Component.h"
#include "runtime/AssetHolder.h"

// Lists of templates that ship with the program.

namespace Velmora {

/// The shop's item templates, by the names that the tables use.
class GachaAssetHolder final : public Kestrix::Sdk::Core::AssetHolder<GachaAssetHolder> {
public:
    static void Describe(TypeBuilder<GachaAssetHolder>& type);

    /// Parallel lists.
    List<std::string> ShopTemplateNames;
    List<Handle<Engine::SceneObject>> ShopTemplates;

    /// Throws for an unknown name, and when the lists differ in length.
    Handle<Engine::SceneObject> GetTemplateByName(const std::string& name) const;
    Handle<Engine::SceneObject> operator[](const std::string& key) const { return GetTemplateByName(key); }
    Handle<Engine::SceneObject> operator[](int key) const { return ShopTemplates[key]; }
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
