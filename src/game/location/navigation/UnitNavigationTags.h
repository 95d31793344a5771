#pragma once

#include "core/Core.h"
#include "engine/assets/Asset.h"

namespace Velmora {

/// The names of the navigation tags; tag i is bit i of every tag mask.
class UnitNavigationTagNames final : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<UnitNavigationTagNames>& type);

    static constexpr int32_t TagsCount = 31;
    static constexpr int32_t None = 0;
    static constexpr int32_t All = 0x7FFFFFFF;
    static constexpr int32_t DefaultTags = 1;

    /// The resource "UnitNavigationTags".
    static Shared<UnitNavigationTagNames> Instance();

    List<std::string> Tags;

    /// -1 for an unknown name, whose mask is empty.
    int32_t FindTag(std::string_view tagName) const { return Tags.IndexOf(tagName); }
    int32_t TagToMask(std::string_view tag) const;
    int32_t TagsListToMask(const List<std::string>& tags) const;
    List<std::string> MaskToTagsList(int32_t mask) const;
};

/// Tag masks by name. A mask is a plain number.
namespace UnitNavigationTags {

int32_t GetMask(const List<std::string>& tagNames);
int32_t NameToNavigationTag(std::string_view name);

}  // namespace UnitNavigationTags
}  // namespace Velmora
