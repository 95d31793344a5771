#include "game/ux/popups/Tooltip.h"

#include "core/types/Describe.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Popups.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr float c_seconds = 5;
/// What the arrow takes between the bubble and the point.
constexpr float c_gap = 24;

}  // namespace

DESCRIBE(Tooltip) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_messageBubble, _arrow, _label);
}

void Tooltip::Show(const Handle<SceneObject>& parent, std::string content) {
    OpenOnTop<Tooltip>([=](Tooltip& tooltip) { tooltip.Init({}, parent, content, {0.5f, 1}); });
}

void Tooltip::Init(Handle<Camera> uiCamera, Handle<SceneObject> parent, std::string content, Vec2 relativePivot) {
    _uiCamera = uiCamera;
    _parent = parent;
    _relativePivot = relativePivot;
    _secondsLeft = c_seconds;
    _label->SetText(std::move(content));
}

void Tooltip::Close() {
    _parent = {};
    Popups().Close<Tooltip>();
}

void Tooltip::OnLateUpdate() {
    _secondsLeft -= Time::Delta();
    if (_secondsLeft <= 0 || !_parent || !_parent->IsActiveInHierarchy()) return Close();
    Place();
}

Vec2 Tooltip::AnchorOnScreen() const {
    if (const Handle<Widget> widget = _parent->GetComponent<Widget>()) {
        const Rect rect = widget->ScreenRect();
        return rect.Min() + rect.Size() * _relativePivot;
    }
    return _uiCamera ? _uiCamera->WorldToScreen(_parent->Position()) : _parent->Position();
}

void Tooltip::Place() {
    _messageBubble->LayOutNow();
    const float pixelsPerUnit = _messageBubble->RootCanvas()->ScaleFactor();
    const Vec2 screen = Vec2(Screen::Size()) / pixelsPerUnit;
    const Vec2 anchor = AnchorOnScreen() / pixelsPerUnit;
    const Vec2 size = _messageBubble->Size();

    const float shift = std::round(Clamp(anchor.x, size.x / 2, screen.x - size.x / 2) - anchor.x);
    const float bottom = std::min(anchor.y + c_gap, screen.y - size.y);
    _messageBubble->SetAnchoredPosition({anchor.x + shift, bottom});
    _arrow->SetAnchoredPosition({-shift, _arrow->AnchoredPosition().y});
}

}  // namespace Velmora
