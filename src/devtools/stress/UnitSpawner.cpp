/*
 * Spawns characters one after another at random nodes and keeps them busy. Each one loaded becomes
 * a child of the spawner and is sent walking; reaching its destination starts an attack, and after
 * a pause it walks on, which closes the loop. Clearing destroys the children, so code that resumes
 * after a wait must check that its character still exists.
 */
#include "devtools/stress/UnitSpawner.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Random.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/location/navigation/UnitNavigation.h"
#include "game/location/navigation/UnitNavigationTags.h"
#include "game/location/navigation/UnitNavigator.h"

namespace Velmora {

using namespace Engine;
using Navigation::UnitNavigation;
using Navigation::UnitNavigator;

namespace {

void WalkOn(UnitNavigator& navigator) {
    navigator.GetComponent<CharacterAnimation>()->SetIsMoving(true);
    navigator.TravelToTag(UnitNavigationTags::GetMask({"Default"}));
}

}  // namespace

DESCRIBE(UnitSpawner) {
    type.Base<Component>().FIELDS(Characters, UnitCount, AttackDelay, StartDelayRandomMin, StartDelayRandomRange);
}

Routine UnitSpawner::SpawnUnits() {
    _attackMovementDelayWait = Seconds(AttackDelay);
    if (Characters.empty()) co_return;
    const Handle<UnitNavigation> graph = UnitNavigation::Instance();
    // The count is copied here, so changing the field later does not affect this run. Zero or less
    // spawns nothing.
    for (int32_t left = UnitCount; left > 0; --left) {
        const int32_t node = graph->FindRandomNodeWithTag(UnitNavigationTags::GetMask({"Spawn"}), -1);
        // Without a node to spawn at, the rest of the run is given up.
        if (node < 0) co_return;
        // The cast comes before the division, as whole numbers would turn 150 milliseconds into 0
        // seconds instead of 0.15.
        co_await Seconds(float(StartDelayRandomMin + Random::Range(0, StartDelayRandomRange)) / 1000);

        const Vec3 position = graph->GetRandomPositionInsideNode(node);
        // The position is captured by value, since the loop may have moved on by the time the
        // character is loaded.
        CharacterLoader::Instance()->LoadCharacter(
            Characters[Random::Range(0, Characters.Count())],
            Bind(this, [this, position](Handle<SceneObject> original) { Spawn(*original, position); }));
    }
}

void UnitSpawner::Spawn(const SceneObject& original, Vec3 position) {
    const Handle<UnitNavigator> navigator =
        Instantiate(original, position, Quat(), &Owner())->GetOrAddComponent<UnitNavigator>();
    navigator->DestinationReached.Add(this,
                                      [this, navigator](const auto&, const auto&) { StartRoutine(Attack(navigator)); });
    WalkOn(*navigator);
}

Routine UnitSpawner::Attack(Handle<UnitNavigator> navigator) {
    const auto animation = navigator->GetComponent<CharacterAnimation>();
    animation->SetIsMoving(false);
    animation->PerformAttack(1);
    co_await _attackMovementDelayWait;
    // The character may have been cleared away during the pause.
    if (navigator) WalkOn(*navigator);
}

}  // namespace Velmora
