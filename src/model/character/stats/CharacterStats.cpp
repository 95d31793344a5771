/*
 * Stores, builds and copies a unit's stat block, converts between row ids and their four-digit
 * numbers, and manages granted skills. `CopyFrom` is the common core of the copy constructor and
 * `ResetToCopyOf`; the alignment table, the skills and two identity markers are shared with the
 * source, not duplicated. The skill methods change the slot list before they raise their event, so
 * listeners see the new state.
 */
#include "model/character/stats/CharacterStats.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "model/character/effects/ISkill.h"
#include "model/content/CharacterTables.h"
#include "model/content/SkillTables.h"

namespace Velmora::Model {
namespace {

// The format "0000" in `CharacterIdToString` and `SkillIdToString` must keep the same width.
constexpr size_t c_idDigits = 4;

/// A character id begins with its number and a skill id ends with it. An empty id has none; one of fewer characters
/// than the digits is broken content. Digits are single bytes, so the number is cut from the bytes.
int32_t IdNumber(std::string_view id, bool atEnd) {
    if (id.empty()) return 0;
    if (Strings::CharacterCount(id) < static_cast<int>(c_idDigits)) {
        throw ArgumentOutOfRangeException(Format("The id '{0}' is shorter than its {1} digits", id, c_idDigits));
    }
    // With at least 4 characters present, the subtraction cannot go below zero. "0042_a" gives 42
    // from its beginning, "a_0107" gives 107 from its end, and characters that are no number give
    // 0.
    return Strings::TryParseInt(id.substr(atEnd ? id.size() - c_idDigits : 0, c_idDigits)).value_or(0);
}

// The last match in table order wins, so the loop must not stop at the first. Without a match the
// result is empty.
OptionalText LastIdWhere(const auto& table, auto matches) {
    OptionalText found;
    for (const auto& row : table) {
        if (matches(row->Id)) found = row->Id;
    }
    return found;
}

}  // namespace

/// The stored form lists the fields of a stat block in their order, where the one stat without a name stands after
/// the currency modifier. Skill slots, listeners, statuses and the memory of applied changes are not stored.
DESCRIBE(CharacterStats) {
    type.Name("Velmora.Model.Character.CharacterStats").FIELDS(AlignmentBonus, PreferredSequence);
    for (const EnumTable::Entry& stat : EnumTableOf(StatName{}).Entries()) {
        const auto member = StatSheet::MemberOf(StatName(stat.Value));
        if (!member) continue;
        type.Field(stat.Name, member);
        if (StatName(stat.Value) == StatName::CurrencyGainModifier) type.FIELDS(MemoryEffectModifier);
    }
    // Makes each depth look like a field of the stat block itself, though it lives in `Reactions`.
    // The accessors capture `field` by value, so they do not depend on this call's parameter.
    const auto depth = [&type](std::string_view name, int32_t ReactionDepths::* field) {
        type.Property(
            name, [field](const CharacterStats& stats) { return stats.Reactions.*field; },
            [field](CharacterStats& stats, int32_t value) { stats.Reactions.*field = value; });
    };
    depth("OnBeingHitDepth", &ReactionDepths::OnBeingHitDepth);
    depth("OnDamageTakenDepth", &ReactionDepths::OnDamageTakenDepth);
    depth("OnHittingEnemyDepth", &ReactionDepths::OnHittingEnemyDepth);
    depth("OnDamageDealtDepth", &ReactionDepths::OnDamageDealtDepth);
    depth("ApplyOnAllDamageDealtDepth", &ReactionDepths::ApplyOnAllDamageDealtDepth);
    depth("OnApplyUntilAllDamageTakenDepth", &ReactionDepths::OnApplyUntilAllDamageTakenDepth);
}

DESCRIBE(AlignmentTable) {
    type.StoredAs<List<Shared<CharacterAlignment>>>();
}

DESCRIBE(StatsTeam) {
    type.StoredAs<List<Shared<CharacterStats>>>();
}

CharacterStats::CharacterStats(const IContentManager& content) : AlignmentBonus(New<AlignmentTable>()) {
    for (const auto& row : content.Table<CharacterAlignmentList>()) AlignmentBonus->Add(row);
}

// Naming the two markers here keeps their default initializers from creating new ones that
// `CopyFrom` would replace at once.
CharacterStats::CharacterStats(const CharacterStats& source)
    : Object(), StatSheet(), _characterIdStat(source._characterIdStat), _lastSkillIdStat(source._lastSkillIdStat) {
    CopyFrom(source);
}

void CharacterStats::CopyFrom(const CharacterStats& source) {
    // Called on the base by name, since this class's own assignment is deleted.
    StatSheet::operator=(source);
    Skills = source.Skills;
    _activeStatusEffects.CopyFrom(source._activeStatusEffects);
    AlignmentBonus = source.AlignmentBonus;
    _characterIdStat = source._characterIdStat;
    _lastSkillIdStat = source._lastSkillIdStat;
}

void CharacterStats::ResetToCopyOf(const CharacterStats& source) {
    CopyFrom(source);
    // `CopyFrom` leaves these two alone, but a new copy begins without them.
    _statsStack.clear();
    _dispelCategories = 0;
}

bool CharacterStats::SharesStatWith(const CharacterStats& other, StatName name) const {
    if (name == StatName::CharacterId) return _characterIdStat == other._characterIdStat;
    if (name == StatName::LastSkillId) return _lastSkillIdStat == other._lastSkillIdStat;
    throw ArgumentException(Format("Only the character id and the last skill id are shared, not {0}", EnumName(name)));
}

OptionalText CharacterStats::GetCharacterIdAsString(const IContentManager& content) const {
    return CharacterIdToString(CharacterId.Value.ToInt32(), content);
}

OptionalText CharacterStats::CharacterIdToString(int32_t id, const IContentManager& content) {
    // 42 becomes "0042", with which the row id must begin.
    const std::string digits = ToText(id, "0000");
    return LastIdWhere(content.Table<CharactersList>(), [&](std::string_view row) { return row.starts_with(digits); });
}

OptionalText CharacterStats::SkillIdToString(int32_t id, const IContentManager& content) {
    const std::string digits = ToText(id, "0000");
    return LastIdWhere(content.Table<SkillsList>(), [&](std::string_view row) { return row.ends_with(digits); });
}

int32_t CharacterStats::CharacterIdToFixedPoint(std::string_view id) {
    return IdNumber(id, false);
}

int32_t CharacterStats::SkillIdToInt(std::string_view id) {
    return IdNumber(id, true);
}

void CharacterStats::AddSkill(const Shared<ISkill>& skill) {
    Skills.Add({.Skill = skill});
    OnAddOrReplaceSkill.Raise(*this, skill);
}

void CharacterStats::ReplaceSkill(int32_t id, const Shared<ISkill>& skill) {
    // Only a slot's current skill is compared. If 20 stands in for 10, a further replacement must
    // name 20; once 30 is added, 30 is current and 20 waits below it.
    const int slot = Skills.FindIndex([&](const SkillEntry& entry) { return entry.CurrentSkill()->Id() == id; });
    if (slot < 0) return;
    Skills[slot].ReplacingSkills.Add(skill);
    OnAddOrReplaceSkill.Raise(*this, skill);
}

// The pointer is taken by value, so the skill lives until the event is raised even if the slot
// held the last other reference.
void CharacterStats::RemoveSkill(Shared<ISkill> skill) {
    const int slot = Skills.FindIndex([&](const SkillEntry& entry) { return entry.CurrentSkill() == skill; });
    if (slot >= 0 && Skills[slot].ReplacingSkills.empty()) {
        Skills.RemoveAt(slot);
    } else if (slot >= 0) {
        Skills[slot].ReplacingSkills.pop_back();
    }
    OnRemoveSkill.Raise(*this, skill);
}

}  // namespace Velmora::Model
