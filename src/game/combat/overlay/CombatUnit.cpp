#include "game/combat/overlay/CombatUnit.h"

#include "core/types/Describe.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/location/navigation/UnitNavigator.h"

namespace Velmora::Combat {

DESCRIBE(CombatUnit) {
    type.Base<Component>();
}

void CombatUnit::SetupAnimations() {
    if (!Character) return;
    // The figure looked for a navigator of its own when it was made, before this one was added.
    Character->SetNavigator(Navigator);
    Navigator->OnStartMoving.Add(this, [this](auto&&...) { Character->SetIsMoving(true); });
    Navigator->OnEndMoving.Add(this, [this](auto&&...) { Character->SetIsMoving(false); });
}

void CombatUnit::PerformAttack(int attackIndex) {
    if (Character) Character->PerformAttack(attackIndex);
}

void CombatUnit::HitEffect(int hitIndex, bool takeDamage, bool receiveHealing, bool isDisabled, bool isTaunted,
                           bool isDead) {
    if (Character) Character->HitEffect(hitIndex, takeDamage, receiveHealing, isDisabled, isTaunted, isDead);
}

}  // namespace Velmora::Combat
