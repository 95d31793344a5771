/*
 * Turns a step's target string into the scene objects that the tutorial points at in a street or a
 * battle. FindWorldEntity filters on the prefix, reads the rest as a name, and asks the street's
 * controller or the battle's director for the object. One table pairs battle names with the
 * director's queries, and the looser check behind IsNamed reads the same table. Nothing is kept
 * between calls, and a known name whose object is absent still yields an entity, with empty
 * handles.
 */
#include "game/tutorial/WorldEntities.h"

#include <algorithm>

#include "core/text/Strings.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/combat/overlay/CombatUnitUIOverlay.h"
#include "game/location/street/LocationController.h"
#include "game/tutorial/FTUEVocabulary.h"

namespace Velmora {
namespace {

using Combat::Actor;
using Combat::CombatVisualization;
using ActorQuery = Shared<Actor> (CombatVisualization::*)() const;

// A name and its "_TargetArrow" form share a query, so both lead to the same actor.
constexpr std::pair<std::string_view, ActorQuery> c_roles[] = {
    {"CurrentCharacterInBattle", &CombatVisualization::GetCurrentlySelectedActor},
    {"FirstEnemyWithActiveStatusEffects", &CombatVisualization::GetEnemyWithActiveStatusEffects},
    {"MostVulnerableEnemy", &CombatVisualization::GetMostVulnerableEnemy},
    {"MostVulnerableEnemy_TargetArrow", &CombatVisualization::GetMostVulnerableEnemy},
    {"LeastVulnerableEnemy", &CombatVisualization::GetLeastVulnerableEnemy},
    {"LeastVulnerableEnemy_TargetArrow", &CombatVisualization::GetLeastVulnerableEnemy},
    {"MostVulnerableAlly", &CombatVisualization::GetMostVulnerableAlly},
    {"MostVulnerableAlly_TargetArrow", &CombatVisualization::GetMostVulnerableAlly},
    {"LeastVulnerableAlly", &CombatVisualization::GetLeastVulnerableAlly},
    {"LeastVulnerableAlly_TargetArrow", &CombatVisualization::GetLeastVulnerableAlly},
};

// Null when there is no director, when the query finds nobody, or when the actor lacks its unit or
// its UI, so callers may dereference both.
Shared<Actor> FindOnTheField(ActorQuery query) {
    const Handle<CombatVisualization> director = CombatVisualization::Instance();
    const Shared<Actor> actor = director ? ((*director).*query)() : nullptr;
    return actor && actor->Unit && actor->UI ? actor : nullptr;
}

/// Whether the target names an entity that the tutorial knows, as its second part or its second and third joined,
/// whatever its first part and however many parts follow.
bool NamesAnEntity(std::string_view target) {
    const List<std::string> parts = Strings::Split(target, '_');
    if (parts.Count() < 2) return false;
    // "WorldEntity_MostVulnerableEnemy_TargetArrow" has three parts and is looked up as
    // "MostVulnerableEnemy_TargetArrow".
    const std::string name = parts.Count() == 2 ? parts[1] : parts[1] + "_" + parts[2];
    return name == "FTUEMissionGiver" || name == "CurrentCharacterEnergy" ||
           std::ranges::any_of(c_roles, [&](const auto& role) { return role.first == name; });
}

}  // namespace

Optional<WorldEntity> FindWorldEntity(std::string_view target) {
    if (target.find(FTUEVocabulary::WorldEntityPrefix) == std::string_view::npos) return {};
    WorldEntity entity;
    entity.IsNamed = NamesAnEntity(target);
    // The target's parts are separated by '_': "WorldEntity", the name, and an optional suffix of the name.
    if (!target.starts_with(FTUEVocabulary::WorldEntityPrefix)) {
        // The prefix stands further in, so nothing is looked up and both handles stay empty.
        entity.KeepsScrim = true;
        return entity;
    }
    const std::string_view name = target.substr(FTUEVocabulary::WorldEntityPrefix.size());
    // Two or more separators left in the name mean more than three parts. KeepsScrim is still
    // false here, so the scrim hides although no object is found.
    if (std::ranges::count(name, '_') > 1) return entity;

    if (name == "FTUEMissionGiver") {
        entity.IsInBattle = false;
        if (const auto street = LocationController::Instance()) entity.Figure = street->GetFTUECharacterTransform();
        return entity;
    }
    if (name == "CurrentCharacterEnergy") {
        if (const auto actor = FindOnTheField(&CombatVisualization::GetCurrentlySelectedActor)) {
            entity.Overlay = actor->UI->EnergyBar();
        }
        return entity;
    }
    for (const auto& [role, query] : c_roles) {
        if (role != name) continue;
        if (const auto actor = FindOnTheField(query)) entity = {&actor->Unit->Owner(), &actor->UI->Owner()};
        // The braces above replace the whole entity and so put IsNamed back to false; it has to be
        // set again after them.
        entity.IsNamed = true;
        return entity;
    }
    entity.KeepsScrim = true;
    return entity;
}

}  // namespace Velmora
