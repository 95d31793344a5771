/*
 * Scrolls by a single number, the offset, from which `PlaceContent` derives the rectangle of the
 * content. Layout sets the range and may correct the offset without an event; other movement goes
 * through `MoveTo`, which raises `Scrolled` when the offset changes. Drag events move the content
 * while `OnLateUpdate` measures its speed, and after the release that method lets it coast or
 * springs it back. The wheel, `Reveal` and the position setter use `JumpTo`, which keeps to the
 * range and ends any coasting.
 */
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

constexpr float c_unitsPerNotch = 120;
/// Rates per second at which speed and overshoot die away.
constexpr float c_friction = 3;
constexpr float c_springBack = 14;
constexpr float c_restingSpeed = 8;
/// How far content can be pulled beyond its end, as a share of the window.
constexpr float c_stretch = 0.3f;
constexpr float c_barThickness = 6;
constexpr float c_shortestBar = 48;

}  // namespace

DESCRIBE(ScrollView) {
    type.Base<WidgetPart>().FIELDS(Horizontal, BarColor);
}

Handle<Widget> ScrollView::Content() const {
    Widget* content = nullptr;
    GetWidget().ForEachChild([&](Widget& child) {
        if (!content && !child.IsFree()) content = &child;
    });
    return content;
}

float ScrollView::ContentWidth() {
    const Handle<Widget> content = Content();
    return content ? content->PreferredWidth() : 0;
}

float ScrollView::ContentHeight(float width) {
    const Handle<Widget> content = Content();
    // Sideways content is measured at the width it will be given, which is at least that of the
    // window.
    return content ? content->PreferredHeight(Horizontal ? std::max(width, ContentWidth()) : width) : 0;
}

void ScrollView::Arrange() {
    const float length = Horizontal ? ContentWidth() : ContentHeight(GetWidget().ContentRect().Width);
    // Content 1000 long in a window of 400 has a range of 600. During a drag the offset is not
    // clamped, so a new layout does not pull the content away from the pointer.
    if (Assign(_range, std::max(0.f, length - Window())) && !_drag) _offset = Clamp(_offset, 0, _range);
    PlaceContent();
}

void ScrollView::PlaceContent() {
    // Y points up, so a growing offset raises vertical content. With a window from 0 to 400 and a
    // range of 600, offset 0 places it from -600 to 400, top edges level, and offset 600 from 0 to
    // 1000.
    Rect rect = GetWidget().ContentRect();
    if (Horizontal)
        rect = {rect.X - _offset, rect.Y, rect.Width + _range, rect.Height};
    else
        rect = {rect.X, rect.Y - _range + _offset, rect.Width, rect.Height + _range};
    if (const Handle<Widget> content = Content()) content->Place(rect);
}

Vec2 ScrollView::Position() const {
    const float share = _range > 0 ? Clamp01(_offset / _range) : _askedShare;
    return Horizontal ? Vec2(share, 1) : Vec2(0, 1 - share);
}

Vec2 ScrollView::NormalizedPosition() {
    GetWidget().LayOutNow();
    return Position();
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    GetWidget().LayOutNow();
    _askedShare = Clamp01(Horizontal ? position.x : 1 - position.y);
    JumpTo(_askedShare * _range);
}

void ScrollView::Reveal(const Widget& widget) {
    GetWidget().LayOutNow();
    const auto corners = widget.WorldCorners();
    const Vec2 min = Owner().InverseTransformPoint(corners[0]);
    const Vec2 max = Owner().InverseTransformPoint(corners[2]);
    const Rect window = GetWidget().ContentRect();
    const float pastEnd = Horizontal ? max.x - window.Max().x : window.Y - min.y;
    const float beforeStart = Horizontal ? window.X - min.x : max.y - window.Max().y;
    // Moves forward by what sticks out past the end, but not so far that the widget's start leaves
    // the window: 200 past the end with only 100 to spare at the start gives 100. A widget 40
    // before the start gives -40.
    JumpTo(_offset + std::min(std::max(pastEnd, 0.f), -beforeStart));
}

void ScrollView::JumpTo(float offset) {
    _velocity = 0;
    MoveTo(Clamp(offset, 0, _range));
}

void ScrollView::MoveTo(float offset) {
    if (!Assign(_offset, offset)) return;
    PlaceContent();
    Scrolled.Raise(Position());
}

bool ScrollView::WantsDrag(Vec2 direction) const {
    // Allows a drag that leans up to twice as far across the axis as along it: for a vertical view
    // (2, 1) passes and (3, 1) does not.
    return _range > 0 && std::abs(direction[Axis()]) * 2 >= std::abs(direction[1 - Axis()]);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    const std::optional<Vec2> local = GetWidget().ScreenToLocal(event.PressPosition);
    if (!local || _drag) return;
    // With offset 100 and a press at height 50 the grip is 50; moving the pointer up to 80 then
    // asks for offset 130.
    _drag = Drag{event.PointerId, _offset - Along(*local), _offset};
    _velocity = 0;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const std::optional<Vec2> local = GetWidget().ScreenToLocal(event.Position);
    if (!local || !_drag || _drag->PointerId != event.PointerId) return;
    const float wanted = _drag->Grip + Along(*local);
    const float within = Clamp(wanted, 0, _range);
    const float limit = std::max(Window() * c_stretch, 1.f);
    // Inside the range the second term is zero. Beyond it the content follows at half the
    // pointer's speed at first and approaches the limit: in a window of 400 the limit is 120, and
    // a pull of 60 shows about 29.
    MoveTo(within + limit * std::tanh((wanted - within) / (2 * limit)));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_drag && _drag->PointerId == event.PointerId) _drag.reset();
}

void ScrollView::OnWheel(Vec2 notches) {
    JumpTo(_offset + (Horizontal ? notches.x - notches.y : -notches.y) * c_unitsPerNotch);
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (seconds <= 0) return;
    if (_drag) {
        // Measured per frame, not per drag event, so the speed dies down while the pointer rests
        // before its release. At 60 frames a second the blend factor is a third.
        _velocity = Lerp(_velocity, (_offset - std::exchange(_drag->OffsetLastFrame, _offset)) / seconds, 20 * seconds);
        return;
    }

    const float within = Clamp(_offset, 0, _range);
    if (within != _offset) {
        const float beyond = (_offset - within) * std::exp(-c_springBack * seconds);
        _velocity = 0;
        // The last half unit is skipped, since exponential decay alone would not reach the bound
        // exactly.
        MoveTo(std::abs(beyond) < 0.5f ? within : within + beyond);
    } else if (std::abs(_velocity) > c_restingSpeed) {
        _velocity *= std::exp(-c_friction * seconds);
        // Coasting may overshoot by a tenth of the window; in the next frame the branch above
        // takes over and clears the speed.
        const float slack = Window() * c_stretch / 3;
        MoveTo(Clamp(_offset + _velocity * seconds, -slack, _range + slack));
    }
}

void ScrollView::OnDisable() {
    _drag.reset();
    _velocity = 0;
    WidgetPart::OnDisable();
}

void ScrollView::DrawAbove(Painter& painter) {
    if (_range < 1 || BarColor.A <= 0) return;
    const float track = painter.Size()[Axis()];
    // A track of 400 with a range of 600 gives a bar of 160, the visible share of the content.
    const float length = std::max(track * track / (track + _range), std::min(c_shortestBar, track));
    const float start = (track - length) * Position()[Axis()];
    painter.FillRect(Horizontal ? Rect{start, 0, length, c_barThickness}
                                : Rect{painter.Size().x - c_barThickness, start, c_barThickness, length},
                     BarColor);
}

}  // namespace Engine
