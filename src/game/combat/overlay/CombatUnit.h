#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"

namespace Velmora {
class CharacterAnimation;
namespace Model {
class CharacterStats;
class ISkill;
}  // namespace Model
namespace Navigation {
class UnitNavigator;
}
}  // namespace Velmora

namespace Velmora::Combat {

/// Makes a character a fighter: joins its figure, its legs and its numbers.
class CombatUnit final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CombatUnit>& type);

    /// Without one, the calls below do nothing.
    Handle<Velmora::CharacterAnimation> Character;
    Handle<Navigation::UnitNavigator> Navigator;
    Shared<Model::CharacterStats> Stats;
    List<Shared<Model::ISkill>> Skills;

    /// From now on the character runs whenever the navigator moves, at its pace.
    void SetupAnimations();
    void PerformAttack(int attackIndex);
    void HitEffect(int hitIndex, bool takeDamage, bool receiveHealing, bool isDisabled, bool isTaunted, bool isDead);
};

}  // namespace Velmora::Combat
