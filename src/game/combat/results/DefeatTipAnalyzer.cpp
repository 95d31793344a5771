/*
 * Finds one piece of advice for a lost battle by testing causes in a fixed order and keeping the
 * first that holds. GetOnDefeatTip builds missing stats, asks GetBattleTip about the team's
 * makeup, moves and skills, and turns to GetGenericTip about levels and memories only when that
 * gives nothing. Tips travel as ids, an empty string meaning no match, and become text at the very
 * end. The thresholds and class values are fields of the component, and no call changes them.
 */
#include "game/combat/results/DefeatTipAnalyzer.h"

#include "core/types/Describe.h"
#include "game/ux/Localization.h"
#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/effects/ISkill.h"
#include "model/character/effects/SkillEffect.h"
#include "model/character/memories/MemoryModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/TurnAction.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora {
namespace {

using namespace Model;
using Characters = DefeatTipAnalyzer::Characters;
using Character = Shared<CharacterModel>;
using Lumo::Sdk::FixedPoint;

// Reads through `Stats` without a check, so every character in the list must have its stats built.
bool HasClass(const Characters& characters, FixedPoint value) {
    return characters.Any(
        [&](const Character& each) { return each->StatsModel->Stats->CharacterType.FinalValue() == value; });
}

bool HasSkill(const Character& character, const std::function<bool(const ISkill&)>& test) {
    // Entries without a skill are passed over, so the tests can take a reference.
    return character->StatsModel->Skills.Any([&](const SkillModel& each) { return each.Skill && test(*each.Skill); });
}

bool AnyoneHasSkill(const Characters& team, const std::function<bool(const ISkill&)>& test) {
    return team.Any([&](const Character& each) { return HasSkill(each, test); });
}

bool AppliesStatus(const ISkill& skill) {
    return skill.Effects().Any([](const SkillEffect& effect) { return !effect.ApplyStatusEffects.empty(); });
}

/// An effect without a limit on its targets says nothing about their number.
bool IsAreaAttack(const ISkill& skill) {
    const int32_t targets = skill.GetMaxTargetCount();
    return skill.HasAnyOfPrimaryTargets(PrimaryTargets::Enemy | PrimaryTargets::EnemyTeam) && targets >= 2 &&
           targets != INT32_MAX;
}

// Both halves must hold for the same skill, but the targets are those of the skill as a whole, not
// of the effect that carries the energy. A status that changes energy with another operator than
// Add does not count.
bool AddsEnergy(const ISkill& skill, PrimaryTargets to) {
    const auto addsEnergy = [](const StatusEffect& status) {
        const StatListEntry* energy = status.Stats.Find(StatName::Energy);
        return energy && energy->Op == StatOperator::Add;
    };
    return skill.HasPrimaryTargets(to) &&
           skill.Effects().Any([&](const SkillEffect& effect) { return effect.ApplyStatusEffects.Any(addsEnergy); });
}

// True when the player made at least one skill move and none of them applied a status. A battle
// without such moves gives false, so it brings no advice about them.
bool ShouldUseOtherThanBasicAbilities(const Characters& team, const List<TurnAction>& turnActions) {
    const auto moves = turnActions.Where(
        [](const TurnAction& action) { return action.Type == ActionType::UnitSkill && action.PlayerControlled; });
    return !moves.empty() && !moves.Any([&](const TurnAction& move) {
        // `UnitIndex` is used as a position in `team`, so the team must be passed in the order
        // that the actions were recorded with.
        const List<SkillModel>& own = team[move.UnitIndex]->StatsModel->Skills;
        // A skill granted in the battle lies beyond the character's own; one whose row is gone applies nothing.
        if (move.SkillIndex <= 0 || move.SkillIndex >= own.Count()) return false;
        // With three skills of its own, a character gets here for indices 1 and 2 only; index 0 is
        // taken as the basic one.
        const Shared<ISkill>& skill = own[move.SkillIndex].Skill;
        return skill && AppliesStatus(*skill);
    });
}

bool HasAffordableXPItem(const VelmoraModel& player, const IContentManager& content) {
    return player.XpItemInventoryDynamic->Inventory.Any([&](const Shared<XpItemModel>& item) {
        const auto row = content.Table<XpItemsList>().Find(item->GetId());
        // The price comes from the content table, so an item without a row there is passed over.
        // Being able to pay for one item is enough.
        return row && player.Cashier->CanAfford(CurrencyType::Cash, row->UpgradeCost, 0);
    });
}

}  // namespace

DESCRIBE(DefeatTipAnalyzer) {
    type.Base<Component>().FIELDS(_aoeRequiredEnemyThreshold, _highEnergyCostSkillThreshold, _dpsValue, _tankValue,
                                  _assassinValue, _casterValue, _supportValue);
}

