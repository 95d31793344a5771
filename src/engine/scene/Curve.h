#pragma once

#include <vector>

#include "core/types/TextForm.h"

namespace Engine {

/// A value over time: cubic pieces between keys, level before the first key and after the last.
class Curve {
public:
    struct Key {
        float Time = 0;
        float Value = 0;
        float InTangent = 0;
        float OutTangent = 0;

        bool operator==(const Key&) const = default;
    };

    /// The straight line from (0, 0) to (1, 1).
    Curve();
    explicit Curve(const std::vector<Key>& keys);

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 when there are no keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> _keys;
};

}  // namespace Engine

/// "linear", "easeIn", "easeOut", "easeInOut", or keys separated by ";": "time value" (joined by straight lines),
/// "time value tangent" or "time value in out".
DECLARE_TEXT_FORM(Engine::Curve);
