/*
 * Tells a hold from a click by timing the press on the unscaled clock. Pointer down starts a
 * routine that draws the progress and raises `OnLongPress` when the time is up; pointer up,
 * disabling or a new press ends it. The click handler measures the same press itself and swallows
 * the click if it was a hold.
 */
#include "game/ux/widgets/LongPressButton.h"

#include "core/types/Describe.h"
#include "engine/assets/markup/Vocabulary.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

namespace Velmora {
namespace {

using namespace Engine;

const SceneElement c_element{"HoldButton", {"Widget", "LongPressButton"}, {"Image", "WidgetGroup"}};

}  // namespace

DESCRIBE(LongPressButton) {
    type.Base<ButtonAnalytics>().FIELDS(_longPressDuration, _longPressProgress, _longPressStartColor,
                                        _longPressEndColor, _longPressEasing);
}

void LongPressButton::OnPointerDown(const PointerEvent& event) {
    EndHold();
    _pressTime = Time::UnscaledNow();
    // With no listener there is no hold to show, and the press stays an ordinary click.
    if (Accepts(event) && OnLongPress.HasListeners()) {
        if (_longPressProgress) _longPressProgress->Owner().SetActive(true);
        ShowProgress(0);
        _holding = StartRoutine(CoHold());
    }
    ButtonAnalytics::OnPointerDown(event);
}

void LongPressButton::OnPointerUp(const PointerEvent& event) {
    EndHold();
    ButtonAnalytics::OnPointerUp(event);
}

void LongPressButton::OnPointerClick(const PointerEvent& event) {
    // `EndHold` leaves `_pressTime` alone, so this works after the release too. With 0.4 seconds,
    // a press of 0.3 is a click and one of 0.5 is not.
    const bool isHold = OnLongPress.HasListeners() && Time::UnscaledNow() - _pressTime >= _longPressDuration;
    if (!isHold) ButtonAnalytics::OnPointerClick(event);
}

void LongPressButton::OnDisable() {
    // Keeps a button that is disabled in mid-press from raising the event later.
    EndHold();
    ButtonAnalytics::OnDisable();
}

/// The press counts for as long as it lasts, wherever the pointer goes meanwhile.
Routine LongPressButton::CoHold() {
    // A duration of 0 skips the loop, and with it the division, and raises the event at once.
    for (float held = 0; held < _longPressDuration; held = Time::UnscaledNow() - _pressTime) {
        ShowProgress(_longPressEasing.Evaluate(held / _longPressDuration));
        co_await NextFrame();
    }
    ShowProgress(_longPressEasing.Evaluate(1));
    OnLongPress.Raise();
}

void LongPressButton::ShowProgress(float progress) {
    if (!_longPressProgress) return;
    _longPressProgress->SetFillAmount(progress);
    _longPressProgress->SetColor(Lerp(_longPressStartColor, _longPressEndColor, progress));
}

void LongPressButton::EndHold() {
    _holding.Stop();
    if (_longPressProgress) _longPressProgress->Owner().SetActive(false);
}

}  // namespace Velmora
