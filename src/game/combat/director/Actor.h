#pragma once

#include "model/character/stats/CharacterStats.h"

namespace Velmora {
class CharacterAnimation;
namespace Navigation {
class UnitNavigator;
}
}  // namespace Velmora

// The battle as the screen knows it. The model is always some way ahead, so the screen has units of its own.

namespace Velmora::Combat {

class CombatUnit;
class CombatUnitUIOverlay;
class Team;

/// What the two bars of a unit show.
struct Vitals {
    Model::FixedPoint Health;
    Model::FixedPoint Energy;

    static Vitals Of(const Model::CharacterStats& stats) { return {stats.Health, stats.Energy}; }

    bool operator==(const Vitals&) const = default;
    Vitals operator+(const Vitals& other) const { return {Health + other.Health, Energy + other.Energy}; }
    Vitals operator-(const Vitals& other) const { return {Health - other.Health, Energy - other.Energy}; }
};

/// A unit on the field. Whoever keeps one past its despawn finds `Unit` and `UI` empty, and the rest as it was.
class Actor : public Object {
public:
    explicit Actor(Shared<Model::CharacterStats> stats) : _stats(std::move(stats)) {}

    /// By which the model's steps name the unit.
    int32_t Index = 0;
    /// Chooses its spawn node and its ready node.
    int32_t IndexWithinTeam = 0;
    /// The wave in which it came.
    int32_t Wave = 0;
    Handle<CombatUnit> Unit;
    Handle<class Team> Team;
    Handle<CombatUnitUIOverlay> UI;
    int32_t Level = 0;
    int32_t Rarity = 0;
    int32_t ActionClock = 0;
    /// In the order by which steps and commands name them.
    List<Shared<Model::ISkill>> AvailableSkills;

    /// False from the moment at which it is seen to fall.
    bool IsActiveInCombat = true;
    /// What a playing attack has done to the stat block, but has yet to show.
    Vitals Unshown;
    /// The slot of its next floating label.
    int32_t StatusEffectIndex = 0;

    /// For the index of a target, one bit for each of `AvailableSkills` that may be aimed at it.
    OrderedMap<int32_t, uint32_t> AllowedTargets;
    int32_t LastSelectedSkillIndex = -1;
    bool IsTargetingNextTurn = false;
    /// What the choice in hand would certainly do to it.
    Model::Damage DamageEstimate;
    Model::FixedPoint EnergyEstimate;

    const Shared<Model::CharacterStats>& Stats() const { return _stats; }
    Navigation::UnitNavigator& Navigator() const;
    CharacterAnimation& Character() const;

    bool IsAlive() const { return _stats->IsAlive(); }
    bool IsDisabled() const { return _stats->IsDisabled(); }
    bool IsDisabler() const { return _stats->IsDisabler(); }
    bool IsAllyOf(const Actor& other) const { return Team == other.Team; }

    Vitals Shown() const { return Vitals::Of(*_stats) - Unshown; }
    /// Whether it lives, as far as the player has seen.
    bool SeemsAlive() const;
    /// As the length of a bar; 0 where the maximum is 0.
    float HealthShare(Model::FixedPoint health) const;
    float EnergyShare(Model::FixedPoint energy) const;

private:
    Shared<Model::CharacterStats> _stats;
};

/// A fighter that the model has announced.
class Unit : public Object {
public:
    std::string CharacterId;
    std::string CharacterVisualId;
    int32_t IndexWithinTeam = 0;
    /// Empty until it has spawned.
    Shared<class Actor> Actor;
    Handle<class Team> Team;
    List<Shared<Model::ISkill>> DefinedSkills;

    const Shared<Model::CharacterStats>& Stats() const { return Actor->Stats(); }
    const List<Shared<Model::ISkill>>& AvailableSkills() const { return Actor->AvailableSkills; }
};

/// One side; the first is the player's.
class Team : public Object {
public:
    int32_t Index = 0;
    bool IsNPC = false;
    /// False for the player's side too, during autoplay.
    bool IsPlayerControlled = false;
    List<Shared<Unit>> Units;
    /// Of the units on the field, as skills see the side.
    Shared<Model::StatsTeam> UnitStats = New<Model::StatsTeam>();
    /// The member at which the player aimed last.
    Shared<Actor> CurrentTarget;
};

}  // namespace Velmora::Combat
