#pragma once

#include <span>

#include "core/Core.h"
#include "engine/scene/Maths.h"

namespace Engine {
class Widget;
}

namespace Velmora {

namespace Model {
struct FTUE;
}

/// What a step's text panel is placed by, in the canvas units of its parent.
struct FTUEPanelSizes {
    /// The reference resolution of the canvas: the offsets are percentages of it, and a panel beside a widget stays
    /// within it.
    Engine::Vec2 DesignResolution{1920, 1080};
    /// Of the panel's parent, to whose edges the anchors may hold it.
    Engine::Vec2 Parent{0};
    /// Of the panel's background, by which it keeps its distance from an edge.
    Engine::Vec2 Background{0};
    /// Of its content, by which it stands beside a widget.
    Engine::Vec2 Content{0};
};

/// Where the middle of a step's text panel goes against the edges of its parent, from the parent's middle. The
/// horizontal column's direction and offset place only the horizontal coordinate and the vertical column's only the
/// vertical one, so a column that names an edge of the other axis, or none, leaves its coordinate in the middle. An
/// offset is the gap from the edge, in percent of the design resolution along the column's own axis. A name that is no
/// direction fails the step.
Engine::Vec2 PlaceFTUEPanelAtEdges(const Model::FTUE& step, const FTUEPanelSizes& sizes);

/// Where it goes beside a widget whose rectangle is given in the same space: on the named side of it, the offset
/// further off, pulled back to stay within the design resolution, and across that side level with the widget unless
/// the widget lies beyond that bound. Each column places its own coordinate only, so one left empty keeps it in the
/// middle. Empty when neither column names a direction.
Optional<Engine::Vec2> PlaceFTUEPanelBeside(const Model::FTUE& step, const FTUEPanelSizes& sizes,
                                            const Engine::Rect& reference);

/// The side of its target from which a pointer of that size, as it stands above the target, points: as a direction out
/// of the target, the first of above, right, left and below where it stays on the screen and covers nothing that is
/// kept clear. What holds the target's middle, the target itself or its row, is no obstacle. Empty where every side
/// covers something.
Optional<Engine::Vec2> PointerSide(const Engine::Rect& target, Engine::Vec2 pointerSize, const Engine::Rect& screen,
                                   std::span<const Engine::Rect> keepClear);

/// Where a widget of any canvas, or a box of the screen's pixels, is seen in the space of `frame`.
Engine::Rect RectWithin(const Engine::Widget& frame, const Engine::Widget& widget);
Engine::Rect RectWithin(const Engine::Widget& frame, const Engine::Rect& pixels);

}  // namespace Velmora
