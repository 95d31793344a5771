#pragma once

#include "model/character/effects/ActiveStatusEffect.h"
#include "model/character/stats/StatSheet.h"

namespace Velmora::Model {

struct CharacterAlignment;

/// The class-against-class damage modifiers. They are stored with a stat block, and shared between its copies.
struct AlignmentTable : List<Shared<CharacterAlignment>> {
    static void Describe(TypeBuilder<AlignmentTable>& type);
};

/// The stat block of one unit: its numbers, the changes and statuses that lie on them, and the skills that statuses
/// have granted. Make it with `New`, as contexts and statuses refer to it. Its numbers and reaction depths are stored,
/// its skills and statuses are not.
class CharacterStats : public Object, public StatSheet {
public:
    /// A slot for a granted skill, with the skills that stand in for it, the current one last.
    struct SkillEntry {
        Shared<ISkill> Skill;
        List<Shared<ISkill>> ReplacingSkills;

        const Shared<ISkill>& CurrentSkill() const { return ReplacingSkills.empty() ? Skill : ReplacingSkills.back(); }
    };

    /// While a reaction runs on a unit, those of the same kind that it causes there are skipped.
    struct ReactionDepths {
        int32_t OnBeingHitDepth = 0;
        int32_t OnDamageTakenDepth = 0;
        int32_t OnHittingEnemyDepth = 0;
        int32_t OnDamageDealtDepth = 0;
        int32_t ApplyOnAllDamageDealtDepth = 0;
        int32_t OnApplyUntilAllDamageTakenDepth = 0;

        bool operator==(const ReactionDepths&) const = default;
    };

    Shared<AlignmentTable> AlignmentBonus;
    SkillSequence PreferredSequence = SkillSequence::Melee;
    List<SkillEntry> Skills;
    /// Stored, but no rule reads it, and copies leave it out.
    StatValue MemoryEffectModifier{.Value = 1};
    ReactionDepths Reactions;

    Event<CharacterStats&, const Damage&> OnTakeDamage;
    /// These two carry the field's old content.
    Event<CharacterStats&, StatName, StatField, FixedPoint> OnApplyStat;
    Event<CharacterStats&, StatName, StatField, FixedPoint> OnUnapplyStat;
    Event<CharacterStats&, const Shared<ISkill>&> OnAddOrReplaceSkill;
    Event<CharacterStats&, const Shared<ISkill>&> OnRemoveSkill;

    CharacterStats() = default;
    explicit CharacterStats(const IContentManager& content);

    /// A copy has the source's stats, skill slots, statuses and alignment table. It has no listeners, the default
    /// `PreferredSequence`, no immunities until its statuses are next dispelled, and no memory of applied changes.
    CharacterStats(const CharacterStats& source);
    CharacterStats& operator=(const CharacterStats&) = delete;
    /// Takes over what a copy has, and keeps the rest.
    void CopyFrom(const CharacterStats& source);
    /// Makes a block without listeners equal to a new copy, reusing its memory.
    void ResetToCopyOf(const CharacterStats& source);
    /// Whether both hold the same `CharacterId` or `LastSkillId` stat, whatever their numbers: a copy shares these two
    /// with its source, while a new block has its own. Throws for other stats.
    bool SharesStatWith(const CharacterStats& other, StatName name) const;

    // Characters and skills have a number: the first and the last four characters of their row's id.

    OptionalText GetCharacterIdAsString(const IContentManager& content) const;
    static OptionalText CharacterIdToString(int32_t id, const IContentManager& content);
    static OptionalText SkillIdToString(int32_t id, const IContentManager& content);
    static int32_t CharacterIdToFixedPoint(std::string_view id);
    static int32_t SkillIdToInt(std::string_view id);

    void AddSkill(const Shared<ISkill>& skill);
    /// Does nothing unless some slot's current skill has that id.
    void ReplaceSkill(int32_t id, const Shared<ISkill>& skill);
    void RemoveSkill(Shared<ISkill> skill);

    // Stat changes (StatOperations.cpp).

    /// What the entry would make of a field that holds `oldValue`. The block is unchanged afterwards.
    static FixedPoint PerformOp(CharacterStats& stats, const StatListEntry& entry, FixedPoint oldValue);
    /// The entry's stat as it would be after the entry.
    StatValue GetModifiedValue(const StatListEntry& entry);
    void Apply(const StatListEntry& entry);
    /// Subtracts the difference that this very entry made, so that changes made since survive.
    void Unapply(const StatListEntry& entry);
    /// Applying a list clamps health and energy; taking it back does not.
    void Apply(const StatList& stats);
    void Unapply(const StatList& stats);

    /// Takes the whole parts of the damage from the context's target. A preview does not raise `OnTakeDamage`.
    static void ApplyDamage(const ISkillContext& context, const Damage& damage, bool preview);

    // Statuses (UnitStatuses.cpp). Where a method takes a context, its target is this unit.

    /// Puts the statuses of one skill effect on the context's target.
    static Steps ApplySkillEffect(Shared<ISkillContext> context, const SkillEffect& effect, FixedPoint baseApplyChance,
                                  EffectCallbacks callbacks);

    const Pool<ActiveStatusEffect>& ActiveStatusEffects() const { return _activeStatusEffects; }
    int32_t ActiveStatusEffectsCount() const { return _activeStatusEffects.Count(); }

    /// The position of the group that the status would join, or -1.
    int32_t FindActiveEffect(const StatusEffect& effect) const;
    ActiveStatusEffect& FindOrOpenActiveEffect(const StatusEffect& effect);
    bool StackingLimitReached(const StatusEffect& effect) const;

    /// Whether a status changes that stat; with a `source`, a status applied by that unit, which must be alive.
    bool HasEffectOn(StatName name, const CharacterStats* source = nullptr) const;

    /// Removes the matching instances from the context's user, and drops every group that is empty then. Their changes
    /// are taken back from the context's target, so they end only where a unit is both.
    static void UnapplyMatchingStatusEffects(ISkillContext& context, const ActiveStatusEffect::EffectFilter& filter);

    bool CanApplyCategories(int32_t categories) const { return (categories & _dispelCategories) == 0; }
    void ApplyDispel(ISkillContext& context, int32_t categories);
    /// Recomputes the categories that the statuses on this unit keep off.
    void RefreshDispel();

    void UpdateUnitTurnStart(ISkillContext& context, bool ownTurn);
    void UpdateUnitTurnEnd(ISkillContext& context);

    static void Describe(TypeBuilder<CharacterStats>& type);

private:
    struct SavedStat {
        /// Compared, never followed.
        const StatListEntry* Entry;
        FixedPoint Value;
    };

    void RemoveMatching(ISkillContext& context, const ActiveStatusEffect::EffectFilter& filter);

    /// What a copy shares with its source is the stat itself, so only its identity is kept. Not stored.
    struct SharedStat {};

    Pool<ActiveStatusEffect> _activeStatusEffects;
    List<SavedStat> _statsStack;
    int32_t _dispelCategories = 0;
    Shared<SharedStat> _characterIdStat = New<SharedStat>();
    Shared<SharedStat> _lastSkillIdStat = New<SharedStat>();
};

/// The stat blocks of one side, in order. Statuses observe the list itself, which is refilled for each wave.
class StatsTeam : public Object, public List<Shared<CharacterStats>> {
public:
    StatsTeam() = default;
    explicit StatsTeam(List<Shared<CharacterStats>> members) : List(std::move(members)) {}

    static void Describe(TypeBuilder<StatsTeam>& type);
};

}  // namespace Velmora::Model
