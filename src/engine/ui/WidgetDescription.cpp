/*
 * Describes a widget to the type system twice over: the box as plain stored data, and named
 * properties as views of it. Writing a view runs the widget's setter, so anchors, position and
 * layout follow, which a write to the box's fields alone would not bring about.
 */
#include "core/types/Describe.h"
#include "engine/ui/Widget.h"

namespace Engine {

DESCRIBE(Widget::Box) {
    type.FIELDS(AnchorMin, AnchorMax, Pivot, Position, SizeDelta, Anchor, Offset, Sizing, MinSize, MaxSize, Margin,
                Padding, Grow, Free, OwnPivot);
}

DESCRIBE(Widget) {
    type.Base<Component>().Field("Box", &Widget::_box).FIELDS(Blocks);

    // These overlap and affect one another, so a copy takes the box and none of them.
    const auto view = [&](std::string_view name, auto get, auto set) { type.Property(name, get, set).Transient(); };
    view("Anchor", [](const Widget& w) { return w._box.Anchor; }, &Widget::SetAnchor);
    view("Offset", [](const Widget& w) { return w._box.Offset; }, &Widget::SetOffset);
    // This is the pair of length rules, not the computed result of `Widget::Size`.
    view("Size", &Widget::Sizing, &Widget::SetSizing);
    view("Width", [](const Widget& w) { return w._box.Sizing.Width; }, &Widget::SetWidth);
    view("Height", [](const Widget& w) { return w._box.Sizing.Height; }, &Widget::SetHeight);
    view("Margin", &Widget::Margin, &Widget::SetMargin);
    view("Padding", &Widget::Padding, &Widget::SetPadding);
    view("Grow", &Widget::Grow, &Widget::SetGrow);
    view("Free", &Widget::IsFree, &Widget::SetFree);
    view("AnchorMin", &Widget::AnchorMin, &Widget::SetAnchorMin);
    view("AnchorMax", &Widget::AnchorMax, &Widget::SetAnchorMax);
    view("Pivot", &Widget::Pivot, &Widget::SetPivot);
    view("AnchoredPosition", &Widget::AnchoredPosition, &Widget::SetAnchoredPosition);
    view("SizeDelta", &Widget::SizeDelta, &Widget::SetSizeDelta);

    // Makes a view of one axis of a size limit; axis 0 is the width and 1 the height.
    const auto limit = [&](std::string_view name, Vec2 Box::* size, int axis) {
        // Captures by value, because the accessors are used after this call has returned.
        const auto set = [=](Widget& w, float value) {
            (w._box.*size)[axis] = value;
            // The component is written directly, leaving the other axis alone, so the layout must
            // be invalidated here as `SetMinSize` and `SetMaxSize` do.
            w.InvalidateLayout();
        };
        view(name, [=](const Widget& w) { return (w._box.*size)[axis]; }, set);
    };
    limit("MinWidth", &Box::MinSize, 0);
    limit("MinHeight", &Box::MinSize, 1);
    limit("MaxWidth", &Box::MaxSize, 0);
    limit("MaxHeight", &Box::MaxSize, 1);
}

}  // namespace Engine
