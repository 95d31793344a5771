/*
 * Turns team and unit definitions into figures on the stage and takes them off again. Units are
 * defined first. SpawnUnit later loads a figure for one, pairs it with a stat block in an Actor,
 * and hands that to the formation, the feedback and the targeting. From then on UpdateActors
 * compares each actor's IsActiveInCombat flag with SeemsAlive and starts a routine when they
 * differ. All of it works on the stage's Teams, Units and Actors lists, where a position serves as
 * an index, so the order of definition and spawning matters.
 */
#include "game/combat/director/ActorRoster.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Instantiate.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/attacks/UnitFeedback.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/director/Formation.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/combat/targeting/Targeting.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigator.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "model/combat/CombatModel.h"
#include "model/content/Config.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::CharacterStats;

ActorRoster::ActorRoster(BattleStage& stage, Formation& formation, UnitFeedback& feedback, Targeting& targeting)
    : _stage(stage),
      _formation(formation),
      _feedback(feedback),
      _targeting(targeting),
      _actionClockMax(Model::GetConfig(Game().Content()).CombatTurnClockMax) {}

void ActorRoster::DefineTeam(bool isPlayerControlled) {
    const auto team = New<Team>();
    team->Index = _stage.Teams.Count();
    // The first team defined gets index 0 and is not an NPC team; each later one is, whatever
    // isPlayerControlled says. The two flags are independent, and AnswerAutoplaySync relies on a
    // player's team that is not player controlled.
    team->IsNPC = team->Index > 0;
    team->IsPlayerControlled = isPlayerControlled;
    _stage.Teams.Add(team);
}

void ActorRoster::DefineUnit(int32_t teamIndex, std::string characterId) {
    const auto unit = New<Unit>();
    unit->CharacterId = std::move(characterId);
    unit->Team = _stage.Teams[teamIndex];
    // Read before the Add below, so the first unit gets 0. TakeHealthOfRaid uses this index to
    // pick the raid target that belongs to an enemy.
    unit->IndexWithinTeam = unit->Team->Units.Count();
    unit->Team->Units.Add(unit);
    _stage.Units.Add(unit);
}

// Both parameters are taken by value, as the routine suspends while the figure loads and reads
// them again afterwards.
Routine ActorRoster::SpawnUnit(Shared<Model::CombatModel> combat, Model::TurnAction action) {
    // A local of the routine, so the hold lasts across the wait for the figure and until the actor
    // is registered everywhere.
    const BattleStage::Hold hold = _stage.HoldScript();
    const Shared<Unit> unit = _stage.Units[action.UnitIndex];
    const Shared<Model::Unit> original = combat->Units[action.UnitIndex];
    unit->CharacterVisualId = original->VisualId;

    // The handle lives on the heap because the callback writes it at a time of the loader's
    // choosing, while the wait below polls it. Both capture the pointer, not a reference into this
    // routine.
    const auto figure = New<Handle<SceneObject>>();
    CharacterLoader::Instance()->LoadCharacter(unit->CharacterVisualId,
                                               [figure](Handle<SceneObject> loaded) { *figure = loaded; });
    co_await Until([figure] { return bool(*figure); });
    // A figure that cannot be posed stands in as one that could not be loaded.
    if (!(*figure)->GetComponent<CharacterAnimation>()) *figure = Resources::LoadTemplate("CharacterNotFound");

    // One copy, apart from the block in the turn action, is shared by the CombatUnit, the Actor
    // and the team's UnitStats, so a change to it shows in all three.
    const auto stats = New<CharacterStats>(*action.CharacterStats);
    // A copy of a stat block leaves this out.
    stats->PreferredSequence = original->Stats->PreferredSequence;

    const Shared<Actor> actor = CreateActor(*unit, **figure, stats);
    actor->Level = action.UnitLevel;
    actor->Rarity = action.UnitRarity;
    actor->Unit->Skills = original->Skills;
    unit->Actor = actor;
    unit->Team->UnitStats->Add(stats);
    _stage.Actors.Add(actor);

    _formation.MoveToSpawnNode(*actor);
    // Comes after the level is set and the actor is moved to its node, because the overlay reads
    // both the level and the navigator's position.
    CreateOverlay(*actor, *unit);
    _feedback.Watch(*actor);
    _targeting.Watch(actor);
    _targeting.ClearPreviews();
}

Shared<Actor> ActorRoster::CreateActor(const Unit& unit, const SceneObject& figure,
                                       const Shared<CharacterStats>& stats) const {
    // Components are added to the instance, so the loaded figure stays as it was and can serve for
    // further units.
    const Handle<SceneObject> body = Instantiate(figure);
    const Handle<CombatUnit> component = body->AddComponent<CombatUnit>();
    component->Character = body->GetComponent<CharacterAnimation>();
    component->Navigator = body->AddComponent<Navigation::UnitNavigator>();
    component->Stats = stats;
    component->SetupAnimations();

    const auto actor = New<Actor>(stats);
    // Equals the position the actor takes when SpawnUnit adds it: with three actors on stage the
    // new one gets 3. BattleFlow looks actors up by this number.
    actor->Index = _stage.Actors.Count();
    actor->IndexWithinTeam = unit.IndexWithinTeam;
    actor->Wave = _stage.CurrentWaveIndex;
    actor->Unit = component;
    actor->Team = unit.Team;
    actor->AvailableSkills = unit.DefinedSkills;
    return actor;
}

