#include "game/ux/popups/Tooltip.h"

#include <array>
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
/// In how many steps to each side a bubble may slide along its point: at most until its arrow, which needs this much
/// room from the bubble's corner, reaches the corner.
constexpr int c_slideSteps = 5;
constexpr float c_arrowRoom = 36;
/// In units of the canvas, from every edge of the window: what the HUD's top bar and columns keep from its sides.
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
                   List<Handle<Widget>> keepClear, List<Handle<Widget>> mayCover) {
    OpenOnTop<Tooltip>([=](Tooltip& tooltip) {
        tooltip.Init({}, parent, content, {0.5f, 1});
        tooltip._under = under;
        tooltip._keepClear = keepClear;
        tooltip._mayCover = mayCover;
    });
}

void Tooltip::Init(Handle<Camera> uiCamera, Handle<SceneObject> parent, std::string content, Vec2 relativePivot) {
    _uiCamera = uiCamera;
    _parent = parent;
    _relativePivot = relativePivot;
    _secondsLeft = c_seconds;
    _under = {};
    _keepClear = {};
    _mayCover = {};
    _side = {};
    _slide = 0;
    _label->SetText(std::move(content));
}

void Tooltip::Close() {
    _parent = {};
    Popups().Close<Tooltip>();
}

Rect Tooltip::BubbleOnScreen() const {
    return _messageBubble->ScreenRect();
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

float Tooltip::SlideUnderArrow(Side side) const {
    const Vec2 size = _messageBubble->Size();
    return std::max(0.f, (side == Side::Right || side == Side::Left ? size.y : size.x) / 2 - c_arrowRoom);
}

float Tooltip::ReachAlongEdge(Side side, float pixelsPerUnit) const {
    if (side != Side::Right && side != Side::Left) return 0;
    return (AnchorOnScreen(*_parent, {0, 1}).y - AnchorOnScreen(*_parent, {0, 0}).y) / 4 / pixelsPerUnit;
}

Vec2 Tooltip::PointFrom(Side side, float slide, float pixelsPerUnit) const {
    switch (side) {
        case Side::Above: return AnchorOnScreen(*_parent, _relativePivot) / pixelsPerUnit;
        case Side::Below:
            return {PointFrom(Side::Above, slide, pixelsPerUnit).x,
                    AnchorOnScreen(_under ? *_under : *_parent, {_relativePivot.x, 0}).y / pixelsPerUnit};
        case Side::Right:
        case Side::Left: {
            // A slide farther than the arrow can follow under the bubble takes the point along the edge.
            const float room = SlideUnderArrow(side), reach = ReachAlongEdge(side, pixelsPerUnit);
            const float along = Clamp(slide - Clamp(slide, -room, room), -reach, reach);
            return AnchorOnScreen(*_parent, {side == Side::Right ? 1.f : 0.f, 0.5f}) / pixelsPerUnit + Vec2(0, along);
        }
    }
    return {};
}

Rect Tooltip::BubbleAt(Side side, float slide, float pixelsPerUnit) const {
    const Vec2 screen = Vec2(Screen::Size()) / pixelsPerUnit;
    const Vec2 size = _messageBubble->Size(), point = PointFrom(side, slide, pixelsPerUnit);
    const float left = Clamp(point.x + slide - size.x / 2, c_screenMargin, screen.x - c_screenMargin - size.x);
    const float bottom = Clamp(point.y + slide - size.y / 2, c_screenMargin, screen.y - c_screenMargin - size.y);
    switch (side) {
        case Side::Above: return {left, std::min(point.y + c_gap, screen.y - c_screenMargin - size.y), size.x, size.y};
        case Side::Below: return {left, std::max(point.y - c_gap - size.y, c_screenMargin), size.x, size.y};
        case Side::Right: return {point.x + c_gap, bottom, size.x, size.y};
        case Side::Left: return {point.x - c_gap - size.x, bottom, size.x, size.y};
    }
    return {};
}

void Tooltip::Place() {
    _messageBubble->LayOutNow();
    if (_arrowReach == 0) _arrowReach = std::abs(_arrow->AnchoredPosition().y);
    const float pixelsPerUnit = _messageBubble->RootCanvas()->ScaleFactor();
    if (!_side) {
        // Of the places as little in the way, above or below comes before beside, the nearer to the point first, and
        // above before below.
        const auto inPixels = [&](const Rect& rect) {
            return Rect{rect.X * pixelsPerUnit, rect.Y * pixelsPerUnit, rect.Width * pixelsPerUnit,
                        rect.Height * pixelsPerUnit};
        };
        float least = std::numeric_limits<float>::infinity();
        const auto consider = [&](Side side, float slide) {
            const Rect bubble = inPixels(BubbleAt(side, slide, pixelsPerUnit));
            // Probing for controls costs a pick a few dozen pixels apart: only a place that may be better is probed.
            if (_side && HowMuchCovered(bubble) >= least) return;
            const float inTheWay = HowMuchInTheWay(bubble);
            if (!_side || inTheWay < least) least = inTheWay, _side = side, _slide = slide;
        };
        for (const bool isBeside : {false, true}) {
            const auto sides = isBeside ? std::array{Side::Right, Side::Left} : std::array{Side::Above, Side::Below};
            const float most = SlideUnderArrow(sides[0]) + ReachAlongEdge(sides[0], pixelsPerUnit);
            for (int step = 0; step <= 2 * c_slideSteps; ++step) {
                const int steps = (step + 1) / 2;
                const float slide = float(step % 2 == 0 ? -steps : steps) * most / c_slideSteps;
                for (const Side side : sides) consider(side, slide);
            }
        }
    }

    // The bubble hangs from its edge nearest the point, and the arrow on that edge points at it.
    const Rect bubble = BubbleAt(*_side, _slide, pixelsPerUnit);
    const Vec2 point = PointFrom(*_side, _slide, pixelsPerUnit);
    struct Edge {
        Vec2 Pivot, Arrow;
        float Turn;
    };
    const Edge edge = std::array{Edge{{0.5f, 0}, {point.x - bubble.Center().x, -_arrowReach}, 0},
                                 Edge{{0.5f, 1}, {point.x - bubble.Center().x, _arrowReach}, 180},
                                 Edge{{0, 0.5f}, {-_arrowReach, point.y - bubble.Center().y}, -90},
                                 Edge{{1, 0.5f}, {_arrowReach, point.y - bubble.Center().y}, 90}}[int(*_side)];
    _messageBubble->SetPivot(edge.Pivot);
    _messageBubble->SetAnchoredPosition(
        {std::round(bubble.X + bubble.Width * edge.Pivot.x), std::round(bubble.Y + bubble.Height * edge.Pivot.y)});
    _arrow->SetAnchors(edge.Pivot, edge.Pivot);
    _arrow->SetAnchoredPosition(glm::round(edge.Arrow));
    _arrow->Owner().SetLocalRotation(AngleAxis(edge.Turn, Axis::Forward));
}

float Tooltip::HowMuchInTheWay(const Rect& bubble) const {
    constexpr float inTheWay = std::numeric_limits<float>::infinity();
    const float margin = c_screenMargin * _messageBubble->RootCanvas()->ScaleFactor();
    if (bubble.X < margin || bubble.Y < margin ||
        glm::any(glm::greaterThan(bubble.Max(), Vec2(Screen::Size()) - margin)))
        return inTheWay;
    const Handle<PopupBase> parentsPopup = _parent->GetComponentInParent<PopupBase>();
    // Evenly, from edge to edge.
    const glm::ivec2 probes = glm::ivec2(glm::ceil(bubble.Size() / c_probeStep)) + 1;
    for (int i = 0; i < probes.x; ++i) {
        for (int j = 0; j < probes.y; ++j) {
            const Vec2 at = bubble.Min() + bubble.Size() * Vec2(i, j) / Vec2(glm::max(probes - 1, 1));
            const Handle<SceneObject> hit = PickAt(glm::min(at, bubble.Max() - 0.5f)).Object;
            if (!hit || hit->IsWithin(Owner()) || (parentsPopup && hit->IsWithin(parentsPopup->Owner()))) continue;
            if (IsControl(*hit) && !FillsTheScreen(*hit)) return inTheWay;
        }
    }
    return HowMuchCovered(bubble);
}

float Tooltip::HowMuchCovered(const Rect& bubble) const {
    // The less of them it covers the better: the corner of one rather than the whole of another.
    const auto covered = [&](const List<Handle<Widget>>& widgets) {
        float area = 0;
        for (const auto& widget : widgets) {
            if (!widget || !widget->Owner().IsActiveInHierarchy()) continue;
            const Rect overlap = widget->ScreenRect().Intersection(bubble);
            if (!overlap.IsEmpty()) area += overlap.Width * overlap.Height;
        }
        return area;
    };
    return covered(_keepClear) + covered(_mayCover) / 100;
}

}  // namespace Velmora
