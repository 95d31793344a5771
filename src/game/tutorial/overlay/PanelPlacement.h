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

/// Where the middle of a step's text panel goes. The step's anchors name edges of the screen or, given a reference,
/// sides of that; its offsets are gaps, in percent of the design resolution. An axis without an anchor is centred, and
/// the panel never leaves the screen. Where it would cover the reference or anything that is to be kept clear, it moves
/// to the nearest place beside them that covers none, if the screen has one.
Engine::Vec2 PlaceFTUEPanel(const Model::FTUE& step, Engine::Vec2 panelSize, const Engine::Rect& screen,
                            const Optional<Engine::Rect>& reference, std::span<const Engine::Rect> keepClear = {});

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