std::string DefeatTipAnalyzer::GetOnDefeatTip(const VelmoraModel& player, const IContentManager& content,
                                              const Characters& playerTeam, int32_t enemyWaveMaxSize,
                                              const List<TurnAction>& turnActions) const {
    const Characters& roster = player.CharacterInventoryDynamic->Inventory;
    // The roster needs stats too, since the class tips compare it with the team. Stats that exist
    // are left as they are; missing ones are built on the shared characters themselves and remain
    // after this call.
    for (const Characters* group : {&playerTeam, &roster}) {
        for (const Character& character : *group) {
            if (!character->StatsModel->Stats) character->UpdateStats(content);
        }
    }
    std::string tip = GetBattleTip(playerTeam, roster, enemyWaveMaxSize, turnActions);
    if (tip.empty()) tip = GetGenericTip(player, content, playerTeam);
    return tip.empty() ? tip : Texts().GetDefeatTip(tip);
}

std::string DefeatTipAnalyzer::GetBattleTip(const Characters& playerTeam, const Characters& roster,
                                            int32_t enemyWaveMaxSize, const List<TurnAction>& turnActions) const {
    // What the team lacked comes before how it was played, so a class tip hides the three below.
    if (std::string tip = GetClassTip(playerTeam, roster); !tip.empty()) return tip;
    if (ShouldUseOtherThanBasicAbilities(playerTeam, turnActions)) return "USE_NON_BASIC_ABILITIES";
    if (ShouldUseAoEAbilities(playerTeam, enemyWaveMaxSize)) return "USE_AOE_ABILITIES";
    if (ShouldUseEnergyManipulation(playerTeam)) return "USE_ENERGY_ABILITIES";
    return {};
}

std::string DefeatTipAnalyzer::GetClassTip(const Characters& playerTeam, const Characters& roster) const {
    // A class is worth a tip only if the team had none of it and the roster has at least one, so
    // the player is not told to bring someone they do not own.
    const auto wasLeftBehind = [&](FixedPoint value) {
        return !HasClass(playerTeam, value) && HasClass(roster, value);
    };
    if (wasLeftBehind(_supportValue)) return "USE_SUPPORT";
    if (wasLeftBehind(_tankValue)) return "USE_TANK";
    // Either of these two classes fills the same place, so one of them in the team silences both
    // tips. With only a tank and a support in the team, and classes 1 and 3 in the roster, the
    // joint tip comes out.
    if (!HasClass(playerTeam, _dpsValue) && !HasClass(playerTeam, _assassinValue)) {
        if (wasLeftBehind(_dpsValue)) return wasLeftBehind(_assassinValue) ? "USE_DPS_OR_ASSASSIN" : "USE_DPS";
        if (wasLeftBehind(_assassinValue)) return "USE_ASSASSIN";
    }
    return wasLeftBehind(_casterValue) ? "USE_CASTER" : "";
}

bool DefeatTipAnalyzer::ShouldUseAoEAbilities(const Characters& playerTeam, int32_t enemyWaveMaxSize) const {
    // At the default threshold of 3, a largest wave of 2 never leads to this tip.
    return enemyWaveMaxSize >= _aoeRequiredEnemyThreshold && !AnyoneHasSkill(playerTeam, IsAreaAttack);
}

// Holds when nobody refills the whole team and at least one member has neither a cheap skill nor
// one that gives energy to its user. At the default threshold of 2, a skill costing 0 or 1 is
// cheap, so a member whose skills cost 2 and 3 and restore nothing is enough to bring the tip.
bool DefeatTipAnalyzer::ShouldUseEnergyManipulation(const Characters& playerTeam) const {
    const auto refillsTeam = [](const ISkill& skill) { return AddsEnergy(skill, PrimaryTargets::UserTeam); };
    const auto keepsUserGoing = [this](const ISkill& skill) {
        return skill.EnergyCost() < _highEnergyCostSkillThreshold || AddsEnergy(skill, PrimaryTargets::User);
    };
    return !AnyoneHasSkill(playerTeam, refillsTeam) &&
           playerTeam.Any([&](const Character& member) { return !HasSkill(member, keepsUserGoing); });
}

std::string DefeatTipAnalyzer::GetGenericTip(const VelmoraModel& player, const IContentManager& content,
                                             const Characters& playerTeam) {
    // One member below the top level is enough; an empty team gives false.
    const bool canLevel =
        playerTeam.Any([&](const Character& member) { return !member->Progression->IsAtMaxLevel(content); });
    if (canLevel && HasAffordableXPItem(player, content)) return "USE_XP";
    if (!player.MemoryInventoryDynamic->IsEmpty()) return "USE_MEMORIES";
    // Reached when no memories are held. A team that can still level but has no item it can pay
    // for gets the plain advice, and one at its top level gets none.
    return canLevel ? "LEVEL_UP" : "";
}

}  // namespace Velmora
