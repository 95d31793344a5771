#pragma once

#include "engine/scene/Curve.h"
#include "game/assets/probes/ButtonAnalytics.h"

namespace Velmora {

/// A button that can also be held; a press that lasts as long as a hold is no click. In a scene file it is a
/// `<HoldButton>`.
class LongPressButton final : public UX::ButtonAnalytics {
public:
    static void Describe(TypeBuilder<LongPressButton>& type);

    /// Once in a press, while it is still held. Without a listener every press is a click.
    Event<> OnLongPress;

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    void OnDisable() override;
    Engine::Routine CoHold();
    void ShowProgress(float progress);
    void EndHold();

    float _longPressDuration = 0.4f;
    /// Optional: it fills and changes colour as the press goes on.
    Handle<Engine::Image> _longPressProgress;
    Engine::Color _longPressStartColor = Engine::Color::White.WithAlpha(0);
    Engine::Color _longPressEndColor = Engine::Color::White;
    Engine::Curve _longPressEasing = Engine::Curve::EaseInOut(0, 0, 1, 1);

    Engine::RoutineHandle _holding;
    /// On the unscaled clock, so that a hold works while the battle's time stands still.
    float _pressTime = 0;
};

}  // namespace Velmora
