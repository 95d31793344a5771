/*
 * Builds the meshes of the shapes from rings and outlines. Loft, Tube and Box turn rings into
 * loops of corners, which Skin joins into bands, and Ball is a loft of computed rings. Prism,
 * Sheet and Decal first make their outline counter-clockwise and then cut it into convex pieces,
 * an order that the ear test depends on. Bad input throws a plain runtime_error without a place,
 * which the caller has to add.
 */
#include "modelkit/Shapes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ModelKit {
namespace {

using Loop = std::vector<glm::vec3>;
using Outline = std::vector<glm::vec2>;

/// The corners of a ring in x and z. An open ring has one corner more than it has sides.
Outline Section(const Ring& ring, const SweepStyle& style, bool open) {
    // The gap is half the opening, in degrees, centred on +z. With 8 sides and a gap of 20 the
    // step is 40 and the corners run from 20 to 340.
    const float step = (360 - 2 * ring.Gap) / style.Sides;
    // Half a step turns a closed ring so that sides, not corners, face +z: four sides have corners
    // at 45, 135, 225 and 315 degrees.
    const float first = open ? ring.Gap : step / 2;
    Outline section;
    for (int i = 0; i < style.Sides + open; ++i) {
        const float angle = glm::radians(first + step * i);
        glm::vec2 corner(std::sin(angle), std::cos(angle));
        // A Square of 1 pushes the corner out to the unit square, so 0.707,0.707 becomes 1,1; 0
        // leaves it on the circle.
        corner /= glm::mix(1.f, std::max(std::abs(corner.x), std::abs(corner.y)), style.Square);
        // Ripple pulls in every second corner.
        section.push_back(corner * ring.Radius * (i % 2 ? 1 - style.Ripple : 1));
    }
    return section;
}

// Needs loops of equal length, one for each ring, with a corner for each side or one more if open.
Mesh Skin(const std::vector<Loop>& loops, const std::vector<Ring>& rings, const SweepStyle& style) {
    if (loops.size() < 2) throw std::runtime_error("two rings or more are needed");
    Mesh mesh;
    for (size_t band = 1; band < loops.size(); ++band) {
        const Loop& from = loops[band - 1];
        const Loop& to = loops[band];
        // A band takes the surface of its later ring, so that of the first ring is not used.
        const Surface& surface = rings[band].Surface;
        for (int i = 0; i < style.Sides; ++i) {
            // Wraps round in a closed loop. An open loop has one more corner than sides, so it
            // never wraps and the gap stays free.
            const size_t next = (i + 1) % from.size();
            Loop quad{from[i], from[next], to[next], to[i]};
            // The two halves fold their quads in mirror image.
            if (i >= style.Sides / 2) std::ranges::rotate(quad, quad.begin() + 1);
            mesh.Add(quad, surface);
            // The same corners in reverse order face inwards.
            if (style.Lining) mesh.Add({quad[0], quad[3], quad[2], quad[1]}, {*style.Lining, false, surface.Tag});
        }
    }
    if (!style.Lining) {
        // Reversed, so that the first cap faces away from the last. It borrows the surface of the
        // first band.
        mesh.Add({loops.front().rbegin(), loops.front().rend()}, rings[1].Surface);
        mesh.Add(loops.back(), rings.back().Surface);
    }
    return mesh;
}

// Twice the signed area of the triangle: positive if the point is left of the line from a to b, 0
// if on it.
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 point) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

void MakeCounterClockwise(Outline& outline) {
    if (outline.size() < 3) throw std::runtime_error("an outline needs three points or more");
    float area = 0;
    // The signed triangles of a fan add up to twice the area, even for an outline with dents.
    for (size_t i = 2; i < outline.size(); ++i) area += Side(outline[0], outline[i - 1], outline[i]);
    if (area < 0) std::ranges::reverse(outline);
}

/// The triangle at a corner of a counter-clockwise outline.
Outline Ear(const Outline& outline, size_t i) {
    return {outline[(i + outline.size() - 1) % outline.size()], outline[i], outline[(i + 1) % outline.size()]};
}

bool IsConvex(const Outline& outline) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Outline ear = Ear(outline, i);
        if (Side(ear[0], ear[1], ear[2]) < 0) return false;
    }
    return true;
}

bool CanClip(const Outline& outline, const Outline& ear) {
    // The corner has to turn left, and no other point may lie in or on the triangle. Points are
    // compared by value, so a repeat of an ear's own corner does not block it.
    return Side(ear[0], ear[1], ear[2]) > 0 && std::ranges::none_of(outline, [&](glm::vec2 point) {
               return std::ranges::find(ear, point) == ear.end() && Side(ear[0], ear[1], point) >= 0 &&
                      Side(ear[1], ear[2], point) >= 0 && Side(ear[2], ear[0], point) >= 0;
           });
}

