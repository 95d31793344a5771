/*
 * Shows the player's amount of Gas out of its maximum, the time to the next recharge and a bar
 * that fills as that time passes, all read from the cashier model on each update.
 */
#include "game/ux/hud/EnergyMeter.h"

#include "core/types/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/UXHelpers.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

DESCRIBE(EnergyMeter) {
    type.Base<Component>().REQUIRED_FIELDS(_amount, _timeLeft, _energyBar);
}

void EnergyMeter::Init(const Shared<Model::CashierModel>& cashier) {
    _cashier = cashier;
    // Read once, so a recharge time that changes later reaches the bar only through another Init.
    _rechargeTime = cashier->GetRechargeTime(Model::CurrencyType::Gas);
    OnUpdate();
}

void EnergyMeter::OnUpdate() {
    if (!_cashier || !Game().Pipeline) return;
    constexpr auto energy = Model::CurrencyType::Gas;
    const int64_t now = Game().Pipeline->Time();
    const int64_t left = _cashier->GetTimeToNextRecharge(energy, now);

    _amount->SetText(Format("{0}/{1}", _cashier->GetCurrencyAmount(energy, now), _cashier->GetCurrencyMax(energy)));
    _timeLeft->SetText(left == 0 ? "" : UXHelpers::FormatTime(left));
    // A recharge time of none, as content may give, leaves the bar full rather than of no width at all.
    const Engine::Vec3 scale{left == 0 || _rechargeTime <= 0 ? 1 : 1 - float(left) / float(_rechargeTime), 1, 1};
    // With 75 of 300 left the scale is 0.75, and it is written only when it differs from the
    // present one.
    if (_energyBar->Owner().LocalScale() != scale) _energyBar->Owner().SetLocalScale(scale);
}

}  // namespace Velmora
