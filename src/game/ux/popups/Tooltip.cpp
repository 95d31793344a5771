#include "game/ux/popups/Tooltip.h"

#include <limits>

#include "core/types/Describe.h"
#include "engine/input/PointerSurface.h"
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
/// In pixels: how closely the place of a bubble is searched for controls that it would cover.
constexpr float c_probeStep = 24;
/// What the HUD keeps between its controls and the window's edges, which a bubble keeps too.
constexpr float c_screenMargin = 32;

bool IsControl(const SceneObject& object) {
    return HandlesPointer(object) || (object.Parent() && IsControl(*object.Parent()));
}

/// Such as what takes the street's presses under every screen: no place of a bubble keeps clear of it.
bool FillsTheScreen(const SceneObject& object) {
    const Handle<Widget> widget = object.GetComponent<Widget>();
    if (!widget) return false;
    const Rect rect = widget->ScreenRect();
    const Vec2 screen(Screen::Size());
    return rect.X <= 0.5f && rect.Y <= 0.5f && rect.Max().x >= screen.x - 0.5f && rect.Max().y >= screen.y - 0.5f;
}

}  // namespace

DESCRIBE(Tooltip) {
    type.Base<PopupBase>().REQUIRED_FIELDS(_messageBubble, _arrow, _label);
}

void Tooltip::Show(const Handle<SceneObject>& parent, std::string content, Handle<SceneObject> under,
                   List<Handle<Widget>> keepClear) {
    OpenOnTop<Tooltip>([=](Tooltip& tooltip) {
        tooltip.Init({}, parent, content, {0.5f, 1});
        tooltip._under = under;
        tooltip._keepClear = keepClear;
    });
}

void Tooltip::Init(Handle<Camera> uiCamera, Handle<SceneObject> parent, std::string content, Vec2 relativePivot) {
    _uiCamera = uiCamera;
    _parent = parent;
    _relativePivot = relativePivot;
    _secondsLeft = c_seconds;
    _under = {};
    _keepClear = {};
    _isBelow = {};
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

Vec2 Tooltip::AnchorOnScreen(const SceneObject& object, Vec2 relativePivot) const {
    if (const Handle<Widget> widget = object.GetComponent<Widget>()) {
        const Rect rect = widget->ScreenRect();
        return rect.Min() + rect.Size() * relativePivot;
    }
    return _uiCamera ? _uiCamera->WorldToScreen(object.Position()) : object.Position();
}

void Tooltip::Place() {
    _messageBubble->LayOutNow();
    const float pixelsPerUnit = _messageBubble->RootCanvas()->ScaleFactor();
    const Vec2 screen = Vec2(Screen::Size()) / pixelsPerUnit;
    const Vec2 above = AnchorOnScreen(*_parent, _relativePivot) / pixelsPerUnit;
    const Vec2 below = {above.x, AnchorOnScreen(_under ? *_under : *_parent, {_relativePivot.x, 0}).y / pixelsPerUnit};
    const Vec2 size = _messageBubble->Size();
    const float left = Clamp(above.x, c_screenMargin + size.x / 2, screen.x - c_screenMargin - size.x / 2) - size.x / 2;
    if (!_isBelow) {
        const auto inPixels = [&](float bottom) {
            return Rect{left * pixelsPerUnit, bottom * pixelsPerUnit, size.x * pixelsPerUnit, size.y * pixelsPerUnit};
        };
        _isBelow = HowMuchInTheWay(inPixels(below.y - c_gap - size.y)) < HowMuchInTheWay(inPixels(above.y + c_gap));
    }

    // The bubble hangs from its edge nearest the widget, and the arrow on that edge points at it.
    const Vec2 anchor = *_isBelow ? below : above;
    const float shift = std::round(left + size.x / 2 - anchor.x);
    const float edge = *_isBelow ? std::max(anchor.y - c_gap, c_screenMargin + size.y)
                                 : std::min(anchor.y + c_gap, screen.y - c_screenMargin - size.y);
    _messageBubble->SetPivot({0.5f, *_isBelow ? 1.f : 0.f});
    _messageBubble->SetAnchoredPosition({anchor.x + shift, edge});
    const float side = *_isBelow ? -1.f : 1.f;
    _arrow->SetAnchors({0.5f, *_isBelow ? 1.f : 0.f}, {0.5f, *_isBelow ? 1.f : 0.f});
    _arrow->SetAnchoredPosition({-shift, -side * std::abs(_arrow->AnchoredPosition().y)});
    _arrow->Owner().SetLocalScale({1, side, 1});
}

float Tooltip::HowMuchInTheWay(const Rect& bubble) const {
    constexpr float inTheWay = std::numeric_limits<float>::infinity();
    const float margin = c_screenMargin * _messageBubble->RootCanvas()->ScaleFactor();
    if (bubble.X < margin || bubble.Y < margin ||
        glm::any(glm::greaterThan(bubble.Max(), Vec2(Screen::Size()) - margin)))
        return inTheWay;
    const Handle<PopupBase> parentsPopup = _parent->GetComponentInParent<PopupBase>();
    for (float x = bubble.X; x <= bubble.Max().x; x += c_probeStep) {
        for (float y = bubble.Y; y <= bubble.Max().y; y += c_probeStep) {
            const Handle<SceneObject> hit = PickAt({x, y}).Object;
            if (!hit || hit->IsWithin(Owner()) || (parentsPopup && hit->IsWithin(parentsPopup->Owner()))) continue;
            if (IsControl(*hit) && !FillsTheScreen(*hit)) return inTheWay;
        }
    }
    // The less of them it covers the better: the corner of one rather than the whole of another.
    float covered = 0;
    for (const auto& widget : _keepClear) {
        if (!widget || !widget->Owner().IsActiveInHierarchy()) continue;
        const Rect overlap = widget->ScreenRect().Intersection(bubble);
        if (!overlap.IsEmpty()) covered += overlap.Width * overlap.Height;
    }
    return covered;
}

}  // namespace Velmora