void ActorRoster::CreateOverlay(Actor& actor, const Unit& unit) const {
    actor.UI = Instantiate(_stage.Settings.UnitUIOverlayTemplate);
    CombatUnitUIOverlay& overlay = *actor.UI;
    overlay.SetCharacterName(Texts().GetCharacterName(unit.CharacterVisualId));
    overlay.SetCharacterLevel(ToText(actor.Level));
    overlay.SetCharacterClass(actor.Stats()->CharacterClass.FinalValue().ToInt32());
    overlay.SetCharacterHeight(actor.Character().Height());
    overlay.SetIsNPC(actor.Team->IsNPC);
    // Sets position and bars at once, so the overlay does not wait for the next UpdateActors to be
    // right.
    UpdateOverlay(actor);
}

// The two local pointers keep unit and actor alive after the lists have let go of them, as both
// are still needed to clear the node and destroy the objects.
void ActorRoster::DespawnUnit(int32_t unitIndex) {
    const Shared<Unit> unit = _stage.Units[unitIndex];
    const Shared<Actor> actor = unit->Actor;
    _targeting.Forget(*actor);

    // The model takes units off from the end, so nobody's index changes.
    _stage.Units.Remove(unit);
    _stage.Actors.Remove(actor);
    unit->Team->Units.Remove(unit);
    unit->Team->UnitStats->Remove(actor->Stats());

    // Must precede the destruction of the figure, since the navigator is a component on it.
    actor->Navigator().SetCurrentNode(-1);
    actor->UI->Owner().Destroy();
    actor->Unit->Owner().Destroy();
}

void ActorRoster::UpdateActors() {
    for (const Shared<Actor>& actor : _stage.Actors) {
        UpdateOverlay(*actor);
        if (actor->IsActiveInCombat == actor->SeemsAlive()) continue;

        // The flag is flipped before the routine starts, so one change starts one routine. An
        // active actor who no longer seems alive becomes inactive and dies; on the next call both
        // values are false and nothing happens. One who rises again only fades in.
        actor->IsActiveInCombat = !actor->IsActiveInCombat;
        _stage.Start(actor->IsActiveInCombat ? Fade(actor, false) : ActorDie(actor));
    }
}

void ActorRoster::SettleFallen() const {
    for (const Shared<Actor>& actor : _stage.Actors) {
        if (!actor->IsActiveInCombat || actor->SeemsAlive()) continue;
        // With the flag already cleared, UpdateActors finds no difference later and starts no
        // ActorDie. The figure is switched off at once, without delay or dissolve.
        actor->IsActiveInCombat = false;
        actor->Unit->Owner().SetActive(false);
    }
}

void ActorRoster::UpdateOverlay(const Actor& actor) const {
    const Vitals shown = actor.Shown();
    CombatUnitUIOverlay& overlay = *actor.UI;
    const Vec3 position = actor.Navigator().Position();
    if (overlay.Owner().Position() != position) overlay.Owner().SetPosition(position);
    overlay.SetNormalizedHealth(actor.HealthShare(shown.Health));
    overlay.SetNormalizedEnergy(actor.EnergyShare(shown.Energy));
    // The casts prevent an integer division, which would give 0 for a clock below the maximum.
    // With a maximum of 1000, a clock of 250 fills a quarter of the bar, and 1200 is clamped to a
    // full one.
    overlay.SetNormalizedInitiative(Clamp01(float(actor.ActionClock) / float(_actionClockMax)));
}

Routine ActorRoster::ActorDie(Shared<Actor> actor) const {
    // Only fallen NPCs count as kills, and they count right away, before the delay in Fade.
    if (actor->Team->IsNPC) {
        Game().PlayerInfoController->UpdatePlayerInfo([](PlayerDataInfoDiscovery& own) { ++own.SEnemiesKilled; }, true);
    }
    _feedback.ShowFall(*actor);
    co_await Fade(actor, true);
}

// Serves both directions with the same delay and duration. The shared pointer keeps the Actor
// through the waits but not its figure, which DespawnUnit may destroy meanwhile; hence the check
// on Unit at the end.
Routine ActorRoster::Fade(Shared<Actor> actor, bool fadeOut) const {
    co_await Seconds(_stage.Settings.DeathDissolveDelay);
    co_await Until([this] { return _stage.ActorsEnabled(); });
    // The last enemy of a wave may be gone by now.
    if (actor->Unit) actor->Character().FadeCharacter(fadeOut, _stage.Settings.DeathDissolveDuration);
}

}  // namespace Velmora::Combat
