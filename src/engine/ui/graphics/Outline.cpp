/*
 * Works out the edges used for clipping and the points of rectangles with sharp, cut or round
 * corners. `Points` shrinks the outline through `Inset` and then walks round its four corners, but
 * takes the number of points from the outline before it shrinks.
 */
#include "engine/ui/graphics/Outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

HalfPlane HalfPlane::LeftOf(Vec2 from, Vec2 to) {
    // The walking direction turned a quarter to the left: from (0, 0) to (1, 0) the normal is (0,
    // 1). Its unit length makes `Depth` a distance.
    const Vec2 normal = Normalized(Vec2(from.y - to.y, to.x - from.x));
    return {normal, glm::dot(normal, from)};
}

Outline Outline::Inset(float distance) const {
    // An inset past the middle collapses the box onto its centre instead of turning it inside out.
    const Vec2 half = glm::max(Box.Size() / 2.f - distance, 0.f);
    const float largest = std::min(Box.Width, Box.Height) / 2;
    const auto corner = [&](float size, float rate) {
        return size > 0 ? Clamp(std::min(size, largest) - distance * rate, 0, std::min(half.x, half.y)) : 0;
    };
    // A diagonal edge gives way more slowly than the corner that it cuts off.
    return {Rect::FromCorners(Box.Center() - half, Box.Center() + half), corner(Cut, 2 - std::numbers::sqrt2_v<float>),
            corner(Radius, 1)};
}

std::vector<Vec2> Outline::Points(float inset) const {
    std::vector<Vec2> points;
    Points(inset, points);
    return points;
}

void Outline::Points(float inset, std::vector<Vec2>& points) const {
    const float radius = std::min(Radius, std::min(Box.Width, Box.Height) / 2);
    // A radius of 16 gives 4 * 1.5 = 6 steps, so 7 points a corner; a cut gives 2 and a sharp
    // corner 1. A radius wins over a cut.
    const int steps = radius > 0 ? std::clamp(static_cast<int>(std::sqrt(radius) * 1.5f), 3, 16) : Cut > 0 ? 1 : 0;
    const Outline inner = Inset(inset);
    const Vec2 half = inner.Box.Size() / 2.f;
    const float corner = radius > 0 ? inner.Radius : inner.Cut;

    points.clear();
    points.reserve(4 * (steps + 1));
    Vec2 from(1, 0);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Vec2 to(-from.y, from.x);
        const Vec2 centre = Box.Center() + (from + to) * (half - corner);
        points.push_back(centre + from * corner);
        for (int step = 1; step < steps; ++step) {
            const float angle = Pi / 2 * static_cast<float>(step) / static_cast<float>(steps);
            points.push_back(centre + (from * std::cos(angle) + to * std::sin(angle)) * corner);
        }
        if (steps > 0) points.push_back(centre + to * corner);
        from = to;
    }
}

}  // namespace Engine
