/*
 * Fires the skills that no one chooses: those set off by the start or end of a battle or wave, and
 * memories. `SyncAfterCombatReady` runs them in a fixed order and then starts the clock;
 * `ApplySkills` finds those with a given trigger and passes them to `ActionUseSkill`.
 */
#include "model/character/effects/SkillEffect.h"
#include "model/combat/CombatModel.h"

namespace Velmora::Model {
namespace {

bool AimsAtOwnSide(const ISkill& skill) {
    return skill.PrimaryTarget() == PrimaryTargets::User || skill.PrimaryTarget() == PrimaryTargets::UserTeam;
}

const Unit& LeaderOf(const Team& team) {
    const int leader = team.Units.FindIndex([](const Shared<Unit>& unit) {
        return unit->Stats->Role.FinalValue() == static_cast<int32_t>(CharacterRole::Leader);
    });
    // Falls back to the first unit if none has the role. The team must not be empty, which
    // `ApplySkills` checks.
    return *team.Units[std::max(leader, 0)];
}

void ScaleStatChanges(SkillEffect& effect, FixedPoint factor) {
    if (effect.ApplyChance < 1) throw Exception("Memory effect apply chance must be >= 1.0");
    for (StatusEffect& status : effect.ApplyStatusEffects) {
        // Scales in place, so a second pass would multiply again: with a factor of 1.5, 20 becomes
        // 30 and then 45.
        for (StatListEntry& entry : status.Stats.Entries) entry.Value *= factor;
    }
}

/// Changes the skills themselves, which are loaded anew for each unit of each battle.
void ApplyMemoryModifiers(const Team& team) {
    for (const Shared<Unit>& unit : team.Units) {
        for (const Shared<ISkill>& skill : unit->Skills) {
            if (skill->Trigger() != SkillTriggerType::OnApplyMemories) continue;
            for (SkillEffect& effect : skill->Effects()) {
                ScaleStatChanges(effect, unit->Stats->MemoryStatEffectModifier);
            }
        }
    }
}

}  // namespace

void CombatModel::SyncAfterCombatReady(ModelCommandContext& context, CashierModel& cashier) {
    // Both sides in the first wave, later only the enemies, as the player's units have already had
    // their start and their scaling. The test for no teams keeps the offset within the span.
    const std::span<const Team> newcomers =
        std::span(Teams).subspan(CurrentWave < 1 || Teams.empty() ? 0 : Team::Enemy);
    for (const Team& team : newcomers) ApplySkills(SkillTriggerType::OnBeginCombat, team);
    ApplySkills(SkillTriggerType::OnBeginWave);
    // All memories must be scaled before the first one fires, or it would apply unscaled values.
    for (const Team& team : newcomers) ApplyMemoryModifiers(team);
    for (const Team& team : newcomers) ApplySkills(SkillTriggerType::OnApplyMemories, team);
    AdvanceCombat(context, cashier);
}

void CombatModel::ApplySkills(SkillTriggerType trigger) {
    for (const Team& team : Teams) ApplySkills(trigger, team);
}

/// A triggered skill is aimed at a side's leader, whichever unit owns it.
void CombatModel::ApplySkills(SkillTriggerType trigger, const Team& team) {
    for (const Shared<Unit>& unit : team.Units) {
        // By index: a skill may grant more skills.
        for (int i = 0; i < unit->Skills.Count(); ++i) {
            // Holds its own reference, so the skill outlives any change to the list while it runs.
            const Shared<ISkill> skill = unit->Skills[i];
            if (skill->Trigger() != trigger) continue;
            for (const Team& side : Teams) {
                // Skips a side unless it is the one aimed at. For an enemy's skill on `UserTeam`,
                // side 0 gives false != true and is skipped; side 1 gives true != true and goes
                // on.
                if (side.Units.empty() || (side.Index == team.Index) != AimsAtOwnSide(*skill)) continue;
                const Unit& target = LeaderOf(side);
                // `IsSkillUsable` is not asked, so confusion, taunts and stealth do not hold back
                // a triggered skill.
                if (skill->CanApplyAnyEffect(PartiesOf(*unit, target))) ActionUseSkill(*unit, {target.Index, i}, false);
            }
        }
    }
}

}  // namespace Velmora::Model
