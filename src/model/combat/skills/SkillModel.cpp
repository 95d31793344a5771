/*
 * Turns table rows into a graph of skill objects. SkillModel::Init creates a loader for a single
 * use, which follows the ids from a skill to its effects, their statuses, and the skills that
 * those grant or use as proxies. All skills land in one shared deque and refer to each other by
 * plain pointers, so the graph has to live as long as any skill in it is used. Level and rarity
 * affect only stat changes, by way of a curve multiplier.
 */
#include "model/combat/skills/SkillModel.h"

#include <deque>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "model/character/stats/CharacterStats.h"
#include "model/combat/skills/Skill.h"
#include "model/content/MemoryTables.h"
#include "model/content/SkillTables.h"

namespace Velmora::Model {
namespace {

// Counts the skills being loaded inside one another: 16 are accepted, the 17th throws.
constexpr int c_maxLoadDepth = 16;

/// Which growth curves scale a skill. The skills that it reaches always get level and rarity 0.
struct Grade {
    int32_t Level = 0;
    int32_t Rarity = 0;
};

Skill::Traits TraitsOf(const Skills& row) {
    return {.Id = CharacterStats::SkillIdToInt(row.Id),
            .ReplaceId = CharacterStats::SkillIdToInt(row.ReplaceSkillId),
            .Trigger = static_cast<SkillTriggerType>(row.Trigger),
            .EnergyCost = row.EnergyCost,
            .Sequence = static_cast<SkillSequence>(row.Sequence),
            .PrimaryTarget = static_cast<PrimaryTargets>(row.PrimaryTarget)};
}

/// Builds one skill graph, in which each id is one object.
class SkillLoader {
public:
    explicit SkillLoader(const IContentManager& content) : _content(content) {}

    /// Null for an id without a row.
    Skill* LoadSkill(const std::string& id, Grade grade = {}) {
        const Shared<Skills> row = _content.Table<SkillsList>().Find(id);
        if (!row) return nullptr;
        if (Skill* loaded = _cache.ValueOr(id)) return loaded;

        BeginLoading(id);
        // The deque matters here: nested loads append more skills while this reference and the
        // cached pointers are in use, and appending to a deque leaves references to its elements
        // valid.
        Skill& skill = _graph->emplace_back(TraitsOf(*row));
        skill.Graph = _graph;
        // Cached before its effects are loaded, so an effect that leads back to this skill gets
        // this object instead of starting another load.
        _cache.Add(id, &skill);
        for (const std::string& effectId : row->GetEffects()) {
            const Shared<SkillEffects> effect = _content.Table<SkillEffectsList>().Find(effectId);
            if (!effect) {
                throw Exception(Format("SkillEffect not found, skillEffectId: {0}, SkillId: {1}", effectId, id));
            }
            skill.Effects().Add(LoadEffect(*effect, skill.Sequence(), grade));
        }
        // Skipped when something above throws, which does no harm because the loader is discarded
        // along with the failed Init.
        _loadingSkills.pop_back();
        return &skill;
    }

private:
    void BeginLoading(const std::string& id) {
        _loadingSkills.Add(id);
        if (_loadingSkills.Count() <= c_maxLoadDepth) return;
        throw Exception(
            "Maximum depth exceeded in LoadSkill (likely a skill referring to itself through skill effect). "
            "Referring skill sequence: " +
            Strings::Join(_loadingSkills, " > "));
    }

    // One row yields both the effect, which says whom it reaches and when, and a single status,
    // which says what it does to them.
    SkillEffect LoadEffect(const SkillEffects& row, SkillSequence sequence, Grade grade) {
        SkillEffect effect;
        effect.Target = static_cast<EffectTargets>(row.TargetGroups);
        // Values below 1 leave the default limit of the effect in place.
        if (row.MaxTargetCount >= 1) effect.MaxTargetCount = row.MaxTargetCount;
        effect.TargetSortExpression = LoadExpression(row.TargetSortExpression);
        // A negative duration means none, while 0 is a duration of zero turns.
        effect.HasDuration = row.Duration >= 0;
        effect.DurationInTurns = Truncate(row.Duration);
        effect.ApplyChance = row.ApplyChance;
        effect.Condition = LoadExpression(row.Condition);
        // An id without a row gives null, which SkillApplication takes as no proxy skill. The
        // grade is not passed on.
        effect.ProxySkill = LoadSkill(row.ProxySkillId);
        effect.ProxyCondition = LoadExpression(row.ProxyCondition);
        effect.ApplyStatusEffects.Add(LoadStatus(row, sequence, grade));
        return effect;
    }

