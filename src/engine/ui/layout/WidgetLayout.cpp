// The half of Widget that measures content and lays the tree out: widths first, then heights for those widths.
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetPart.h"

#include <algorithm>

namespace Engine {

using Kind = Length::Kind;

void Widget::InvalidateLayout() {
    for (Widget* widget = this; widget; widget = widget->Parent()) {
        widget->_layoutIsStale = widget->_pictureIsStale = true;
        widget->_preferredWidth.reset();
        widget->_heightForWidth.reset();
    }
}

float Widget::Limit(int axis, float length) const {
    return std::max(_box.MinSize[axis], std::min(length, _box.MaxSize[axis]));
}

float Widget::PreferredWidth() {
    if (!_preferredWidth) _preferredWidth = Limit(0, ContentLength(0, 0));
    return *_preferredWidth;
}

float Widget::PreferredHeight(float width) {
    if (!_heightForWidth || _heightForWidth->x != width)
        _heightForWidth = Vec2(width, Limit(1, ContentLength(1, width)));
    return _heightForWidth->y;
}

float Widget::ContentLength(int axis, float width) {
    if (_box.Sizing[axis].Mode == Kind::Fixed) return _box.Sizing[axis].Value;

    const float inner = width - _box.Padding.Total().x;
    float length = 0;
    for (WidgetPart* part : _parts)
        length = std::max(length, axis == 0 ? part->ContentWidth() : part->ContentHeight(inner));
    if (!Arranger()) {
        // Without a layout group the children lie on top of one another, or where a group switched off left them.
        ForEachChild([&](Widget& child) {
            if (child.IsFree()) return;
            if (child.IsPlaced()) {
                length = std::max(length, child.PlacedReach(axis));
                return;
            }
            const Vec2 margin = child.Margin().Total();
            const float needed = axis == 0 ? child.PreferredWidth() : child.PreferredHeight(child.AnchoredWidth(inner));
            length = std::max(length, needed + margin[axis]);
        });
    }
    return length + _box.Padding.Total()[axis];
}

float Widget::PlacedReach(int axis) const {
    // Placed, it hangs from the top left corner of its parent's content, where a row or column begins.
    const Vec2 corner = OffsetMin() - _box.Offset;
    const float reach = axis == 0 ? corner.x + Size().x + _box.Margin.Right : _box.Margin.Bottom - corner.y;
    return std::max(reach, 0.f);
}

float Widget::AnchoredWidth(float room) {
    if (AnchoredMode(0) != Kind::Fit) return _box.SizeDelta.x + (_box.AnchorMax.x - _box.AnchorMin.x) * room;
    const float available = room - _box.Margin.Total().x;
    // Content wraps rather than outgrow its parent, unless the parent is a mere point to hang things on.
    return available > 0 && !_box.Free ? Limit(0, std::min(PreferredWidth(), available)) : PreferredWidth();
}

WidgetPart* Widget::Arranger() const {
    const auto found = std::ranges::find_if(_parts, &WidgetPart::Arranges);
    return found == _parts.end() ? nullptr : *found;
}

void Widget::Place(const Rect& rect) {
    _placedIn = Handle<SceneObject>(Owner().Parent());
    _box.AnchorMin = _box.AnchorMax = {0, 1};
    _box.SizeDelta = rect.Size();
    _box.Position = rect.Min() + rect.Size() * _box.Pivot + _box.Offset - AnchorPoint(Frame());
    Refresh();
}

void Widget::FitContent() {
    const Vec2 room = Frame().Size();
    const Vec2 before = Size();
    Vec2 size = before;
    if (AnchoredMode(0) == Kind::Fit) size.x = AnchoredWidth(room.x);
    if (AnchoredMode(1) == Kind::Fit) size.y = PreferredHeight(size.x);
    for (const WidgetPart* part : _parts) size = part->Constrain(size, room);
    if (size == before) return;

    const Vec2 delta = size - (_box.AnchorMax - _box.AnchorMin) * room;
    for (const int axis : {0, 1})
        if (size[axis] != before[axis]) _box.SizeDelta[axis] = delta[axis];
    Refresh();
}

void Widget::LayOut() {
    if (!_layoutIsStale) return;
    WidgetPart* arranger = Arranger();
    if (arranger) arranger->Arrange();
    ForEachChild([&](Widget& child) {
        if (child.IsFree() || (!arranger && !child.IsPlaced())) child.FitContent();
        child.LayOut();
    });
    _layoutIsStale = false;
}

void Widget::LayOutNow() {
    Widget* top = this;
    while (Widget* parent = top->Parent()) top = parent;
    if (top->_canvas) top->_canvas->FitToScreen();
    if (top->_layoutIsStale) top->FitContent();
    top->LayOut();
}

}  // namespace Engine
