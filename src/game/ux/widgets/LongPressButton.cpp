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
    ButtonAnalytics::OnPointerDown(event);
    EndHold();
    _longPressDone = false;
    if (Accepts(event) && OnLongPress.HasListeners()) _holding = StartRoutine(CoHold());
}

void LongPressButton::OnPointerUp(const PointerEvent& event) {
    EndHold();
    ButtonAnalytics::OnPointerUp(event);
}

void LongPressButton::OnPointerExit(const PointerEvent& event) {
    EndHold();
    ButtonAnalytics::OnPointerExit(event);
}

void LongPressButton::OnPointerClick(const PointerEvent& event) {
    if (!_longPressDone) ButtonAnalytics::OnPointerClick(event);
}

void LongPressButton::OnDisable() {
    EndHold();
    ButtonAnalytics::OnDisable();
}

Routine LongPressButton::CoHold() {
    for (float held = 0; held < _longPressDuration; held += Time::UnscaledDelta()) {
        ShowProgress(_longPressEasing.Evaluate(held / _longPressDuration));
        co_await NextFrame();
    }
    ShowProgress(0);
    _longPressDone = true;
    OnLongPress.Raise();
}

void LongPressButton::ShowProgress(float progress) {
    if (!_longPressProgress) return;
    _longPressProgress->SetFillAmount(progress);
    _longPressProgress->SetColor(Lerp(_longPressStartColor, _longPressEndColor, progress));
}

void LongPressButton::EndHold() {
    _holding.Stop();
    ShowProgress(0);
}

}  // namespace Velmora
