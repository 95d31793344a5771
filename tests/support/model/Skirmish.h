#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "model/character/effects/ISkill.h"
#include "model/character/stats/CharacterStats.h"
#include "support/core/Failure.h"
#include "support/model/SkillRows.h"

namespace Lumo::Sdk {

inline void PrintTo(FixedPoint number, std::ostream* out) {
    *out << number.ToString() << " (raw " << number.Value << ')';
}

}  // namespace Lumo::Sdk

namespace Testing {

/// Two sides of three bare stat blocks, for testing skills without a battle. Each has 1000 health and 100 attack, no
/// defence and no critical chances.
class Skirmish : public ::testing::Test {
public:
    using CharacterStats = Velmora::Model::CharacterStats;
    using ISkill = Velmora::Model::ISkill;

    FakeContent Content;
    const Shared<Velmora::Model::StatsTeam> Allies = New<Velmora::Model::StatsTeam>();
    const Shared<Velmora::Model::StatsTeam> Foes = New<Velmora::Model::StatsTeam>();
    /// The next rolls. Once they are used up, each roll is 65536.
    std::deque<int32_t> Rolls;
    int32_t RollsDrawn = 0;

    Skirmish();

    CharacterStats& Ally(int index = 0) { return *(*Allies)[index]; }
    CharacterStats& Foe(int index = 0) { return *(*Foes)[index]; }

    Shared<ISkill> Load(const std::string& id);
    /// Adds the skill to the tables and loads it.
    Shared<ISkill> Learn(const SkillRow& skill);
    /// The same, under an id of its own.
    Shared<ISkill> SkillOf(List<EffectRow> effects, SkillTriggerType trigger = SkillTriggerType::Use);

    Velmora::Model::SkillParties Parties(CharacterStats& user, CharacterStats& target);
    Shared<Velmora::Model::ISkillContext> Context(CharacterStats& user, CharacterStats& target,
                                                  bool isReadOnly = false);
    /// Returns the number of steps that it took.
    int Use(const Shared<ISkill>& skill, CharacterStats& user, CharacterStats& target);
    /// The first ally uses it on the first foe.
    int Use(const Shared<ISkill>& skill) { return Use(skill, Ally(), Foe()); }
    int Use(const EffectRow& effect) { return Use(SkillOf({effect})); }
    /// The start and end of a turn, as one unit lives through it.
    void PassTurn(CharacterStats& unit, bool ownTurn = true);

    /// The health that each member lacks.
    static List<int> Wounds(const Shared<Velmora::Model::StatsTeam>& team);
    /// The remaining durations of all instances on the unit, in order.
    static List<int> Durations(const CharacterStats& unit);
};

}  // namespace Testing
