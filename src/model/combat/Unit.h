#pragma once

#include "model/character/effects/ISkill.h"
#include "model/character/stats/CharacterStats.h"

namespace Velmora::Model {

/// One fighter on the field.
class Unit : public Object {
public:
    OptionalText Id;
    OptionalText VisualId;
    int32_t Team = 0;
    int32_t IndexWithinTeam = 0;
    /// The position in the battle's `Units`, by which steps and commands name the unit.
    int32_t Index = 0;
    int32_t Rarity = 0;
    int32_t Level = 0;
    FixedPoint PowerRating;
    int64_t CharacterModelRefId = 0;
    /// The block that the character had when the unit was made; not a copy.
    Shared<CharacterStats> Stats;
    /// The character's skills, then those granted by statuses. Not stored.
    List<Shared<ISkill>> Skills;
    int32_t LastTurnIndex = 0;
    int32_t ActionClock = 0;

    bool IsAlive() const { return Stats->IsAlive(); }
    bool IsConfused() const { return Stats->IsConfused(); }
    bool IsDisabled() const { return Stats->IsDisabled(); }
    bool HasStealth() const { return Stats->HasStealth(); }
    bool HasTaunt() const { return Stats->IsTaunted(); }

    /// Keeps `Skills` in step with what statuses grant to `Stats`, for as long as this unit exists.
    void FollowGrantedSkills();

    static void Describe(TypeBuilder<Unit>& type);

private:
    void OnAddOrReplaceSkill(const CharacterStats& stats, const Shared<ISkill>& skill);
    void OnRemoveSkill(const CharacterStats& stats, const Shared<ISkill>& skill);
};

/// One side of a battle.
struct Team {
    static constexpr int32_t Player = 0;
    static constexpr int32_t Enemy = 1;

    bool IsPlayer = false;
    /// False while the AI plays this side.
    bool IsPlayerControlled = false;
    int32_t Index = 0;
    List<Shared<Unit>> Units;
    /// The stat blocks of `Units`, in the same order.
    Shared<StatsTeam> UnitStats = New<StatsTeam>();
    /// As of the last tick of the clock.
    bool IsAlive = true;

    static void Describe(TypeBuilder<Team>& type);
};

}  // namespace Velmora::Model
