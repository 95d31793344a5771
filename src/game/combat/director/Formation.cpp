/*
 * Picks nodes of the arena for units by combining tags for wave, side and purpose, then sends each
 * unit's navigator there. Spawn nodes are handed out in turn, while ready nodes may be numbered
 * for a certain unit. Units are either placed at once or set walking, and a separate routine holds
 * the script until no walk is left unfinished.
 */
#include "game/combat/director/Formation.h"

#include "game/combat/camera/CombatCameraController.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigationTags.h"
#include "game/location/navigation/UnitNavigator.h"

namespace Velmora::Combat {

using namespace Engine;
using Navigation::UnitNavigation;
using Navigation::UnitNavigator;

namespace {

constexpr int c_teamTags = 4;
constexpr int c_waveTags = 6;

int32_t Tag(const std::string& name) {
    return UnitNavigationTags::NameToNavigationTag(name);
}

// Tag names count from 1 and wrap around: index 0 gives "Team1", and so does index 4.
int32_t TeamTag(const Team& team) {
    return Tag(Format("Team{0}", team.Index % c_teamTags + 1));
}

int32_t WaveTag(int32_t wave) {
    return Tag(Format("Wave{0}", wave % c_waveTags + 1));
}

/// A node must have all the tags that are asked for, so this finds only those that serve in every wave.
int32_t EveryWaveTag() {
    int32_t tags = 0;
    for (int wave = 0; wave < c_waveTags; ++wave) tags |= WaveTag(wave);
    return tags;
}

List<int32_t> NodesWith(int32_t tags) {
    return UnitNavigation::Instance()->FindAllNodesWithTag(tags);
}

// Units beyond the number of nodes start again from the first: with 3 nodes, index 4 gets the node
// at index 1.
int32_t InTurn(const List<int32_t>& nodes, int32_t indexWithinTeam) {
    return nodes[Remainder(indexWithinTeam, nodes.Count())];
}

int32_t FindReadyNode(int32_t tags, int32_t indexWithinTeam) {
    const List<int32_t> nodes = NodesWith(tags | Tag("Combat"));
    // `CharacterIndex` counts from 1, so the unit with index 0 looks for 1. If no node has its
    // number, the unit takes its turn among all that match the tags.
    const int numbered = nodes.FindIndex(
        [&](int32_t node) { return UnitNavigation::Instance()->Nodes[node]->CharacterIndex == indexWithinTeam + 1; });
    return numbered >= 0 ? nodes[numbered] : InTurn(nodes, indexWithinTeam);
}

int32_t ReadyNodeOf(const Actor& actor) {
    return FindReadyNode(WaveTag(actor.Wave) | TeamTag(*actor.Team), actor.IndexWithinTeam);
}

}  // namespace

void Formation::MoveToSpawnNode(const Actor& actor) const {
    const List<int32_t> nodes = NodesWith(WaveTag(actor.Wave) | TeamTag(*actor.Team) | Tag("Spawn"));
    actor.Navigator().MoveToNode(InTurn(nodes, actor.IndexWithinTeam));
}

void Formation::MoveToReadyNode(const Actor& actor) const {
    actor.Navigator().MoveToNode(ReadyNodeOf(actor));
    // Index 1 asks for the node numbered 2, or else the second in turn. The tags of all waves keep
    // this point the same from wave to wave.
    const int32_t opposite = FindReadyNode(TeamTag(_stage.TeamAfter(*actor.Team)) | EveryWaveTag(), 1);
    Face(actor, UnitNavigation::Instance()->Nodes[opposite]->Position);
}

void Formation::TravelToReadyNode(const Actor& actor) const {
    UnitNavigator& navigator = actor.Navigator();
    navigator.TravelTo(ReadyNodeOf(actor), false);
    navigator.SetMovementSpeedForTravelTime(_stage.Settings.IntermissionActorMoveDuration);
    if (!actor.Team->IsNPC) _stage.Camera.FocusCameraFollowUnitUntilDestination(actor);
}

Routine Formation::WaitForMovingUnits() const {
    // The copy lives in the routine's frame, so the script is released when the last walk ends and
    // the routine finishes.
    const BattleStage::Hold hold = _stage.HoldScript();
    co_await While([this] { return _stage.Actors.Any([](const Shared<Actor>& actor) { return IsWalking(*actor); }); });
}

void Face(const Actor& actor, Vec3 point) {
    // The height is dropped before normalizing. A point straight above or below leaves a zero
    // vector, which gives no direction to turn to.
    const Vec3 direction = Normalized((point - actor.Navigator().Position()) * Vec3(1, 0, 1));
    if (direction != Vec3()) actor.Navigator().RotateTo(LookRotation(direction), false);
}

bool IsWalking(const Actor& actor) {
    const UnitNavigator& navigator = actor.Navigator();
    // The path is read only after it is known to be valid.
    return navigator.HasValidPath() && navigator.PathOffset() < navigator.CurrentPath().Length;
}

}  // namespace Velmora::Combat
