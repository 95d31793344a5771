#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Widget;
}

namespace Velmora::Combat {

/// For a world canvas at a unit's feet. It faces its camera and is as large on the screen as a HUD would be,
/// however close the camera comes.
class UnitBillboard final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UnitBillboard>& type);

    /// Of the unit, in metres.
    float Height = 1.8f;

private:
    void OnLateUpdate() override;

    /// Kept reaching from the feet to that height, and as wide as the unit. Its pivot is at its bottom.
    Handle<Engine::Widget> _body;
};

}  // namespace Velmora::Combat
