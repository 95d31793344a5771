/*
 * Keeps keys sorted by time and blends the two around the asked time with a cubic.
 */
#include "engine/scene/Curve.h"

#include <algorithm>

namespace Engine {

Curve::Curve() : Curve(Linear(0, 0, 1, 1)) {}

Curve::Curve(const std::vector<Key>& keys) {
    // Keys of equal time keep their order: they make a step.
    for (const Key& key : keys) _keys.insert(std::ranges::upper_bound(_keys, key.Time, {}, &Key::Time), key);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    // Equal times would divide by zero; the flat slope leaves two keys that make a step.
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // Finds the first key strictly later than the time, so at a step the last of the equal keys
    // counts, and the span below is above zero.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (next == _keys.begin()) return next->Value;
    if (next == _keys.end()) return _keys.back().Value;

    const Key& from = *(next - 1);
    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float u = 1 - t;
    // Tangents are in value per unit of time, hence the factor span.
    return from.Value + (next->Value - from.Value) * t * t * (3 - 2 * t) +
           span * t * u * (from.OutTangent * u - next->InTangent * t);
}

}  // namespace Engine
