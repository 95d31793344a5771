/*
 * Translates navigation tag names into bit masks and back, by way of a names resource that is
 * loaded on first use and then kept per host.
 */
#include "game/location/navigation/UnitNavigationTags.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"

namespace Velmora {

DESCRIBE(UnitNavigationTagNames) {
    type.Base<Engine::DataAsset>().FIELDS(Tags);
}

Shared<UnitNavigationTagNames> UnitNavigationTagNames::Instance() {
    auto& instance = Engine::PerHost<Shared<UnitNavigationTagNames>>();
    if (!instance) instance = Engine::Resources::Load<UnitNavigationTagNames>("UnitNavigationTags");
    return instance;
}

int32_t UnitNavigationTagNames::TagToMask(std::string_view tag) const {
    const int32_t index = FindTag(tag);
    // The highest index let through is 30, so the shift stays within a positive int32_t. A name
    // past that gives None, as an unknown one does.
    return index >= 0 && index < TagsCount ? 1 << index : None;
}

int32_t UnitNavigationTagNames::TagsListToMask(const List<std::string>& tags) const {
    int32_t mask = None;
    // Unknown names add no bit; the others still count.
    for (const std::string& tag : tags) mask |= TagToMask(tag);
    return mask;
}

List<std::string> UnitNavigationTagNames::MaskToTagsList(int32_t mask) const {
    List<std::string> names;
    // The list of names may be shorter or longer than the number of bits. With three names, mask 5
    // gives the first and the third.
    for (int32_t bit = 0; bit < std::min(TagsCount, Tags.Count()); ++bit) {
        if ((mask >> bit & 1) != 0) names.Add(Tags[bit]);
    }
    return names;
}

int32_t UnitNavigationTags::GetMask(const List<std::string>& tagNames) {
    return UnitNavigationTagNames::Instance()->TagsListToMask(tagNames);
}

int32_t UnitNavigationTags::NameToNavigationTag(std::string_view name) {
    return UnitNavigationTagNames::Instance()->TagToMask(name);
}

}  // namespace Velmora
