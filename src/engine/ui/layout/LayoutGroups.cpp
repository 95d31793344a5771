/*
 * Sizes and places child widgets in lines and grids, and fits a size to an aspect ratio. Measuring
 * and arranging share their working: lines go through `SlotsWithWidths` and `Extent`, grids
 * through `PlanFor`. Widths are settled before heights throughout, because a preferred height
 * depends on the width. The y axis points up, so columns and grids fill from the top by stepping
 * downwards.
 */
#include "engine/ui/layout/LayoutGroups.h"

#include "core/types/Describe.h"

#include <algorithm>

namespace Engine {
namespace {

using Kind = Length::Kind;

float Preferred(Widget& item, int axis, float width) {
    // The width matters only for heights, and must be the item's final one by then.
    return axis == 0 ? item.PreferredWidth() : item.PreferredHeight(width);
}

float Weight(const Widget& item, int axis) {
    // An explicit grow factor wins over the weight of 1 that `Fill` brings.
    return item.Grow() > 0 ? item.Grow() : item.Sizing()[axis].Mode == Kind::Fill ? 1 : 0;
}

}  // namespace

DESCRIBE(LayoutGroup) {
    type.Base<WidgetPart>().Abstract().PROPERTIES(Gap, Align);
}

void LayoutGroup::SetGap(float gap) {
    if (Assign(_gap, gap)) InvalidateLayout();
}

void LayoutGroup::SetAlign(Alignment align) {
    if (Assign(_align, align)) InvalidateLayout();
}

std::vector<Widget*> LayoutGroup::Items() const {
    std::vector<Widget*> items;
    items.reserve(Owner().ChildCount());
    GetWidget().ForEachChild([&](Widget& child) {
        // Children left out here take up neither a gap nor a grid cell.
        if (!child.IsFree() && !child.IsBeingDestroyed()) items.push_back(&child);
    });
    return items;
}

DESCRIBE(LineLayout) {
    type.Base<LayoutGroup>();
}

DESCRIBE(Row) {
    type.Base<LineLayout>();
}

DESCRIBE(Column) {
    type.Base<LineLayout>();
}

float LineLayout::Extent(const std::vector<Slot>& slots, int axis) const {
    // Along the axis the items and gaps add up; across it the largest item counts. Items of 30 and
    // 50 with margins of 4 each and 10 of gaps reach 98 along and 54 across.
    float extent = axis == _axis ? Gaps(slots.size()) : 0;
    for (const Slot& slot : slots) {
        const float outer = slot.Size[axis] + slot.Item->Margin().Total()[axis];
        extent = axis == _axis ? extent + outer : std::max(extent, outer);
    }
    return extent;
}

void LineLayout::SizeAlong(std::vector<Slot>& slots, float room) const {
    const auto yields = [&](const Slot& slot) {
        const Kind mode = slot.Item->Sizing()[_axis].Mode;
        // Only widths in a row give way, and only those that follow the content; a column that is
        // too high overflows.
        return _axis == 0 && (mode == Kind::Auto || mode == Kind::Fit);
    };
    float weights = 0;
    float yielding = 0;
    for (Slot& slot : slots) {
        const Length length = slot.Item->Sizing()[_axis];
        // Shares are taken after the gaps: in a room of 210 with 10 of gaps, a half is 100.
        const bool fromRoom = length.Mode == Kind::Fill || length.Mode == Kind::Share;
        slot.Size[_axis] = fromRoom ? slot.Item->Limit(_axis, length.Value * (room - Gaps(slots.size())))
                                    : Preferred(*slot.Item, _axis, slot.Size.x);
        weights += Weight(*slot.Item, _axis);
        if (yields(slot)) yielding += slot.Size[_axis];
    }

    // Measured once, with margins and limits counted, so that the order of the items does not
    // change what each one gets.
    const float spare = room - Extent(slots, _axis);
    for (Slot& slot : slots) {
        float& length = slot.Size[_axis];
        // A spare 60 over weights 1 and 2 is dealt out as 20 and 40. If 30 are lacking, yielding
        // widths of 100 and 50 lose 20 and 10.
        if (spare > 0 && weights > 0) length += spare * Weight(*slot.Item, _axis) / weights;
        if (spare < 0 && yielding > 0 && yields(slot)) length += spare * length / yielding;
        // What a limit takes away or adds here is not dealt out again, so the line may end up
        // shorter or longer than the room.
        length = slot.Item->Limit(_axis, length);
    }
}

void LineLayout::SizeAcross(std::vector<Slot>& slots, float room) const {
    const int axis = 1 - _axis;
    for (Slot& slot : slots) {
        const Length length = slot.Item->Sizing()[axis];
        const float available = room - slot.Item->Margin().Total()[axis];
        // `Fill`, and `Auto` without a set alignment, stretch over the whole room inside the
        // margins. Aligned `Auto` items shrink to their content instead, since a stretched item
        // would leave nothing to align.
        float size = available;
        if (length.Mode == Kind::Share)
            size *= length.Value;
        else if (length.Mode == Kind::Fixed)
            size = length.Value;
        else if (length.Mode == Kind::Fit || (length.Mode == Kind::Auto && Align().IsSet))
            size = std::min(available, Preferred(*slot.Item, axis, slot.Size.x));
        slot.Size[axis] = slot.Item->Limit(axis, size);
    }
}

std::vector<LineLayout::Slot> LineLayout::SlotsWithWidths(float width) const {
    std::vector<Slot> slots;
    slots.reserve(Owner().ChildCount());
    for (Widget* item : Items()) slots.push_back({item, {}});
    // Heights stay at 0 here; `ContentHeight` and `Arrange` fill them in, each in its own way.
    _axis == 0 ? SizeAlong(slots, width) : SizeAcross(slots, width);
    return slots;
}

float LineLayout::ContentWidth() {
    std::vector<Slot> slots;
    // No room is known yet, so each item counts with the width it would like, whatever its share.
    for (Widget* item : Items()) slots.push_back({item, {item->PreferredWidth(), 0}});
    return Extent(slots, 0);
}

float LineLayout::ContentHeight(float width) {
    std::vector<Slot> slots = SlotsWithWidths(width);
    for (Slot& slot : slots) slot.Size.y = slot.Item->PreferredHeight(slot.Size.x);
    return Extent(slots, 1);
}

void LineLayout::Arrange() {
    const Rect area = GetWidget().ContentRect();
    std::vector<Slot> slots = SlotsWithWidths(area.Width);
    // The opposite choice to the one in `SlotsWithWidths`, so each axis is sized once and the
    // widths are ready for the heights.
    _axis == 0 ? SizeAcross(slots, area.Height) : SizeAlong(slots, area.Height);

    // Unless told otherwise, a row starts at the left and centres its items in height, and a
    // column starts at the top and centres them in width.
    const Vec2 align = Align().IsSet ? Align().Point : _axis == 0 ? Vec2(0, 0.5f) : Vec2(0.5f, 1);
    const float extent = Extent(slots, _axis);
    // A row runs upwards along its axis from the start of the block, a column downwards from its end.
    float pen = area.Min()[_axis] + (area.Size()[_axis] - extent) * align[_axis] + (_axis == 0 ? 0 : extent);
    for (const Slot& slot : slots) {
        const Edges& margin = slot.Item->Margin();
        const Vec2 outer = slot.Size + margin.Total();
        Vec2 corner = area.Min() + (area.Size() - outer) * align;
        // In a column the pen marks an item's upper edge. From 100 with a gap of 5, outer heights
        // of 20 and 35 put the corners at 80 and 40.
        corner[_axis] = _axis == 0 ? pen : pen - outer.y;
        pen += _axis == 0 ? outer.x + Gap() : -outer.y - Gap();
        // Goes from the corner of the margin box to that of the item itself.
        corner += margin.Low();
        slot.Item->Place({corner.x, corner.y, slot.Size.x, slot.Size.y});
    }
}

DESCRIBE(Grid) {
    type.Base<LayoutGroup>().Property("Cell", &Grid::CellSize, &Grid::SetCellSize).PROPERTIES(Columns, Rows);
}

void Grid::SetCellSize(Vec2 size) {
    if (Assign(_cell, size)) InvalidateLayout();
}

void Grid::SetColumns(int columns) {
    if (Assign(_columns, columns)) InvalidateLayout();
}

void Grid::SetRows(int rows) {
    if (Assign(_rows, rows)) InvalidateLayout();
}

/// A negative width asks for the plan that the grid would like best.
Grid::Plan Grid::PlanFor(const std::vector<Widget*>& items, float width) const {
    const int count = static_cast<int>(items.size());
    Plan plan{_columns, _rows, _cell, {}};
    // A fixed number of columns divides a known width among them; otherwise the widest item sets
    // the cell.
    if (_cell.x <= 0 && _columns > 0 && _rows <= 0 && width >= 0)
        plan.Cell.x = (width - Gaps(_columns)) / static_cast<float>(_columns);
    else if (_cell.x <= 0)
        for (Widget* item : items) plan.Cell.x = std::max(plan.Cell.x, item->PreferredWidth());
    if (_cell.y <= 0)
        for (Widget* item : items) plan.Cell.y = std::max(plan.Cell.y, item->PreferredHeight(plan.Cell.x));

    // A set number of rows wins over a set number of columns. Rounding up, 7 items in 3 rows take
    // 3 columns.
    if (_rows > 0) {
        plan.Columns = (count + _rows - 1) / _rows;
    } else {
        // Each column but the last brings a gap, hence the extra one in the room: a width of 320
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps a
        // rounding error from losing that last column.
        const float fitting = (width + Gap()) / std::max(plan.Cell.x + Gap(), 1.f) + 0.001f;
        // At least one column even without items, as the next line divides by it.
        if (_columns <= 0) plan.Columns = std::max(1, width < 0 ? count : static_cast<int>(fitting));
        plan.Rows = (count + plan.Columns - 1) / plan.Columns;
    }
    plan.Extent = plan.Cell * Vec2(plan.Columns, plan.Rows) + Vec2(Gaps(plan.Columns), Gaps(plan.Rows));
    return plan;
}

float Grid::ContentWidth() {
    return PlanFor(Items(), -1).Extent.x;
}

float Grid::ContentHeight(float width) {
    // A negative width would be taken as the request for the best plan, so it is raised to zero.
    return PlanFor(Items(), std::max(width, 0.f)).Extent.y;
}

void Grid::Arrange() {
    const Rect area = GetWidget().ContentRect();
    const std::vector<Widget*> items = Items();
    const Plan plan = PlanFor(items, std::max(area.Width, 0.f));
    const Vec2 align = Align().IsSet ? Align().Point : Vec2(0, 1);
    // The lower left corner of the top left cell. In an area of 300 by 200, a block 100 high
    // aligned to the top starts at y = 100, and with cells 45 high the first one stands at 155.
    const Vec2 first = area.Min() + (area.Size() - plan.Extent) * align + Vec2(0, plan.Extent.y - plan.Cell.y);

    for (int i = 0; Widget * item : items) {
        // Set rows fill column by column, otherwise row by row. With three to a line, item 5 goes
        // to column 1, row 2 in the first case and to column 2, row 1 in the second.
        const Vec2 step = _rows > 0 ? Vec2(i / _rows, -(i % _rows)) : Vec2(i % plan.Columns, -(i / plan.Columns));
        const Vec2 corner = first + step * (plan.Cell + Gap());
        item->Place({corner.x, corner.y, plan.Cell.x, plan.Cell.y});
        ++i;
    }
}

DESCRIBE(AspectFitter) {
    type.Base<WidgetPart>().PROPERTIES(AspectRatio, AspectMode);
}

void AspectFitter::SetAspectRatio(float ratio) {
    // The lower bound keeps the ratio above zero, as `Constrain` divides by it.
    if (Assign(_ratio, Clamp(ratio, 0.001f, 1000))) InvalidateLayout();
}

void AspectFitter::SetAspectMode(Mode mode) {
    if (Assign(_mode, mode)) InvalidateLayout();
}

Vec2 AspectFitter::Constrain(Vec2 size, Vec2 room) const {
    float height = size.y;
    // The ratio is width over height. For a ratio of 1 in a room of 400 by 200, fitting takes the
    // smaller height, 200, and covering the larger, 400; both ignore `size`. The other two modes
    // ignore `room` and keep one side of `size`.
    switch (_mode) {
        case Mode::FitInParent: height = std::min(room.y, room.x / _ratio); break;
        case Mode::CoverParent: height = std::max(room.y, room.x / _ratio); break;
        case Mode::HeightFromWidth: return {size.x, size.x / _ratio};
        case Mode::WidthFromHeight: break;
    }
    return {height * _ratio, height};
}

}  // namespace Engine