// Cuts off ears until the rest is convex. The L-shape 0,0 2,0 2,1 1,1 1,2 0,2 loses the triangles
// at 2,0 and then 2,1, which leaves four corners.
std::vector<Outline> ConvexPieces(Outline outline) {
    std::vector<Outline> pieces;
    while (!IsConvex(outline)) {
        size_t i = 0;
        while (i < outline.size() && !CanClip(outline, Ear(outline, i))) ++i;
        if (i == outline.size()) throw std::runtime_error("the outline crosses itself");
        pieces.push_back(Ear(outline, i));
        outline.erase(outline.begin() + i);
    }
    pieces.push_back(outline);
    return pieces;
}

/// What is left of a polygon inside a convex outline, seen along z.
Loop Clip(Loop polygon, const Outline& window) {
    // Cuts with one edge of the window at a time and keeps what is to its left, so the window has
    // to be counter-clockwise. The result may be empty.
    for (size_t edge = 0; edge < window.size() && !polygon.empty(); ++edge) {
        const glm::vec2 &a = window[edge], &b = window[(edge + 1) % window.size()];
        Loop kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const glm::vec3 &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
            const float fromSide = Side(a, b, from), toSide = Side(a, b, to);
            if (fromSide >= 0) kept.push_back(from);
            // One side is negative here and the other is not, so the divisor is never 0. Sides of
            // 3 and -1 put the cut at 0.75 of the way, and z is blended along with x and y.
            if ((fromSide >= 0) != (toSide >= 0)) kept.push_back(glm::mix(from, to, fromSide / (fromSide - toSide)));
        }
        polygon = std::move(kept);
    }
    return polygon;
}

}  // namespace

Mesh Loft(std::vector<Ring> rings, const SweepStyle& style) {
    // Skin's faces point outwards when the loops go up, so a list from top to bottom is turned
    // round.
    if (!rings.empty() && rings.front().Centre.y > rings.back().Centre.y) {
        std::ranges::reverse(rings);
        // Bands must keep their colours. For A, B, C from the top, the band from B to C has C's
        // surface; after the reversal it ends at B, so B takes over C's. Going down from the last
        // index reads each surface before it is overwritten.
        for (size_t i = rings.size() - 1; i > 0; --i) rings[i].Surface = rings[i - 1].Surface;
    }
    // One gap opens every ring, since the loops need equal numbers of corners. A ring without a
    // gap then starts and ends at the same point.
    const bool open = std::ranges::any_of(rings, [](const Ring& ring) { return ring.Gap > 0; });
    std::vector<Loop> loops;
    for (const Ring& ring : rings) {
        Loop& loop = loops.emplace_back();
        for (const glm::vec2& corner : Section(ring, style, open)) {
            // Slope tilts the ring along z, while Curl lifts both flanks alike with the square of
            // x.
            const float rise = ring.Slope * corner.y + style.Curl * corner.x * corner.x;
            loop.push_back(ring.Centre + glm::vec3(corner.x, rise, corner.y));
        }
    }
    return Skin(loops, rings, style);
}

Mesh Tube(const std::vector<Ring>& rings, const SweepStyle& style) {
    std::vector<Loop> loops;
    glm::vec3 across(1, 0, 0);
    for (size_t i = 0; i < rings.size(); ++i) {
        // The direction comes from the neighbours on both sides, or from one at the ends. A lone
        // ring has no direction and is refused below.
        const glm::vec3 chord = rings[std::min(i + 1, rings.size() - 1)].Centre - rings[i ? i - 1 : 0].Centre;
        if (chord == glm::vec3(0)) throw std::runtime_error("the path stands still");
        const glm::vec3 along = glm::normalize(chord);
        // A first direction close to x would leave almost nothing of `across` once the part along
        // the path is removed.
        if (i == 0 && std::abs(along.x) > 0.8f) across = {0, 1, 0};
        // Carries the previous `across` on and only makes it square to the path again, which keeps
        // the tube from twisting between rings.
        across = glm::normalize(across - along * glm::dot(across, along));
        Loop& loop = loops.emplace_back();
        for (const glm::vec2& corner : Section(rings[i], style, false)) {
            loop.push_back(rings[i].Centre + across * corner.x + glm::cross(across, along) * corner.y);
        }
    }
    return Skin(loops, rings, style);
}

