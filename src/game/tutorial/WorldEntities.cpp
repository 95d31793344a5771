#include "game/tutorial/WorldEntities.h"

#include <algorithm>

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

Shared<Actor> FindOnTheField(ActorQuery query) {
    const Handle<CombatVisualization> director = CombatVisualization::Instance();
    const Shared<Actor> actor = director ? ((*director).*query)() : nullptr;
    return actor && actor->Unit && actor->UI ? actor : nullptr;
}

}  // namespace

Optional<WorldEntity> FindWorldEntity(std::string_view target) {
    if (target.find(FTUEVocabulary::WorldEntityPrefix) == std::string_view::npos) return {};
    WorldEntity entity;
    // The target's parts are separated by '_': "WorldEntity", the name, and an optional suffix of the name.
    if (!target.starts_with(FTUEVocabulary::WorldEntityPrefix)) {
        entity.KeepsScrim = true;
        return entity;
    }
    const std::string_view name = target.substr(FTUEVocabulary::WorldEntityPrefix.size());
    if (std::ranges::count(name, '_') > 1) return entity;

    if (name == "FTUEMissionGiver") {
        entity.IsInBattle = false;
        entity.IsNamed = true;
        if (const auto street = LocationController::Instance()) entity.Figure = street->GetFTUECharacterTransform();
        return entity;
    }
    if (name == "CurrentCharacterEnergy") {
        entity.IsNamed = true;
        if (const auto actor = FindOnTheField(&CombatVisualization::GetCurrentlySelectedActor)) {
            entity.Overlay = actor->UI->EnergyBar();
        }
        return entity;
    }
    for (const auto& [role, query] : c_roles) {
        if (role != name) continue;
        if (const auto actor = FindOnTheField(query)) entity = {&actor->Unit->Owner(), &actor->UI->Owner()};
        entity.IsNamed = true;
        return entity;
    }
    entity.KeepsScrim = true;
    return entity;
}

}  // namespace Velmora
