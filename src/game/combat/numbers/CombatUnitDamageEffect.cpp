#include "game/combat/numbers/CombatUnitDamageEffect.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "model/character/stats/Damage.h"

namespace Velmora::Combat {

using namespace Engine;

namespace {

constexpr const char* c_minusSign = "-";
constexpr const char* c_plusSign = "+";

}  // namespace

DESCRIBE(CombatUnitDamageEffect) {
    type.Base<CombatEffect>().REQUIRED_FIELDS(_physicalText, _criticalText, _damageOverTimeText, _healOverTimeText,
                                              _criticalAttack, _criticalDefence);
}

void CombatUnitDamageEffect::Play(Vec3 position, int positionIndex, const Model::Damage& damage,
                                  const std::string& contributor) {
    Place(position, positionIndex);
    // The main number carries the total, with the sign of a blow or else of a gain, and one of the labels under it the
    // direct part, burn or cure, zero included; the other keeps what it had. Which of them show is decided apart.
    const std::string total =
        contributor + (damage.Physical > 0 ? c_minusSign : c_plusSign) + FPString(damage.AbsoluteTotal());
    _physicalText->SetText(total);
    _criticalText->SetText(total);
    const bool burns = damage.Direct > 0;
    (burns ? _damageOverTimeText : _healOverTimeText)
        ->SetText(contributor + (burns ? c_minusSign : c_plusSign) + FPString(damage.Direct));

    const bool isBlow = damage.Physical > 0;
    const Handle<Label>& shown = isBlow  ? (damage.IsCriticalAttack ? _criticalText : _physicalText)
                                 : burns ? _damageOverTimeText
                                 : damage.Physical + damage.Direct < 0 ? _healOverTimeText
                                                                       : _physicalText;
    // A blow that also burns or cures shows that part under its total.
    const Handle<Label>& direct = burns ? _damageOverTimeText : _healOverTimeText;
    const bool showsDirect = isBlow && damage.Direct != 0;
    for (const Handle<Label>& label : {_physicalText, _criticalText, _damageOverTimeText, _healOverTimeText}) {
        label->Owner().SetActive(label == shown || (showsDirect && label == direct));
    }
    _criticalAttack->SetActive(isBlow && damage.IsCriticalAttack);
    _criticalDefence->SetActive(isBlow && damage.IsCriticalDefence);
}

}  // namespace Velmora::Combat
