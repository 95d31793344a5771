#pragma once

#include "core/types/Enums.h"
#include "engine/ui/WidgetPart.h"

#include <vector>

namespace Engine {

/// Places the active children that are not free, inside the widget's padding.
class LayoutGroup : public WidgetPart {
public:
    static void Describe(TypeBuilder<LayoutGroup>& type);

    float Gap() const { return _gap; }
    void SetGap(float gap);
    /// Where the children go when there is room to spare. Setting it stops them from being stretched.
    Alignment Align() const { return _align; }
    void SetAlign(Alignment align);

    bool Arranges() const final { return true; }

protected:
    std::vector<Widget*> Items() const;
    float Gaps(std::size_t items) const { return items > 1 ? _gap * static_cast<float>(items - 1) : 0; }

private:
    float _gap = 0;
    Alignment _align;
};

/// What rows and columns share.
class LineLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LineLayout>& type);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange() override;

protected:
    explicit LineLayout(int axis) : _axis(axis) {}

private:
    struct Slot {
        Widget* Item;
        Vec2 Size;
    };

    std::vector<Slot> SlotsWithWidths(float width) const;
    void SizeAlong(std::vector<Slot>& slots, float room) const;
    void SizeAcross(std::vector<Slot>& slots, float room) const;
    float Extent(const std::vector<Slot>& slots, int axis) const;

    int _axis;
};

/// Left to right. When the children are too wide, those without a fixed width give way.
class Row final : public LineLayout {
public:
    static void Describe(TypeBuilder<Row>& type);

    Row() : LineLayout(0) {}
};

/// Top to bottom.
class Column final : public LineLayout {
public:
    static void Describe(TypeBuilder<Column>& type);

    Column() : LineLayout(1) {}
};

/// Equal cells, row by row.
class Grid final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<Grid>& type);

    /// A width of 0 shares the grid's width among the columns; a height of 0 is that of the tallest child.
    Vec2 CellSize() const { return _cell; }
    void SetCellSize(Vec2 size);
    /// 0 for as many as fit.
    int Columns() const { return _columns; }
    void SetColumns(int columns);
    /// Above 0, the grid is filled column by column instead and grows sideways.
    int Rows() const { return _rows; }
    void SetRows(int rows);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void Arrange() override;

private:
    struct Plan {
        int Columns;
        int Rows;
        Vec2 Cell;
        Vec2 Extent;
    };

    Plan PlanFor(const std::vector<Widget*>& items, float width) const;

    Vec2 _cell{0};
    int _columns = 0;
    int _rows = 0;
};

/// Keeps the widget's width at a multiple of its height.
class AspectFitter final : public WidgetPart {
public:
    enum class Mode { FitInParent, CoverParent, HeightFromWidth, WidthFromHeight };

    static void Describe(TypeBuilder<AspectFitter>& type);

    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);
    Mode AspectMode() const { return _mode; }
    void SetAspectMode(Mode mode);

    float ContentHeight(float width) override { return _mode == Mode::HeightFromWidth ? width / _ratio : 0; }
    Vec2 Constrain(Vec2 size, Vec2 room) const override;

private:
    float _ratio = 1;
    Mode _mode = Mode::FitInParent;
};

ENUM_NAMES(AspectFitter::Mode, FitInParent, CoverParent, HeightFromWidth, WidthFromHeight);

}  // namespace Engine
