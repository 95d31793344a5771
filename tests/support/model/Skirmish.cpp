/*
 * Sets up six stat blocks on two sides and runs single skills on them. `SkillOf` and `Learn` write
 * a skill to the tables and load it, and `Use` applies it through a fresh context whose rolls come
 * from the `Rolls` queue. `Wounds` and `Durations` then read the result from the units.
 */
#include "support/model/Skirmish.h"

#include "model/combat/skills/SkillContext.h"
#include "model/combat/skills/SkillModel.h"
#include "model/content/SkillTables.h"
#include "support/model/FixtureTables.h"

using namespace Velmora::Model;

namespace Testing {

Skirmish::Skirmish() {
    LoadFixtureTables(Content);
    for (int i = 0; i < 6; ++i) {
        const auto unit = New<CharacterStats>(Content);
        // Health and its maximum start equal, so `Wounds` gives 0 for each unit until something
        // changes them.
        unit->Health.Value = unit->MaxHealth.Value = unit->DefenceBase.Value = 1000;
        unit->Attack.Value = 100;
        unit->CharacterClass.Value = unit->DefenceMultiplier.Value = 1;
        unit->CriticalChance.Value = unit->CriticalDefenceChance.Value = 0;
        (i < 3 ? Allies : Foes)->Add(unit);
    }
}

Shared<ISkill> Skirmish::Load(const std::string& id) {
    SkillModel model;
    model.Init(id, Content);
    return model.Skill;
}

Shared<ISkill> Skirmish::Learn(const SkillRow& skill) {
    AddSkill(Content, skill);
    return Load(skill.Id);
}

Shared<ISkill> Skirmish::SkillOf(List<EffectRow> effects, SkillTriggerType trigger) {
    // The number of skills in the table makes the id, and `Learn` adds one, so the next call gets
    // another: 12 rows give "Skill_9012", then "Skill_9013".
    const std::string id = Format("Skill_9{0:D3}", Content.Table<SkillsList>().Count());
    return Learn({.Id = id, .Trigger = trigger, .Effects = std::move(effects)});
}

SkillParties Skirmish::Parties(CharacterStats& user, CharacterStats& target) {
    // Sides are told apart by the unit's address in `Allies`; a unit that is not there counts as a
    // foe. The last team is the one opposing the target, not the user.
    const bool targetsAlly = Allies->Contains(&target);
    return {Share(&user), Allies->Contains(&user) ? Allies : Foes, Share(&target), targetsAlly ? Allies : Foes,
            targetsAlly ? Foes : Allies};
}

Shared<ISkillContext> Skirmish::Context(CharacterStats& user, CharacterStats& target, bool isReadOnly) {
    // The lambda holds `this`, so a context must not draw rolls after the fixture is gone.
    // `RollsDrawn` also counts the draws made once the queue is empty.
    const auto roll = [this] {
        ++RollsDrawn;
        if (Rolls.empty()) return FixedPoint::Scale;
        const int32_t next = Rolls.front();
        Rolls.pop_front();
        return next;
    };
    return New<SkillContext>(roll, Parties(user, target), isReadOnly);
}

int Skirmish::Use(const Shared<ISkill>& skill, CharacterStats& user, CharacterStats& target) {
    int count = 0;
    for (Steps steps = skill->Apply(*Context(user, target), true); steps.Next();) ++count;
    return count;
}

void Skirmish::PassTurn(CharacterStats& unit, bool ownTurn) {
    // The unit is both user and target, and each half of the turn gets its own context. `ownTurn`
    // matters to the start only.
    unit.UpdateUnitTurnStart(*Context(unit, unit), ownTurn);
    unit.UpdateUnitTurnEnd(*Context(unit, unit));
}

List<int> Skirmish::Wounds(const Shared<StatsTeam>& team) {
    return team->Select([](const auto& unit) { return (unit->MaxHealth.FinalValue() - unit->Health).ToInt32(); });
}

List<int> Skirmish::Durations(const CharacterStats& unit) {
    List<int> durations;
    // Durations come out group by group, and by instance within a group.
    for (const auto& group : unit.ActiveStatusEffects().InUse()) {
        for (const auto& instance : group->Effects.InUse()) durations.Add(instance->RemainingDuration.ToInt32());
    }
    return durations;
}

}  // namespace Testing
