/*
 * Samples, extends and shortens a path made of straight legs. A point stores its distance from the
 * start and the length of the leg to the next point, and the path stores the total. Sampling walks
 * along the stored lengths and not the positions, so methods that move points decide by what they
 * update whether the timing of the walk changes too.
 */
#include "game/location/navigation/Path.h"

namespace Velmora::Navigation {
namespace {

using namespace Engine;

void SampleLeg(const Offset& from, const Offset& to, float distance, Offset& sample) {
    // A leg without length counts as finished, which avoids a division by zero.
    const float t = from.Length > 0 ? distance / from.Length : 1;
    sample.Position = Lerp(from.Position, to.Position, t);
    sample.Rotation = LookRotation(Normalized(to.Position - from.Position));
    sample.Distance = distance;
    sample.Radius = Lerp(from.Radius, to.Radius, t);
    // On a leg of 10 between radii 1 and 2, the sample belongs to the first node up to 1, to the
    // second from 8 on, and to none between. Where the two discs overlap, the node ahead wins.
    sample.Node = distance >= from.Length - to.Radius ? to.Node : distance <= from.Radius ? from.Node : -1;
}

}  // namespace

bool Path::GetOffsetAt(float distance, Offset& offset) const {
    if (Offsets.empty()) return false;
    for (int i = 1; i < Offsets.Count(); ++i) {
        const Offset& from = Offsets[i - 1];
        if (distance <= from.Length) {
            SampleLeg(from, Offsets[i], distance, offset);
            return true;
        }
        // What is left counts from the next leg: with legs of 3 and 4, a distance of 5 is 2 into
        // the second, halfway along it.
        distance -= from.Length;
    }
    // Past the end the sample is the last point, but the caller's `Length` is kept, just as
    // sampling on a leg leaves it alone.
    const float length = offset.Length;
    offset = Offsets.back();
    offset.Length = length;
    return true;
}

void Path::ReplaceOrExtendAtEnd(Vec3 position, int32_t nodeIndex) {
    if (Offsets.empty()) return Offsets.Add({.Node = nodeIndex, .Position = position});

    Offset& last = Offsets.back();
    if (last.Node != nodeIndex) {
        const Vec3 leg = position - last.Position;
        last.Length = glm::length(leg);
        Length += last.Length;
        return Offsets.Add({nodeIndex, position, LookRotation(Normalized(leg)), last.Distance + last.Length});
    }

    last.Position = position;
    if (Offsets.Count() < 2) return;
    Offset& previous = Offsets[Offsets.Count() - 2];
    // Takes the old leg out of the total before the new one goes in, so the total stays the sum of
    // the legs.
    Length -= previous.Length;
    previous.Length = glm::distance(position, previous.Position);
    last.Distance = previous.Distance + previous.Length;
    Length += previous.Length;
}

void Path::ClipAtEnd(int32_t nodeIndex, Vec3 position) {
    // Searches from the end, so a node that is passed twice is cut at its last visit. If it is
    // found only at the start, or not at all, the path stays as it is.
    int end = Offsets.Count() - 1;
    while (end >= 1 && Offsets[end].Node != nodeIndex) --end;
    if (end < 1) return;

    Offsets.resize(end + 1);
    Offset& previous = Offsets[end - 1];
    previous.Length = glm::distance(position, previous.Position);
    Length = previous.Distance + previous.Length;
    Offsets[end].Position = position;
    Offsets[end].Distance = Length;
    Offsets[end].Length = 0;
}

void Path::ClipAtDistance(float distance) {
    if (Offsets.empty() || distance >= Offsets.back().Distance) return;
    // Finds the leg in which the distance falls: the last point, other than the end, that does not
    // lie beyond it.
    int leg = Offsets.Count() - 2;
    while (leg >= 0 && !(distance >= Offsets[leg].Distance)) --leg;
    if (leg < 0) return;

    Offsets.resize(leg + 2);
    Offset& from = Offsets[leg];
    Offset& to = Offsets[leg + 1];
    const Vec3 direction = Normalized(to.Position - from.Position);
    // Within the first node's disc the path ends at that node: with the point at 10, a radius of 1
    // and a clip at 10.5, the point moves on by 0.5 and the next one goes.
    if (from.Radius >= std::abs(distance - from.Distance)) {
        from.Position += direction * (distance - from.Distance);
        Offsets.pop_back();
    } else if (to.Radius >= std::abs(distance - to.Distance)) {
        // The difference is negative here, so the point moves back: from 20 to 19 for a clip at
        // 19. It stays within its own node's disc.
        to.Position += direction * (distance - to.Distance);
    } else {
        to.Position = from.Position + direction * (distance - from.Distance);
        // The new end lies outside both discs. Without a radius, sampling reports its node only
        // once the whole stored length of the leg is covered.
        to.Radius = 0;
        to.Rotation = LookRotation(direction);
    }
}

}  // namespace Velmora::Navigation
