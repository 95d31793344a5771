/*
 * Checks the character side of the content: characters, growth curves, skills, combat values,
 * memories, prices and reward boxes. CheckCollection drives it, running the growth and memory
 * checks once for each rarity and the others once. Most findings go through Expect, which blames a
 * row, or ExpectRow, which blames a table that lacks a needed row. The largest character and skill
 * numbers found on the way are passed on to the check of the stat limits. The code follows
 * references between tables without testing them again, so it has to run after CheckReferences has
 * found nothing.
 */
#include <set>

#include "core/text/Strings.h"
#include "model/character/effects/SkillExpression.h"
#include "model/character/effects/StatusEffect.h"
#include "model/content/CharacterTables.h"
#include "model/content/CombatTables.h"
#include "model/content/Config.h"
#include "model/content/MemoryTables.h"
#include "model/content/ProgressionTables.h"
#include "model/content/SkillTables.h"
#include "model/economy/BoxCandidates.h"
#include "tables/check/Inspection.h"

using namespace Velmora::Model;

namespace Tables {
namespace {

constexpr int c_rarities[] = {1, 2, 3, 4, 5};
constexpr int c_alignments[] = {1, 2, 3};
// Indexed by the alignment number itself, so the empty entry fills the unused place 0. A new
// alignment needs an entry here as well as in c_alignments.
constexpr const char* c_alignmentNames[] = {"", "Enforcer", "Elite", "Underground"};

/// Returns the largest number.
template <class Row>
int32_t CheckNumbers(Inspection& inspection, auto digitsOf) {
    // Starting with 0 does two things: an id with number 0 is turned down like a duplicate, and
    // rbegin has an element to point at even when the table is empty.
    std::set<int32_t> numbers{0};
    for (const auto& row : inspection.All<Row>()) {
        // Ids under four characters are replaced by an empty text before digitsOf sees them,
        // because the skills' size() - 4 would wrap around on a shorter id.
        const Optional<int32_t> number = Strings::TryParseInt(row->Id.size() < 4 ? "" : digitsOf(row->Id));
        // The insert runs only when a number was parsed, and its second is false when an earlier
        // row already took that number. Of two rows numbered 12, the later one is reported.
        inspection.Expect(number && numbers.insert(*number).second, *row, "the id needs four digits of its own");
    }
    return *numbers.rbegin();
}

// Gives 0 when there are no characters or no value is above 0.
int32_t LargestOf(const Inspection& inspection, auto valueOf) {
    int32_t largest = 0;
    for (const auto& row : inspection.All<Characters>()) largest = std::max(largest, valueOf(*row));
    return largest;
}

/// The limits apply to the stats that carry a unit's ids and place too, and would silently change them.
void CheckStatsThatName(Inspection& inspection, int32_t largestCharacter, int32_t largestSkill) {
    const std::pair<StatName, int32_t> largest[] = {
        {StatName::CharacterId, largestCharacter},
        {StatName::LastSkillId, largestSkill},
        {StatName::CharacterClass, LargestOf(inspection, [](const Characters& row) { return row.ClassId; })},
        {StatName::CharacterType, LargestOf(inspection, [](const Characters& row) { return row.TypeId; })},
        {StatName::TeamIndex, 1},
        {StatName::Role, static_cast<int32_t>(CharacterRole::Leader)},
    };
    for (const auto& [stat, value] : largest) {
        if (const auto row = inspection.All<StatLimits>().Find(std::string(EnumName(stat)))) {
            // If the largest character number is 120, the CharacterId row needs a MinValue of 0 or
            // less and a MaxValue of 120 or more. A stat without a limits row is passed over here.
            inspection.Expect(row->MinValue <= 0 && row->MaxValue >= value, *row, "{0} must have room for 0 to {1}",
                              stat, value);
        }
    }
}

/// Returns the largest character number.
int32_t CheckCharacters(Inspection& inspection) {
    // The number of a character is the first four characters of its id, so "0012_Name" counts as
    // 12. For skills, CheckSkills takes the last four.
    const int32_t largest = CheckNumbers<Characters>(inspection, [](const std::string& id) { return id.substr(0, 4); });
    for (const auto& row : inspection.All<Characters>()) {
        inspection.Expect(row->ClassId >= 1 && row->ClassId <= 3, *row, "ClassId must be 1 to 3");
        inspection.Expect(row->GetSkills().Count() <= 4, *row, "the screens show four skills at most");
        inspection.Expect(row->GetLeaderSkills().Count() <= row->GetSkills().Count(), *row, "too many leader skills");
        inspection.Expect(row->Health > 0 && row->Speed > 0, *row, "needs Health and Speed");
    }
    const List<std::string> players = GetConfig(inspection.Content).GetPlayerCharacters();
    for (const int alignment : c_alignments) {
        // An opponent must be neither a clone nor one of the configured player characters, so a
        // table with only those for an alignment is reported.
        inspection.ExpectRow<Characters>(
            [&](const auto& row) { return row.ClassId == alignment && !row.Clone && !players.Contains(row.Id); },
            "for an opponent of alignment {0}", alignment);
        for (const int target : c_alignments) {
            // Wants all nine ordered pairs, an alignment against itself included.
            inspection.ExpectRow<CharacterAlignment>(
                [&](const auto& row) { return row.UserId == alignment && row.TargetId == target; },
                "for {0} against {1}", alignment, target);
        }
    }
    const int32_t classes = inspection.All<CharacterClass>().Count();
    if (classes < 3) inspection.Report("CharacterClass", "needs a row for each alignment");
    for (const auto& row : inspection.All<Characters>()) {
        // TypeId is held against the number of rows, not against their ids, so with three classes
        // the values 1 to 3 pass.
        inspection.Expect(row->TypeId >= 1 && row->TypeId <= classes, *row, "TypeId must be a row of CharacterClass");
    }
    return largest;
}

void CheckGrowth(Inspection& inspection, int rarity) {
    // Where picks out one rarity in table order, and the loop below relies on that order when it
    // counts the levels.
    const auto curve = inspection.All<CharacterCurve>().Where([&](const auto& row) { return row->Rarity == rarity; });
    if (curve.empty()) inspection.Report("CharacterCurve", Format("needs rows for rarity {0}", rarity));
    for (int level = 1; const auto& row : curve) {
        inspection.Expect(row->Level == level, *row, "the levels of rarity {0} must count from 1", rarity);
        // The last row of a rarity marks the end of its curve with a negative number. XPReq of 50,
        // 80, -1 passes for three levels, while 50, -1, 80 is reported on the second and the
        // third.
        inspection.Expect(level == curve.Count() ? row->XPReq < 0 : row->XPReq > 0, *row,
                          "XPReq must be positive, and negative on the last level");
        // The message does not name the rarity, so a level missing from BattleXP is reported once
        // even if several curves reach it.
        inspection.ExpectRow<BattleXP>([&](const auto& xp) { return xp.EnemyLevel == level; }, "for level {0}", level);
        ++level;
    }
    for (const int alignment : c_alignments) {
        inspection.ExpectRow<EvolutionAmounts>(
            [&](const auto& row) { return row.CharacterRarity == rarity && row.AlignmentId == alignment; },
            "for rarity {0} and alignment {1}", rarity, alignment);
        // For alignment 2 and rarity 3 this asks for a row of the box
        // "GachaBox_CharacterScrapEliteRarity3".
        const std::string box = Format("GachaBox_CharacterScrap{0}Rarity{1}", c_alignmentNames[alignment], rarity);
        inspection.ExpectRow<GachaBox>([&](const auto& row) { return row.BoxId == box; }, "for {0}", box);
    }
}

void CheckMaterials(Inspection& inspection) {
    for (const auto& row : inspection.All<EvolutionAmounts>()) {
        inspection.Expect(!row->MaterialAlignment1 && !row->MaterialAlignment2 && !row->MaterialAlignment3 &&
                              !row->MaterialAlignment4,
                          *row, "a material from a box has alignment 0");
    }
}

void CheckPlayerLevels(Inspection& inspection) {
    const auto& levels = inspection.All<PlayerXP>();
    for (int i = 0; i < levels.Count(); ++i) {
        const PlayerXP& row = *levels[i];
        // Both the level and the id follow from the position in the table: the first row must be
        // level 1 with the id "PlayerLevel_01".
        inspection.Expect(row.Level == i + 1 && row.Id == Format("PlayerLevel_{0:D2}", i + 1), row,
                          "expected level {0}", i + 1);
        // Each row is held against the one before it, and the first against 1. Equal neighbours
        // are allowed, so 100, 100, 250, -1 passes.
        const int32_t least = i == 0 ? 1 : levels[i - 1]->XPRequired;
        inspection.Expect(i + 1 == levels.Count() ? row.XPRequired == -1 : row.XPRequired >= least, row,
                          "XPRequired must never fall, and end with -1");
    }
}

/// Returns the largest skill number.
int32_t CheckSkills(Inspection& inspection) {
    const int32_t largest =
        CheckNumbers<Skills>(inspection, [](const std::string& id) { return id.substr(id.size() - 4); });
    inspection.ExpectRow<Skills>([](const auto& row) { return row.Id == "Attack_Punch_0001"; }, "Attack_Punch_0001");

    const auto& expressions = inspection.All<SkillExpressions>();
    // An operand's value counts as an id only when its target is Expression; with other targets it
    // is not looked up. The float is turned into text to match the string ids of the table.
    const auto isMissing = [&](int32_t kind, float id) {
        return SkillExpression::OpTarget{kind} == SkillExpression::OpTarget::Expression &&
               !expressions.Find(ToText(id));
    };
    for (const auto& row : expressions) {
        inspection.Expect(Strings::TryParseInt(row->Id).value_or(0) > 0, *row, "the id must be a number above 0");
        inspection.Expect(!isMissing(row->LeftTarget, row->LeftValue) && !isMissing(row->RightTarget, row->RightValue),
                          *row, "an operand names no expression");
    }
    for (const auto& row : inspection.All<SkillEffects>()) {
        // Effects that change no stat have 0 here, and the two rules below do not concern them.
        if (row->StatName == 0) continue;
        inspection.Expect(row->Field != 0, *row, "a final value cannot be written");
        // A limit of 0 passes with any stacking mode; any other limit passes only with None.
        inspection.Expect(row->StackingLimit == 0 ||
                              StatusEffect::StackingModes{row->StackingMode} == StatusEffect::StackingModes::None,
                          *row, "replacing a stat change cancels it: use StackingMode=None");
    }
    return largest;
}

void CheckCombat(Inspection& inspection) {
    for (const StatName stat : EnumValues<StatName>()) {
        // Relies on the order of the enumeration: None and whatever is declared after HealOverTime
        // need no limits. A new stat placed before HealOverTime needs a row in StatLimits.
        if (stat == StatName::None || stat > StatName::HealOverTime) continue;
        inspection.ExpectRow<StatLimits>(
            [&](const auto& row) { return row.Id == EnumName(stat) && row.MinValue < row.MaxValue; },
            "with room for {0}", stat);
    }
    inspection.ExpectRow<AIValues>([](const auto& row) { return row.Id == "AI_HVT"; }, "AI_HVT");
    for (const auto& row : inspection.All<AIValues>()) {
        inspection.Expect(row->GetSelection()[0] > 0, *row, "the best option needs a weight");
        inspection.Expect(!row->DamageAxis.empty() && !row->HealingAxis.empty() && !row->EnergySavingAxis.empty(), *row,
                          "needs the damage, healing and energy axes");
    }
}

void CheckMemories(Inspection& inspection, int rarity) {
    const int32_t lastLevel = GetConfig(inspection.Content).MaxMemoryLevel;
    for (int level = 1; level <= lastLevel; ++level) {
        const auto matches = [&](const auto& row) { return row.Rarity == rarity && row.Level == level; };
        constexpr const char* wanted = "for rarity {0}, level {1}";
        // The last level cannot be upgraded further, so it needs no upgrade row. With
        // MaxMemoryLevel 3, upgrades are wanted for levels 1 and 2, but removal costs and power
        // for 1 to 3.
        if (level < lastLevel) inspection.ExpectRow<MemoryUpgrade>(matches, wanted, rarity, level);
        inspection.ExpectRow<MemoryRemovalCosts>(matches, wanted, rarity, level);
        inspection.ExpectRow<MemoriesPowerCurve>(matches, wanted, rarity, level);
    }
    for (const auto& bonus : inspection.All<MemoryStatBonuses>()) {
        // Only ordinary bonuses need a curve; set bonuses are skipped.
        if (bonus->SetBonus) continue;
        inspection.ExpectRow<MemoryCurvesNew>(
            [&](const auto& row) { return row.CurveNumber == bonus->MemoryUpgradeCurve && row.Rarity == rarity; },
            "for curve {0}, rarity {1}", bonus->MemoryUpgradeCurve, rarity);
    }
}

void CheckMemorySets(Inspection& inspection) {
    for (const auto& tag : inspection.All<MemoryTags>()) {
        // The result of Get is used without a test, which relies on the references having been
        // checked before.
        inspection.Expect(inspection.All<MemoryStatBonuses>().Get(tag->SetBonusSkill)->SetBonus, *tag,
                          "'{0}' is no set bonus", tag->SetBonusSkill);
        inspection.Expect(tag->AmountRequiredForBonus > 0, *tag, "a set needs a size");
    }
}

/// These are paid without a time, which a currency that recharges cannot be.
void CheckPrices(Inspection& inspection) {
    const auto check = [&](const IKepItem& row, CurrencyType type) {
        // Compares by the order of the enumeration: the currencies declared before Gas pass, Gas
        // and those after it do not.
        inspection.Expect(type < CurrencyType::Gas, row, "the price recharges");
    };
    for (const auto& row : inspection.All<Gacha>()) check(*row, row->CurrencyType);
    for (const auto& row : inspection.All<MemoryUpgrade>()) check(*row, row->CostCurrencyType);
    for (const auto& row : inspection.All<MemoryRemovalCosts>()) check(*row, row->CurrencyType);
    for (const auto& row : inspection.All<Config>()) check(*row, row->TimedMissionRushCostType);
}

bool CanGive(const TableSet& content, const GachaBox& row, int32_t rarity) {
    // A row for one specific item needs that item in the table, whatever the rarity. Otherwise at
    // least one candidate must match the row and the rarity.
    const auto gives = [&](const auto& table, const List<std::string>& matches) {
        return row.SpecificItem ? bool(table.Find(row.ItemId)) : !matches.empty();
    };
    switch (row.ItemType) {
        case ItemType::Character:
            return gives(content.Table<CharactersList>(),
                         GetMatchingCharacters(content, row, rarity, GetConfig(content).GetPlayerCharacters()));
        case ItemType::XpItem: return gives(content.Table<XpItemsList>(), GetMatchingXpItems(content, row, rarity));
        case ItemType::Memory: return gives(content.Table<MemoriesList>(), GetMatchingMemories(content, row, rarity));
        // A random material would read a table that is not loaded when a player is created.
        case ItemType::EvolutionMaterial: return gives(content.Table<EvolutionMaterialsList>(), {});
        case ItemType::Currency: return TryParseEnum<CurrencyType>(row.ItemId).has_value();
        case ItemType::GachaBox:
            // Boxes are looked up by BoxId, not by row id, since several rows can make up one box.
            return content.Table<GachaBoxList>().Any([&](const auto& inner) { return inner->BoxId == row.ItemId; });
        default: return row.ItemType != ItemType::SoftSubscription;
    }
}

void CheckBoxes(Inspection& inspection) {
    for (const auto& row : inspection.All<GachaBox>()) {
        for (const int32_t rarity : row->GetItemRarity()) {
            // The range is tested first, so CanGive is asked only about rarities 1 to 5. A row
            // that lists 2 and 4 must be able to give something for both.
            inspection.Expect(rarity >= 1 && rarity <= 5 && CanGive(inspection.Content, *row, rarity), *row,
                              "there is no such {0} of rarity {1}", row->ItemType, rarity);
        }
    }
}

}  // namespace

void CheckCollection(Inspection& inspection) {
    const int32_t largestCharacter = CheckCharacters(inspection);
    for (const int rarity : c_rarities) {
        CheckGrowth(inspection, rarity);
        CheckMemories(inspection, rarity);
    }
    CheckMaterials(inspection);
    CheckMemorySets(inspection);
    CheckPlayerLevels(inspection);
    // CheckSkills runs here as an argument, so its findings come before those about the stat
    // limits, which need the number it returns.
    CheckStatsThatName(inspection, largestCharacter, CheckSkills(inspection));
    CheckCombat(inspection);
    CheckPrices(inspection);
    CheckBoxes(inspection);
}

}  // namespace Tables
