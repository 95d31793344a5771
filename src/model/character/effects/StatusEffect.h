#pragma once

#include "model/character/effects/SkillGraphNode.h"
#include "model/character/stats/Damage.h"
#include "model/character/stats/StatList.h"

namespace Velmora::Model {

class ISkillContext;

/// The definition of one status: what it changes, deals and grants, how it stacks and when it ends.
class StatusEffect : public SkillGraphNode {
public:
    /// What becomes of an application when its group is at the stacking limit.
    enum class StackingModes : int32_t {
        /// It is dropped.
        None,
        /// It takes the place of an older instance.
        Replace,
        /// It takes the place of the first instance that it outlasts or outweighs, and else is added all the same.
        KeepLongestDurations,
        KeepHighestValues,
    };

    enum class TriggerType : int32_t {
        /// Applied without a hit or damage, and never taken back.
        None,
        ApplyForDuration,
        /// Applied and dealt again at the start of each of the holder's turns.
        ApplyOncePerTurn,
        /// Applied again, and dealt, when it is removed.
        ApplyOnExpire,
        ApplyUntilDamageTaken,
        ApplyUntilHit,
        ApplyUntilHittingEnemy,
        ApplyUntilDamageDealt,
        /// Removed as soon as its skill effect is through.
        ApplyNoDuration,
        /// Acts once and is not stored.
        ApplyDirect,
        ApplyUntilAllDamageTaken,
        ApplyUntilAllDamageDealt,
        /// Counts down, and is applied and dealt again, at the start of anybody's turn.
        ApplyOncePerEveryTurn,
    };

    std::string Id;
    std::string IconId;
    int32_t Categories = 0;
    /// Removed from the target when the status is applied, and kept off while it lasts.
    int32_t DispelCategories = 0;
    int32_t StackingLimit = INT32_MAX;
    /// Statuses with the same number stack with each other; with 0, a status stacks only with itself.
    int32_t StackingId = 0;
    StackingModes StackingMode = StackingModes::Replace;
    TriggerType Trigger = TriggerType::ApplyForDuration;
    struct Damage Damage;
    /// A share of the target's maximum health.
    FixedPoint ProportionalHeal;
    StatList Stats;
    /// Granted to the target while the status lasts.
    List<ISkill*> Skills;

    /// On the context's target. A read-only context only dispels, and takes nothing back.
    void Apply(ISkillContext& context) const;
    void Unapply(ISkillContext& context) const;

    /// A deep copy, with granted skills of its own. Throws when a skill grants itself.
    void CopyFrom(const StatusEffect& source, const SkillChain& inProgress = {});

private:
    List<Shared<ISkill>> _copiedSkills;
};

ENUM_NAMES(StatusEffect::StackingModes, None, Replace, KeepLongestDurations, KeepHighestValues);
ENUM_NAMES(StatusEffect::TriggerType, None, ApplyForDuration, ApplyOncePerTurn, ApplyOnExpire, ApplyUntilDamageTaken,
           ApplyUntilHit, ApplyUntilHittingEnemy, ApplyUntilDamageDealt, ApplyNoDuration, ApplyDirect,
           ApplyUntilAllDamageTaken, ApplyUntilAllDamageDealt, ApplyOncePerEveryTurn);

}  // namespace Velmora::Model
