// The texts that are put together from the content tables.

#include "core/text/Strings.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/character/stats/StatList.h"
#include "model/content/GachaTables.h"
#include "model/content/SkillTables.h"
#include "model/economy/BoxCandidates.h"
#include "model/economy/CashierModel.h"
#include "model/shop/ShopConfig.h"
#include "model/shop/ShopModel.h"
#include "model/social/Chat.h"

namespace Velmora::UX {
namespace {

using namespace Velmora::Model;

// Takes a share, not a percentage: 0.25 becomes "25%".
std::string Percent(float share) {
    return ToText(share * 100) + "%";
}

// Fills the placeholders of one effect, whose number is part of their names: for index 0 these are
// {c0}, {d0}, {v0}, {dp0}, {ph0} and {ap0}. A placeholder that the text lacks changes nothing.
std::string FillEffect(std::string text, int index, const SkillEffects& effect, float attackStat) {
    const auto fill = [&](std::string_view name, const std::string& value) {
        // The braces are part of the search, so {d0} does not match inside {dp0}, nor {v1} inside
        // {v10}.
        text = Strings::Replace(text, "{" + std::string(name) + ToText(index) + "}", value);
    };
    // The sign is dropped, so an effect of -0.25 on a multiplier reads "25%"; the wording around
    // it has to say whether it raises or lowers.
    const float value = std::abs(effect.Value);
    fill("c", Percent(effect.ApplyChance));
    fill("d", ToText(effect.Duration));
    fill("v", StatField(effect.Field) == StatField::Multiplier ? Percent(value) : ToText(value));
    // Damage is a factor of the attack stat: 1.5 with an attack of 100 gives 150.
    fill("dp", ToText(RoundToInt(effect.DamagePhysical * attackStat)));
    fill("ph", Percent(std::abs(effect.ProportionalHeal)));
    fill("ap", Percent(std::abs(effect.ArmorPiercing)));
    return text;
}

std::string ItemName(ItemType type, const std::string& id) {
    switch (type) {
        case ItemType::Character: return Texts().GetCharacterName(id);
        case ItemType::XpItem: return Texts().GetXPItemName(id);
        case ItemType::Memory: return Texts().GetMemoryName(id);
        default: return Texts().GetText(id);
    }
}

// Gives the ids that the box can yield at one rarity. Only characters also take the cashier's list
// of discarded ones into account. The default stands for evolution materials, the one other type
// that `ListItems` is called with.
List<std::string> Candidates(const GachaBox& box, int32_t rarity) {
    const IContentManager& content = Game().Content();
    switch (box.ItemType) {
        case ItemType::Character:
            return GetMatchingCharacters(content, box, rarity,
                                         Game().VelmoraModel->Cashier->GetAdditionalDiscardedCharacters(content));
        case ItemType::XpItem: return GetMatchingXpItems(content, box, rarity);
        case ItemType::Memory: return GetMatchingMemories(content, box, rarity);
        default: return GetMatchingEvolutionMaterials(content, box, rarity);
    }
}

// One name per line. A box with a specific item gives that name alone; otherwise the candidates
// follow rarity by rarity, under a heading for each rarity unless they are characters.
std::string ListItems(const GachaBox& box) {
    if (box.SpecificItem) return ItemName(box.ItemType, box.ItemId) + "\n";

    std::string lines;
    for (const int32_t rarity : box.GetItemRarity()) {
        if (box.ItemType != ItemType::Character) lines += Texts().GetText(Format("LOC_RARITY_{0}", rarity)) + "\n";
        for (const std::string& id : Candidates(box, rarity)) lines += ItemName(box.ItemType, id) + "\n";
    }
    return lines;
}

}  // namespace

std::string Localization::GetSkillDescription(const std::string& id, float attackStat, const IContentManager& content) {
    // The attack stat belongs in the key because the damage in the text depends on it: one skill
    // at 100 and at 120 makes two entries.
    const std::string cacheKey = Format("{0}/{1}", id, double(attackStat));
    if (const std::string* cached = _cachedEntries.Find(cacheKey)) return *cached;

    // A skill that the tables lack has its texts as any missing text has, with no effects to fill in.
    const auto skill = content.Table<SkillsList>().Find(id);
    const List<std::string> effectIds = skill ? skill->GetEffects() : List<std::string>{};
    // Taken unformatted, so that placeholders such as {v0} are still there for `FillEffect`.
    std::string text = GetUnformattedText("LOC_CHARACTERS_SKILL_DESCRIPTION_" + id);
    // The index is the effect's position in the skill's list, so changing the order of the effects
    // also changes which placeholders they fill.
    for (int i = 0; i < effectIds.Count(); ++i) {
        text = FillEffect(std::move(text), i, *content.Table<SkillEffectsList>().Get(effectIds[i]), attackStat);
    }
    return _cachedEntries.Add(cacheKey, std::move(text));
}

std::string Localization::GetStatEntry(const StatListEntry& entry) const {
    // The number is written without its sign, which is put in front at the end: a multiplier of
    // 0.25 gives "+25%" and a plain value of -12 gives "-12", each followed by the stat's name.
    const FixedPoint magnitude = FixedPoint::Abs(entry.Value);
    const std::string number = entry.Field == StatField::Multiplier ? ToText((magnitude * 100).ToFloat(), "0") + "%"
                                                                    : ToText(magnitude.ToFloat(), "0");
    return Format("{0}{1} {2}", entry.Value > 0 ? "+" : "-", number, GetStatName(entry.Name));
}

std::string Localization::GetGachaBoxItemAmount(const GachaBox& box) const {
    // A range from 2 to 5 reads "2 - 5". When the minimum is not below the maximum, the maximum
    // stands alone.
    return box.AmountMin < box.AmountMax ? Format("{0} - {1}", box.AmountMin, box.AmountMax) : ToText(box.AmountMax);
}

// Any text that is not empty ends with a line break, which callers can build on. Characters, XP
// items, memories and evolution materials are listed by name without their amount; currencies,
// intel and player XP get the amount in front, as in "100 - 200" and the name. A type without a
// case gives an empty text.
std::string Localization::GetDescriptionOfGachaContent(const GachaBox& box) const {
    const auto amountOf = [&](const std::string& name) {
        return Format("{0} {1}\n", GetGachaBoxItemAmount(box), name);
    };
    switch (box.ItemType) {
        case ItemType::Character:
        case ItemType::XpItem:
        case ItemType::Memory:
        case ItemType::EvolutionMaterial: return ListItems(box);
        case ItemType::Currency: {
            const auto currency = TryParseEnumName<CurrencyType>(box.ItemId, LetterCase::Ignore);
            // A name that matches no currency throws here, and `GetDescriptionOfShopProduct` does
            // not catch it, so one such row ends the description of the whole product.
            if (!currency)
                throw ArgumentException(Format("The box {0} holds no currency named '{1}'", box.Id, box.ItemId));
            return amountOf(GetCurrencyName(*currency));
        }
        case ItemType::Intel: return amountOf(GetText("LOC_INTEL"));
        case ItemType::PlayerXp: return amountOf(GetText("LOC_PLAYER_XP"));
        case ItemType::SoftSubscription: return GetText("LOC_SOFT_SUBSCIRPTION_CONTENTS_TODO") + "\n";
        default: return {};
    }
}

std::string Localization::GetDescriptionOfShopProduct(const ShopItemModel& item) const {
    const IContentManager& content = Game().Content();
    const Shared<PurchaseStepV2> step = item.GetCurrentStep(content);
    // With no current step there is nothing to describe, and the text is empty.
    if (!step) return {};

    std::string lines;
    for (const std::string& boxId : step->Boxes()) {
        if (boxId.empty()) continue;
        // The keys of the chances are ids of box rows, and each must exist in the table. The extra
        // line break leaves a blank line between the rows.
        for (const std::string& rowId : CashierModel::GetChancesForGachaPull(boxId, content).Keys()) {
            lines += GetDescriptionOfGachaContent(*content.Table<GachaBoxList>().Get(rowId)) + "\n";
        }
    }
    return lines;
}

// Promotions and demotions need at least one entry in `items`, the rank, and `PlayerGotCharacter`
// needs two, the character and then the rarity. The list is not checked, so the caller must supply
// them. A type without a case gives an empty text.
std::string Localization::GetSystemMessage(SystemMessageType type, const std::string& senderName,
                                           const std::string& targetName, const List<std::string>& items) const {
    // The words in braces, misspelt or not, belong to the keys that the service delivers.
    const auto text = [&](std::string_view key, const auto&... more) {
        // The sender is the first argument of each message, and the others follow in the order of
        // the braces in the key: a promotion passes sender, target and rank.
        return GetText(Format("LOC_UI_SYSTEM_{0}", key), senderName, more...);
    };
    switch (type) {
        using enum SystemMessageType;
        case PlayerJoinedGuild: return text("PLAYERJOINEDGUILD{joiner}");
        case JoinInvitationCanceled: return text("JOININVITATIONCANCELED{canceler}{target}", targetName);
        case RequestToJoinCanceled: return text("REQUESTTOJOINCANCELED{canceler}");
        case GuildInfoWasEdited: return text("GUILDINFOWASEDITED{sender}");
        case PlayerInvitedToGuild: return text("PLAYERINVITEDTOGUILD{invitor}{targed}", targetName);
        case PlayerKickedFromTheGuild: return text("PLAYERKICKEDFROMTHEGUILD{kicker}{target}", targetName);
        case PlayerBannedFromTheGuild: return text("PLAYERBANNEDFROMTHEGUILD{banner}{target}", targetName);
        case PlayerLeftTheGuild: return text("PLAYERLEFTTHEGUILD{leaver}");
        case PlayerPromoted: return text("PLAYERPROMOTED{promoter}{target}{rank}", targetName, items[0]);
        case PlayerDemoted: return text("PLAYERDEMOTED{promoter}{target}{rank}", targetName, items[0]);
        case PlayerRejectedInvite: return text("PLAYERREJECTEDINVITE{rejector}");
        case RequestRejected: return text("REQUESTREJECTED{rejector}{target}", targetName);
        case PlayerGotCharacter: return text("PLAYERGOTCHARACTER{sender}{character}{rarity}", items[0], items[1]);
        case PlayerRequestedToJoin: return text("PLAYERREQUESTEDTOJOIN{sender}");
        case NewLeader: return text("NEWLEADER{sender}{target}", targetName);
        default: return {};
    }
}

}  // namespace Velmora::UX
