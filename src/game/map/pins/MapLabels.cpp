#include "game/map/pins/MapLabels.h"

#include <array>

#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/Tooltip.h"

namespace Velmora {
namespace {

using namespace Engine;

/// In units of a pin's canvas: between a caption and the marker above or below it, and beside it.
constexpr float c_gap = 4;
constexpr float c_sideGap = 8;
constexpr float c_fadeSeconds = 0.2f;

/// The sides of a marker where its caption may stand, in the order in which they are tried.
enum class Side { Below, BelowRight, BelowLeft, Right, Left, Above, AboveRight, AboveLeft };
constexpr std::array c_sides{Side::Below, Side::BelowRight, Side::BelowLeft,  Side::Right,
                             Side::Left,  Side::Above,      Side::AboveRight, Side::AboveLeft};

Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.X + by.x, rect.Y + by.y, rect.Width, rect.Height};
}

/// In the local space of `canvas`, whose origin is the pin's point: the pin's canvases lie on one another.
Rect InCanvas(const Widget& part, const SceneObject& canvas) {
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec3& corner : part.WorldCorners()) {
        const Vec2 local(canvas.InverseTransformPoint(corner));
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    return Rect::FromCorners(min, max);
}

/// A pin's caption and what stands around its point, in the caption's canvas.
struct Shape {
    /// The marker alone, and with all that is shown on and over it.
    Rect Marker, Marks;
    /// The rows that show, about the caption's pivot.
    Rect Rows;

    /// Where the caption's pivot goes, for its rows to stand on that side of the marks.
    Vec2 PivotAt(Side side) const {
        const float below = Marks.Y - c_gap - Rows.Max().y, above = Marks.Max().y + c_gap - Rows.Y;
        const float middle = Marker.Center().y - Rows.Center().y, centred = Marker.Center().x - Rows.Center().x;
        switch (side) {
            case Side::Below: return {centred, below};
            // Half a caption aside, from the marker's tip.
            case Side::BelowRight: return {Marker.Center().x - Rows.X, below};
            case Side::BelowLeft: return {Marker.Center().x - Rows.Max().x, below};
            case Side::Right: return {Marks.Max().x + c_sideGap - Rows.X, middle};
            case Side::Left: return {Marks.X - c_sideGap - Rows.Max().x, middle};
            case Side::Above: return {centred, above};
            case Side::AboveRight: return {Marker.Center().x - Rows.X, above};
            case Side::AboveLeft: return {Marker.Center().x - Rows.Max().x, above};
        }
        return {};
    }
};

bool IsShown(const Widget& widget) {
    return widget.Owner().IsActiveInHierarchy();
}

}  // namespace

List<Rect> WhatTheHudShows() {
    List<Rect> shown;
    const Handle<StreetHUD> hud = Popups().GetFromCache<StreetHUD>();
    if (!hud || !Popups().IsOpen<StreetHUD>()) return shown;
    Canvas::RefreshAll();
    for (const Handle<Button>& button : hud->Owner().GetComponentsInChildren<Button>()) {
        if (button->Owner().IsActiveInHierarchy()) shown.Add(button->GetWidget().ScreenRect());
    }
    for (const Handle<Label>& label : hud->Owner().GetComponentsInChildren<Label>()) {
        if (label->Owner().IsActiveInHierarchy() && !label->Text().empty())
            shown.Add(label->GetWidget().ScreenRectOf(label->TextRect()));
    }
    return shown;
}

MapLabels::Placed& MapLabels::PlacedFor(const Handle<MapItem>& pin) {
    const int index = _placed.FindIndex([&](const Placed& placed) { return placed.Pin == pin; });
    if (index >= 0) return _placed[index];
    _placed.Add({pin});
    return _placed.back();
}

void MapLabels::LayOut(const List<Handle<MapItem>>& pins) {
    _placed.RemoveAll([](const Placed& placed) { return !placed.Pin; });
    const List<Handle<MapItem>> shown = pins.Where([](const auto& pin) { return pin->Owner().IsActiveInHierarchy(); });
    const List<Rect> keepClear = WhatTheHudShows();

    // What no caption may cover: the marks of every pin but its own, the captions placed before it, and a tooltip,
    // such as a locked street's, that has found no place clear of the captions.
    struct Taken {
        const MapItem* Pin;
        Rect OnScreen;
    };
    List<Taken> taken;
    if (const auto note = Popups().GetFromCache<Tooltip>(); note && Popups().IsOpen<Tooltip>())
        taken.Add({nullptr, note->BubbleOnScreen()});
    for (const auto& pin : shown) {
        for (const auto& mark : pin->Marks()) {
            if (IsShown(*mark)) taken.Add({pin.Get(), mark->ScreenRect()});
        }
    }
    const Rect screen{0, 0, float(Screen::Size().x), float(Screen::Size().y)};

    for (const auto& pin : shown) {
        const SceneObject& canvas = *pin->Caption()->Parent();
        Widget& caption = *pin->Caption()->GetComponent<Widget>();
        caption.LayOutNow();

        Shape shape;
        const List<Handle<Widget>> marks = pin->Marks();
        shape.Marker = InCanvas(*marks[0], canvas);
        for (const auto& mark : marks) {
            if (IsShown(*mark)) shape.Marks = Union(shape.Marks, InCanvas(*mark, canvas));
        }
        for (const auto& row : pin->CaptionRows()) {
            if (IsShown(*row))
                shape.Rows = Union(shape.Rows, Moved(row->LocalRect(), Vec2(row->Owner().LocalPosition())));
        }
        if (shape.Rows.IsEmpty()) continue;

        const Widget& plane = *canvas.GetComponent<Widget>();
        const auto onScreen = [&](Side side) { return plane.ScreenRectOf(Moved(shape.Rows, shape.PivotAt(side))); };
        const auto coversAPin = [&](const Rect& rect) {
            return taken.Any(
                [&](const Taken& other) { return other.Pin != pin.Get() && other.OnScreen.Overlaps(rect); });
        };
        const auto isInTheWay = [&](const Rect& rect) {
            return rect.Intersection(screen) != rect ||
                   keepClear.Any([&](const Rect& kept) { return kept.Overlaps(rect); });
        };

        // Below where it can, else where it stands while that stays clear, else the first clear side.
        Placed& placed = PlacedFor(pin);
        std::optional<Side> clear, clearOfPins;
        for (const Side side : {Side::Below, Side(placed.Side)}) {
            const Rect rect = onScreen(side);
            if (coversAPin(rect)) continue;
            if (!isInTheWay(rect)) {
                clear = side;
                break;
            }
            if (!clearOfPins) clearOfPins = side;
        }
        for (const Side side : c_sides) {
            if (clear) break;
            const Rect rect = onScreen(side);
            if (coversAPin(rect)) continue;
            if (!isInTheWay(rect)) clear = side;
            if (!clearOfPins) clearOfPins = side;
        }
        const std::optional<Side> side = clear ? clear : clearOfPins;

        const auto fade = pin->Caption()->GetComponent<WidgetGroup>();
        fade->SetAlpha(MoveTowards(fade->Alpha(), side ? 1.f : 0.f, Time::Delta() / c_fadeSeconds));
        if (!side) continue;
        placed.Side = int(*side);
        caption.SetAnchoredPosition(shape.PivotAt(*side));
        taken.Add({pin.Get(), onScreen(*side)});
    }
}

}  // namespace Velmora
