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

void FingerPopup::OnUpdate() {
    const float pixelsPerUnit = _finger->RootCanvas()->ScaleFactor();
    _finger->SetSize(Vec2(float(Screen::Height()) * Size / pixelsPerUnit));
    _finger->SetAnchoredPosition(Input::PointerPosition() / pixelsPerUnit);
}

}  // namespace Velmora
