/*
 * Sizes a marker once from the screen's height, then moves it to the pointer in every update.
 */
#include "game/ux/popups/FingerPopup.h"

#include "core/types/Describe.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(FingerPopup) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_finger).FIELDS(Size);
}

void FingerPopup::OnStart() {
    // Pixels become canvas units: height 1000, Size 0.1 and scale 2 give 50 units.
    _finger->SetSize(Vec2(float(Screen::Height()) * Size / _finger->RootCanvas()->ScaleFactor()));
}

void FingerPopup::OnUpdate() {
    _finger->SetAnchoredPosition(Input::PointerPosition() / _finger->RootCanvas()->ScaleFactor());
}

}  // namespace Velmora
