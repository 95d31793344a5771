#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/Maths.h"
#include "engine/scene/Time.h"

namespace Kestrix::Sdk::Math {

/// Moves from a start to an end. It advances by the frame's time when it is read, at most once a frame, so it waits for
/// as long as nobody looks.
template <class T>
class AnimatedValue {
public:
    static float EaseIn(float x) { return 1 - std::cos(x * Engine::Pi / 2); }
    static float Exponential(float x) { return x * x; }
    static float EaseOut(float x) { return std::sin(x * Engine::Pi / 2); }
    static float SmoothStep(float x) { return x * x * (3 - 2 * x); }
    static float SmoothStep2(float x) { return x * x * x * (x * (6 * x - 15) + 10); }

    AnimatedValue(T startPos, T endPos, float duration) : _start(startPos), _end(endPos), _lerpTime(duration) {}

    /// From the share of the time to the share of the way.
    std::function<float(float)> Movement = SmoothStep;

    const T& Start() const { return _start; }
    const T& End() const { return _end; }
    bool IsFinished() const { return _lerpTime <= _currentLerpTime; }
    T GetValue() { return Engine::Lerp(_start, _end, GetPercentageValue()); }

    /// A negative duration keeps the previous one.
    void ResetPositions(T startPos, T endPos, float duration) {
        _start = startPos;
        _end = endPos;
        _currentLerpTime = 0;
        if (duration >= 0) _lerpTime = duration;
    }

    void DoStep() {
        if (Engine::Approximately(_lastUpdateTime, Engine::Time::Now())) return;
        _lastUpdateTime = Engine::Time::Now();
        _currentLerpTime += Engine::Time::Delta();
    }

    /// Always 0 without a duration.
    float GetPercentageValue() {
        if (_lerpTime <= 0) return 0;
        DoStep();
        _currentLerpTime = std::min(_currentLerpTime, _lerpTime);
        return Movement(_currentLerpTime / _lerpTime);
    }

private:
    T _start, _end;
    float _lerpTime;
    float _currentLerpTime = 0;
    float _lastUpdateTime = 0;
};

using AnimatedFloat = AnimatedValue<float>;
using AnimatedVector3 = AnimatedValue<Engine::Vec3>;
using AnimatedQuaternion = AnimatedValue<Engine::Quat>;

}  // namespace Kestrix::Sdk::Math
