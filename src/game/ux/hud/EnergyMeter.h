#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class CashierModel;
}  // namespace Velmora::Model

namespace Velmora {

/// The player's energy, and the wait for the next point, whose share gone by is the bar's width.
/// `widgets/EnergyMeter` is one.
class EnergyMeter final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EnergyMeter>& type);

    void Init(const Shared<Model::CashierModel>& cashier);

private:
    void OnUpdate() override;

    Handle<Engine::Label> _amount;
    Handle<Engine::Label> _timeLeft;
    Handle<Engine::Image> _energyBar;

    Handle<Model::CashierModel> _cashier;
    int64_t _rechargeTime = 0;
};

}  // namespace Velmora
