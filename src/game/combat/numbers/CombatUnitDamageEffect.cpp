#include "game/combat/numbers/CombatUnitDamageEffect.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "model/character/stats/Damage.h"

namespace Velmora::Combat {

using namespace Engine;

DESCRIBE(CombatUnitDamageEffect) {
    type.Base<CombatEffect>().REQUIRED_FIELDS(_physicalText, _criticalText, _damageOverTimeText, _healOverTimeText,
                                              _criticalAttack, _criticalDefence);
}

void CombatUnitDamageEffect::Play(Vec3 position, int positionIndex, const Model::Damage& damage,
                                  const std::string& contributor) {
    Place(position, positionIndex);
    const bool isBlow = damage.Physical > 0;
    const bool heals = !isBlow && damage.Physical + damage.Direct < 0;
    const Handle<Label>& shown = heals                     ? _healOverTimeText
                                 : !isBlow                 ? _damageOverTimeText
                                 : damage.IsCriticalAttack ? _criticalText
                                                           : _physicalText;
    // A blow that also burns or cures shows that part under its total.
    const Handle<Label>& direct = damage.Direct > 0 ? _damageOverTimeText : _healOverTimeText;
    const bool showsDirect = isBlow && damage.Direct != 0;
    for (const Handle<Label>& label : {_physicalText, _criticalText, _damageOverTimeText, _healOverTimeText}) {
        label->Owner().SetActive(label == shown || (showsDirect && label == direct));
    }
    const auto withSign = [&](Lumo::Sdk::FixedPoint amount, bool gain) {
        const std::string text = FPString(amount);
        return contributor + (text == "0" ? "" : gain ? "+" : "-") + text;
    };
    shown->SetText(withSign(damage.AbsoluteTotal(), heals));
    if (showsDirect) direct->SetText(withSign(damage.Direct, damage.Direct < 0));
    _criticalAttack->SetActive(isBlow && damage.IsCriticalAttack);
    _criticalDefence->SetActive(isBlow && damage.IsCriticalDefence);
}

}  // namespace Velmora::Combat
