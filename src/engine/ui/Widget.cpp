/*
 * Works out a widget's rectangle from its box and keeps the box and the object's local position in
 * step. Setters write `_box`; `Refresh` then derives the local position from the anchors and the
 * parent's rectangle, and goes on to the children if the widget's own rectangle changed. Moves
 * made from outside return through `OnTransformChanged`, where `AdoptLocalPosition` rewrites the
 * box. `_placedAt` tells the two directions apart, as it holds the local position last agreed on.
 * Anchor, margin and length shorthand is translated into the same box by `ApplyShorthand`.
 */
#include "engine/ui/Widget.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetPart.h"

#include <algorithm>

namespace Engine {

using Kind = Length::Kind;

Handle<Widget> Widget::Create(std::string name, SceneObject& parent) {
    return SceneObject::Create(std::move(name), parent)->AddComponent<Widget>();
}

Widget* Widget::On(const SceneObject& object) {
    return object.FindComponent<Widget>();
}

// The remembered handle counts only while it sits on the direct parent object; otherwise that
// object is searched. An object without a widget in between therefore gives null, even if a widget
// lies further up.
Widget* Widget::Parent() const {
    if (Widget* known = _parent.Get(); known && &known->Owner() == Owner().Parent()) return known;
    return Owner().Parent() ? On(*Owner().Parent()) : nullptr;
}

Rect Widget::Frame() const {
    const Widget* parent = Parent();
    return !parent ? Rect() : _box.Free ? parent->LocalRect() : parent->ContentRect();
}

// The pivot picks the point between the anchors. In a frame from -100 to 100, anchors 0.25 and
// 0.75 give -50 for pivot 0 and 0 for pivot 0.5.
Vec2 Widget::AnchorPoint(const Rect& frame) const {
    return frame.Min() + frame.Size() * glm::mix(_box.AnchorMin, _box.AnchorMax, _box.Pivot);
}

Vec2 Widget::Size() const {
    const Vec2 span = _box.AnchorMax - _box.AnchorMin;
    // With anchors 0 and 1 in a frame 200 wide, a delta of -20 gives 180. Where the anchors
    // coincide the frame is not needed, which saves climbing through the parents' sizes.
    return span == Vec2(0) ? _box.SizeDelta : _box.SizeDelta + span * Frame().Size();
}

Rect Widget::LocalRect() const {
    const Vec2 size = Size();
    // The pivot is the origin: a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-size.x * _box.Pivot.x, -size.y * _box.Pivot.y, size.x, size.y};
}

std::array<Vec3, 4> Widget::WorldCornersOf(const Rect& part) const {
    const auto corner = [&](float x, float y) {
        return Owner().TransformPoint(Vec3(part.Min() + part.Size() * Vec2(x, y), 0));
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Handle<Canvas> Widget::RootCanvas() const {
    const Handle<Canvas> nearest = GetComponentInParent<Canvas>();
    return nearest ? Handle<Canvas>(&nearest->Root()) : nearest;
}

Rect Widget::ScreenRectOf(const Rect& part) const {
    const Handle<Canvas> canvas = RootCanvas();
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max = -min;
    for (const Vec3& corner : WorldCornersOf(part)) {
        // Without a canvas, world x and y pass for pixels.
        const Vec2 pixel = canvas ? canvas->WorldToScreen(corner) : Vec2(corner);
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    return Rect::FromCorners(min, max);
}

std::optional<Vec2> Widget::ScreenToLocal(Vec2 screenPoint) const {
    const Handle<Canvas> canvas = RootCanvas();
    if (!canvas) return std::nullopt;
    const Ray ray = canvas->ScreenToRay(screenPoint);
    const std::optional<float> distance = ray.HitPlane(Owner().Position(), Owner().Forward());
    if (!distance) return std::nullopt;
    return Vec2(Owner().InverseTransformPoint(ray.At(*distance)));
}

bool Widget::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    return local && LocalRect().Contains(*local);
}

void Widget::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _box.AnchorMin && max == _box.AnchorMax) return;
    _box.AnchorMin = min;
    _box.AnchorMax = max;
    // Explicit anchors replace the shorthand anchor and end any placement by a layout group.
    // Setting the same anchors again returns above and keeps both.
    _box.Anchor = {};
    _placedIn = {};
    Refresh();
}

void Widget::SetPivot(Vec2 pivot) {
    _box.Pivot = pivot;
    // From now on `ApplyShorthand` leaves the pivot alone.
    _box.OwnPivot = true;
    Changed();
}

void Widget::SetAnchoredPosition(Vec2 position) {
    _box.Position = position;
    Refresh();
}

void Widget::SetSizeDelta(Vec2 delta) {
    if (delta == _box.SizeDelta) return;
    for (const int axis : {0, 1}) {
        if (delta[axis] == _box.SizeDelta[axis]) continue;
        // Only an axis that changes loses its sizing rule. Going from (100, 40) to (120, 40) with
        // coinciding x anchors makes the width fixed at 120 and leaves the height's rule as it
        // was.
        _box.Sizing[axis] = _box.AnchorMin[axis] == _box.AnchorMax[axis] ? Length::Fixed(delta[axis]) : Length();
    }
    _box.SizeDelta = delta;
    Changed();
}

void Widget::SetOffsets(Vec2 min, Vec2 max) {
    SetSizeDelta(max - min);
    // Undoes the sum in `OffsetMin`: offsets 10 and -10 with pivot 0.5 give a delta of -20 and
    // position 0, from which `OffsetMin` is 10 again.
    SetAnchoredPosition(glm::mix(min, max, _box.Pivot));
}

void Widget::SetInsetFromLeft(float inset, float width) {
    // The anchors go first, because `SetSizeDelta` makes the width fixed only when they coincide.
    // Inset 10 and width 100 with pivot 0.5 then give position 60, so the left edge lies at 10.
    SetAnchors({0, _box.AnchorMin.y}, {0, _box.AnchorMax.y});
    SetSizeDelta({width, _box.SizeDelta.y});
    SetAnchoredPosition({inset + width * _box.Pivot.x, _box.Position.y});
}

// Resolves an automatic length. With the anchor point at (0.5, 0), the width fills and the height
// fits; at (0.5, 0.5) both fit.
Kind Widget::AnchoredMode(int axis) const {
    const Kind mode = _box.Sizing[axis].Mode;
    if (mode != Kind::Auto) return mode;
    // Held by the middle of an edge, it runs the length of that edge.
    const Vec2 point = _box.Anchor.Point;
    const bool alongEdge = point[axis] == 0.5f && (point[1 - axis] == 0 || point[1 - axis] == 1);
    return _box.Anchor.IsSet && !alongEdge ? Kind::Fit : Kind::Fill;
}

// Takes a share of 0.5 at point 1 with margins 10 and 20 to anchors 0.5 and 1, delta -30 and, with
// the pivot also at 1, position -20 plus the offset. In a frame 400 wide that is a width of 170,
// ending 20 short of the right edge.
void Widget::ApplyShorthand(int axis) {
    const Kind mode = AnchoredMode(axis);
    const float value = _box.Sizing[axis].Value;
    const float span = mode == Kind::Fill ? 1 : mode == Kind::Share ? value : 0;
    const float point = _box.Anchor.Point[axis];
    const float low = _box.Margin.Low()[axis];
    const float high = _box.Margin.High()[axis];

    _placedIn = {};
    // Must precede the position, which is computed from the pivot when the anchors span a range.
    if (!_box.OwnPivot) _box.Pivot[axis] = point;
    _box.AnchorMin[axis] = point * (1 - span);
    _box.AnchorMax[axis] = _box.AnchorMin[axis] + span;
    _box.SizeDelta[axis] = span > 0 ? -low - high : value;
    _box.Position[axis] = _box.Offset[axis] + LerpUnclamped(low, -high, span > 0 ? _box.Pivot[axis] : point);
}

void Widget::SetAnchor(Alignment anchor) {
    _box.Anchor = anchor;
    SetMargin(_box.Margin);
}

void Widget::SetOffset(Vec2 offset) {
    // Moves by the difference alone, so the share of the position that comes from margins or
    // direct writes survives. From offset 5 to 8 it moves by 3.
    _box.Position += offset - std::exchange(_box.Offset, offset);
    Changed();
}

void Widget::SetLength(int axis, Length length) {
    // Asked before and after the new length is stored. If the axis hangs from a point both times,
    // only its size is touched, and its position, pivot and group placement stay; otherwise the
    // anchors must be derived anew.
    const auto hangsFromPoint = [&] { return AnchoredMode(axis) == Kind::Fixed || AnchoredMode(axis) == Kind::Fit; };
    const bool hung = hangsFromPoint();
    _box.Sizing[axis] = length;
    if (!hung || !hangsFromPoint())
        ApplyShorthand(axis);
    else if (length.Mode == Kind::Fixed)
        _box.SizeDelta[axis] = length.Value;
    Changed();
}

void Widget::SetMinSize(Vec2 size) {
    _box.MinSize = size;
    InvalidateLayout();
}

void Widget::SetMaxSize(Vec2 size) {
    _box.MaxSize = size;
    InvalidateLayout();
}

void Widget::SetMargin(Edges margin) {
    _box.Margin = margin;
    for (const int axis : {0, 1}) ApplyShorthand(axis);
    Changed();
}

void Widget::SetPadding(Edges padding) {
    _box.Padding = padding;
    // The widget's own rectangle stays the same, so `Refresh` would stop before reaching the
    // children, whose frame has changed.
    RefreshChildren();
    InvalidateLayout();
}

void Widget::SetGrow(float weight) {
    _box.Grow = weight;
    InvalidateLayout();
}

void Widget::SetFree(bool free) {
    _box.Free = free;
    Changed();
}

void Widget::Changed() {
    Refresh();
    InvalidateLayout();
}

void Widget::Refresh() {
    // The position of a canvas in the world is not the widget's business.
    const bool placedByOthers = !Parent() && !_placedAt && _box.Position == Vec2(0);
    if (!placedByOthers && !(_canvas && _canvas->FillsScreen())) {
        // Recorded before the object moves, so that `AdoptLocalPosition` recognises the move as
        // the widget's own and does not write it back into the box.
        _placedAt = AnchorPoint(Frame()) + _box.Position;
        const Vec3 position(*_placedAt, Owner().LocalPosition().z);
        if (position != Owner().LocalPosition()) Owner().SetLocalPosition(position);
    }

    const Rect rect = LocalRect();
    // Children are placed relative to this rectangle, so a mere move ends here.
    if (rect == _rect) return;
    _rect = rect;
    for (Widget* widget = this; widget; widget = widget->Parent())
        widget->_layoutIsStale = widget->_pictureIsStale = true;
    RefreshChildren();
}

void Widget::RefreshChildren() {
    for (const auto& child : Owner().Children())
        if (Widget* widget = On(*child)) widget->Refresh();
}

void Widget::AdoptLocalPosition() {
    const Vec2 local = Owner().LocalPosition();
    if (local == _placedAt.value_or(local) || (_canvas && _canvas->FillsScreen())) return;
    // The reverse of the sum in `Refresh`: with the anchor point at 50, a move to 80 gives
    // position 30.
    _box.Position = local - AnchorPoint(Frame());
    _placedAt = local;
}

void Widget::OnTransformChanged() {
    // A widget without a parent that was never placed counts as being at the origin, so its first
    // move away from there is adopted.
    if (!_placedAt && !Parent()) _placedAt = Vec2(0);
    AdoptLocalPosition();
    if (Widget* parent = Parent()) parent->InvalidatePicture();
}

void Widget::OnParentChanged() {
    _parent = {};
    if (IsActiveAndEnabled()) _parent = Handle<Widget>(Parent());
    // Comes before `Refresh`, which would otherwise overwrite a local position that changed along
    // with the parent.
    AdoptLocalPosition();
    Refresh();
}

void Widget::OnEnable() {
    _parent = Handle<Widget>(Parent());
    Changed();
}

void Widget::OnDisable() {
    InvalidateLayout();
    _parent = {};
}

void Widget::CollectParts(const WidgetPart* leaving) {
    _parts.clear();
    for (const auto& component : Owner().Components()) {
        auto* part = component->IsActiveAndEnabled() ? dynamic_cast<WidgetPart*>(component.Get()) : nullptr;
        // `leaving` is skipped even if it still reports itself enabled. The list holds plain
        // pointers, so it must be rebuilt before a part goes away.
        if (part && part != leaving) _parts.push_back(part);
    }
    InvalidateLayout();
}

void Widget::InvalidatePicture() {
    for (Widget* widget = this; widget; widget = widget->Parent()) widget->_pictureIsStale = true;
}

}  // namespace Engine