Mesh Ball(glm::vec3 size, const SweepStyle& style, const Surface& surface) {
    // With 8 sides there are 4 bands, so 5 rings at heights of -1, -0.707, 0, 0.707 and 1 for a
    // size of 2. The end rings shrink to the poles.
    const int bands = std::max(2, (style.Sides + 1) / 2);
    std::vector<Ring> rings;
    for (int i = 0; i <= bands; ++i) {
        const float angle = glm::pi<float>() * i / bands;
        rings.push_back({.Centre = {0, -std::cos(angle) * size.y / 2, 0},
                         .Radius = glm::vec2(size.x, size.z) * std::sin(angle) / 2.f,
                         .Surface = surface});
    }
    return Loft(rings, style);
}

Mesh Box(glm::vec3 size, float bevel, float taper, const Surface& surface) {
    const auto level = [&](float y, float inset) {
        // Runs from 1 at the bottom to `taper` at the top.
        const float scale = glm::mix(1.f, taper, y / size.y + 0.5f);
        // The end levels have an inset equal to the bevel, which makes the cut 0 and joins their
        // corners in pairs. The middle levels keep the full width and cut the corners.
        const float x = size.x / 2 * scale - inset, z = size.z / 2 * scale - inset, cut = bevel - inset;
        return Loop{{x - cut, y, z},  {x, y, z - cut},  {x, y, cut - z},  {x - cut, y, -z},
                    {cut - x, y, -z}, {-x, y, cut - z}, {-x, y, z - cut}, {cut - x, y, z}};
    };
    const float top = size.y / 2;
    // A level has eight corners, which has to match the number of sides in the default style.
    return Skin({level(-top, bevel), level(bevel - top, 0), level(top - bevel, 0), level(top, bevel)},
                std::vector<Ring>(4, {.Surface = surface}), {});
}

Mesh Prism(Outline outline, float depth, const Surface& surface) {
    MakeCounterClockwise(outline);
    const float z = depth / 2;
    Mesh mesh;
    for (const Outline& piece : ConvexPieces(outline)) {
        Loop front, back;
        for (const glm::vec2& point : piece) {
            front.emplace_back(point, z);
            // Inserting at the front reverses the order, so the back faces -z.
            back.emplace(back.begin(), point, -z);
        }
        mesh.Add(front, surface);
        mesh.Add(back, surface);
    }
    // Walls follow the whole outline and not the pieces, so no walls arise along the inner cuts.
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 &a = outline[i], &b = outline[(i + 1) % outline.size()];
        mesh.Add({{a, -z}, {b, -z}, {b, z}, {a, z}}, surface);
    }
    return mesh;
}

Mesh Sheet(Outline outline, const Surface& surface) {
    MakeCounterClockwise(outline);
    Mesh mesh;
    for (const Outline& piece : ConvexPieces(outline)) {
        Loop corners;
        // Reversed like the back of a prism, so the sheet faces -z.
        for (const glm::vec2& point : piece) corners.emplace(corners.begin(), point, 0);
        mesh.Add(corners, surface);
    }
    return mesh;
}

Mesh Decal(Outline outline, const Mesh& target, const std::string& on, const glm::mat4& frame, float lift,
           const Surface& surface) {
    MakeCounterClockwise(outline);
    const std::vector<Outline> pieces = ConvexPieces(outline);
    Mesh tagged, canvas, decal;
    for (const Face& face : target.Faces) {
        // Leaves out earlier decals, so decals do not stack on each other.
        if (!face.IsDecal && face.Surface.Tag == on) tagged.Faces.push_back(face);
    }
    // Brings the faces into the decal's own space, where the outline is projected along z. The
    // result stays in that space and needs the same frame to be put back.
    canvas.Append(tagged, glm::inverse(frame));
    for (const Face& face : canvas.Faces) {
        // Drops faces that look away from +z or are nearly edge-on to it.
        if (face.Normal().z < 0.15f) continue;
        for (size_t i = 2; i < face.Corners.size(); ++i) {
            Loop triangle{face.Corners[0].Position, face.Corners[i - 1].Position, face.Corners[i].Position};
            // Lifts the decal off the surface along its own z, so that the two do not coincide.
            for (glm::vec3& corner : triangle) corner.z += lift;
            for (const Outline& piece : pieces) decal.Add(Clip(triangle, piece), surface);
        }
    }
    for (Face& face : decal.Faces) face.IsDecal = true;
    return decal;
}

Outline Ellipse(glm::vec2 radius, int sides) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        // The half step makes sides face the axes, so four sides of radius 1 reach about 0.707 in
        // x and y.
        const float angle = glm::two_pi<float>() * (i + 0.5f) / sides;
        outline.push_back(radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

}  // namespace ModelKit
