/*
 * Draws random points on a set of ground rectangles, and targets that a straight walk across them
 * can reach. For a target, random goals are tried one after another, and each walk goes from edge
 * to edge as far as the areas allow.
 */
#include "game/location/navigation/UnitSpawnAreas.h"

#include "core/types/Describe.h"
#include "engine/scene/Random.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr int c_maxAttempts = 21;
constexpr int c_maxSteps = 20;

}  // namespace

DESCRIBE(UnitSpawnArea) {
    type.FIELDS(Position, Size, Area);
}

bool UnitSpawnArea::Contains(Vec3 position) const {
    // Edges belong to the area, and height is ignored. Size.y runs along z.
    return std::abs(position.x - Position.x) <= Size.x / 2 && std::abs(position.z - Position.z) <= Size.y / 2;
}

DESCRIBE(UnitSpawnAreas) {
    type.Base<Component>().FIELDS(Areas);
}

void UnitSpawnAreas::OnCreate() {
    for (const UnitSpawnArea& area : Areas) TotalArea += area.Area;
}

int32_t UnitSpawnAreas::FindContainingArea(Vec3 position) const {
    return Areas.FindIndex([&](const UnitSpawnArea& area) { return area.Contains(position); });
}

Vec3 UnitSpawnAreas::GetRandomPosition() const {
    // Picks an area by weight. With weights 1 and 3, a draw of 2.5 drops to 1.5 at the first and
    // to -1.5 at the second, which is taken.
    float draw = Random::Range(0.f, TotalArea);
    for (const UnitSpawnArea& area : Areas) {
        draw -= area.Area;
        if (draw > 0) continue;
        const float x = Random::Range(area.Position.x - area.Size.x / 2, area.Position.x + area.Size.x / 2);
        const float z = Random::Range(area.Position.z - area.Size.y / 2, area.Position.z + area.Size.y / 2);
        return {x, 0, z};
    }
    return {};
}

Vec3 UnitSpawnAreas::GetRandomTarget(Vec3 position) const {
    int32_t lastArea = -1;
    Walk walk{position};
    // Each attempt starts afresh from the position and replaces the one before. The first walk
    // that is long enough ends the search; after the last attempt, even a short one is returned.
    for (int attempt = 0; attempt < c_maxAttempts && walk.Travelled < MinTargetDistance; ++attempt) {
        walk = WalkTowards(position, GetRandomPosition(), lastArea);
    }
    return walk.End;
}

/// Steps from one area's edge to the next, and stops before a step that would end outside them all.
UnitSpawnAreas::Walk UnitSpawnAreas::WalkTowards(Vec3 start, Vec3 goal, int32_t& lastArea) const {
    const Vec3 direction = Normalized(goal - start);
    float remaining = glm::distance(start, goal);
    Walk walk{start};
    // A goal nearer than the minimum gives a walk of no length, so the caller draws another.
    for (int steps = 0; steps < c_maxSteps && remaining >= MinTargetDistance; ++steps) {
        const int32_t skipped = lastArea;
        float step = remaining;
        for (int32_t index = 0; index < Areas.Count(); ++index) {
            if (index == skipped) continue;
            const float along = glm::dot(direction, Areas[index].Position) - glm::dot(direction, start);
            const float half = (direction.x * Areas[index].Size.x + direction.z * Areas[index].Size.y) / 2;
            for (const float edge : {along - half, along + half}) {
                // Only edges ahead count, and the nearest wins. With none, the step covers all
                // that remains.
                if (edge > 0 && edge < step) step = edge, lastArea = index;
            }
        }
        if (FindContainingArea(walk.End + direction * step) == -1) break;
        walk.End += direction * step;
        walk.Travelled += step;
        remaining -= step;
    }
    return walk;
}

}  // namespace Velmora