    StatusEffect LoadStatus(const SkillEffects& row, SkillSequence sequence, Grade grade) {
        StatusEffect status;
        status.Graph = _graph;
        status.Id = row.Id;
        status.IconId = row.IconId;
        status.Categories = row.Categories;
        status.DispelCategories = row.DispelCategories;
        status.Damage = {.Sequence = sequence, .Physical = row.DamagePhysical, .Direct = row.DamageDirect};
        status.ProportionalHeal = row.ProportionalHeal;
        status.Trigger = static_cast<StatusEffect::TriggerType>(row.Trigger);
        // Zero stands for not set and keeps the default limit.
        if (row.StackingLimit != 0) status.StackingLimit = row.StackingLimit;
        status.StackingId = row.StackingId;
        status.StackingMode = static_cast<StatusEffect::StackingModes>(row.StackingMode);
        if (row.StatName != 0) status.Stats.Entries.Add(LoadStatEntry(row, CurveMultiplier(row.GrowthCurve, grade)));
        for (const std::string& id : row.GetSkills()) {
            // An unknown skill id is passed over here, whereas an unknown effect id in LoadSkill
            // throws.
            if (Skill* granted = LoadSkill(id)) status.Skills.Add(granted);
        }
        return status;
    }

    StatListEntry LoadStatEntry(const SkillEffects& row, FixedPoint multiplier) const {
        StatListEntry entry{.Name = static_cast<StatName>(row.StatName),
                            .Op = static_cast<StatOperator>(row.Op),
                            .Field = static_cast<StatField>(row.Field),
                            .Value = row.Value};
        // For a plain operator the value is an amount, so 10 with a multiplier of 1.5 becomes 15.
        // For an expression operator it is the id of an expression and must not be scaled, as id
        // 40 would turn into 60 and find another tree. There the multiplier is wrapped around the
        // loaded tree instead.
        if (!IsExpression(entry.Op)) {
            entry.Value *= multiplier;
            return entry;
        }
        entry.Expression = LoadExpression(entry.Value.ToInt32());
        if (multiplier != 1) {
            entry.Expression =
                SkillExpression::CreateMultiply(SkillExpression::CreateConstant(multiplier), entry.Expression);
        }
        return entry;
    }

    // Needs an exact match of curve, level and rarity and does not interpolate. Without one the
    // multiplier is 1, which leaves the value as the row has it.
    FixedPoint CurveMultiplier(int32_t curve, Grade grade) const {
        const auto point = _content.Table<MemoryCurvesList>().Find([&](const auto& row) {
            return row->Curve == curve && row->Level == grade.Level && row->Rarity == grade.Rarity;
        });
        return point ? point->Multiplier : 1;
    }

    SkillExpression::Tree LoadExpression(int32_t id) const {
        return SkillExpression::Load(_content.Table<SkillExpressionsList>(), id);
    }

    const IContentManager& _content;
    // Created with the loader, and handed to every skill and status so that they can refer to
    // their common owner.
    const std::shared_ptr<std::deque<Skill>> _graph = std::make_shared<std::deque<Skill>>();
    OrderedMap<std::string, Skill*> _cache;
    List<std::string> _loadingSkills;
};

}  // namespace

DESCRIBE(SkillModel) {
    type.FIELDS(Id);
}

void SkillModel::Init(const std::string& id, const IContentManager& content, int32_t skillLevel, int32_t skillRarity) {
    Id = id;
    // Cleared first, so the former skill does not remain under the new id when the row is missing
    // or the load throws.
    Skill = nullptr;
    SkillLoader loader(content);
    // The pointer leads into the loader's deque, and the loader ends with this method. The shared
    // pointer made by Retain is what keeps the graph alive afterwards.
    if (ISkill* loaded = loader.LoadSkill(id, {skillLevel, skillRarity})) Skill = Retain(*loaded);
}

}  // namespace Velmora::Model
