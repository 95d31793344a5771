#pragma once

#include "model/content/ContentTable.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

/// A draw on offer at the gacha screen.
struct Gacha : IKepItem {
    OptionalText BoxId;
    int32_t ShowOrder = 0;    // not read
    int32_t SpecialRule = 0;  // not read
    int32_t ItemAmount = 0;   // not read
    int32_t Rarity1Odds = 0;  // not read
    int32_t Rarity2Odds = 0;  // not read
    int32_t Rarity3Odds = 0;  // not read
    int32_t Rarity4Odds = 0;  // not read
    int32_t Rarity5Odds = 0;  // not read
    enum CurrencyType CurrencyType = CurrencyType::None;
    int32_t CurrencyAmount = 0;
    int32_t RefreshTime = 0;  // seconds until a free draw; 0 for never

    static void Describe(TypeBuilder<Gacha>& type);
};
using GachaList = ContentTable<Gacha>;

/// One possible outcome of a reward box. A box is all the rows with one `BoxId`.
struct GachaBox : IKepItem {
    OptionalText BoxId;
    bool SpecificItem = false;  // give ItemId itself, not a random match
    OptionalText ItemId;        // also a currency by name, or a nested box
    enum ItemType ItemType = ItemType::None;
    OptionalText ItemRarity;  // required for every kind of item
    int32_t Weight = 0;       // 0 is always given
    int32_t MaxPulls = 0;     // 0 for no limit
    int32_t AmountMin = 0;
    int32_t AmountMax = 0;
    OptionalText ItemTagInclude;
    OptionalText ItemTagExclude;  // hides the include list unless empty
    OptionalText AlignmentInclude;
    OptionalText AlignmentExclude;  // hides the include list unless empty

    List<int32_t> GetItemRarity() const { return Integers(ItemRarity); }
    List<std::string> GetItemTagInclude() const { return Texts(ItemTagInclude); }
    List<std::string> GetItemTagExclude() const { return Texts(ItemTagExclude); }
    List<std::string> GetAlignmentInclude() const { return Texts(AlignmentInclude); }
    List<std::string> GetAlignmentExclude() const { return Texts(AlignmentExclude); }

    static void Describe(TypeBuilder<GachaBox>& type);
};
using GachaBoxList = ContentTable<GachaBox>;

}  // namespace Velmora::Model
