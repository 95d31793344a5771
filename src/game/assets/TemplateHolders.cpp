/*
 * Describes the holders of shop, gacha and special evidence templates and looks templates up by
 * name. Shop and gacha share one lookup over parallel lists, while evidence items are found by the
 * name of the object itself.
 */
#include "game/assets/TemplateHolders.h"

#include "core/types/Describe.h"

namespace Velmora {

using Engine::SceneObject;

DESCRIBE(ShopAssetHolder) {
    type.Base<AssetHolder>().FIELDS(ShopTemplateNames, ShopTemplates);
}

DESCRIBE(GachaAssetHolder) {
    type.Base<AssetHolder>().FIELDS(ShopTemplateNames, ShopTemplates);
}

Handle<SceneObject> NamedTemplates::GetTemplateByName(const std::string& name) const {
    // A position found in one list is used in the other, so unequal lengths are refused before any
    // lookup.
    if (ShopTemplates.Count() != ShopTemplateNames.Count()) {
        throw InvalidOperationException(Format("The shop template names are out of sync: {0} templates, {1} names",
                                               ShopTemplates.Count(), ShopTemplateNames.Count()));
    }
    const int position = ShopTemplateNames.IndexOf(name);
    if (position < 0) throw KeyNotFoundException("Shop template '" + name + "' not found");
    return ShopTemplates[position];
}

DESCRIBE(SpecialEvidenceHolder) {
    type.Base<AssetHolder>().FIELDS(Items);
}

Handle<SceneObject> SpecialEvidenceHolder::GetItemById(const std::string& id) const {
    return Items.Find([&](const Handle<SceneObject>& item) { return item->Name() == id; });
}

}  // namespace Velmora
