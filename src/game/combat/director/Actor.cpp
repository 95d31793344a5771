#include "game/combat/director/Actor.h"

#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/overlay/CombatUnit.h"
#include "game/location/navigation/UnitNavigator.h"

namespace Velmora::Combat {
namespace {

float ShareOf(Model::FixedPoint value, Model::FixedPoint maximum) {
    return maximum == 0 ? 0 : value.ToFloat() / maximum.ToFloat();
}

}  // namespace

Navigation::UnitNavigator& Actor::Navigator() const {
    return *Unit->Navigator;
}

CharacterAnimation& Actor::Character() const {
    return *Unit->Character;
}

bool Actor::SeemsAlive() const {
    // A reaction is shown later than it acted, so a bar may touch 0 on the way although its unit never fell.
    const bool hasHealth = Shown().Health >= 1;
    return hasHealth || (IsActiveInCombat && IsAlive());
}

float Actor::HealthShare(Model::FixedPoint health) const {
    return ShareOf(health, _stats->MaxHealth);
}

float Actor::EnergyShare(Model::FixedPoint energy) const {
    return ShareOf(energy, _stats->MaxEnergy);
}

}  // namespace Velmora::Combat
