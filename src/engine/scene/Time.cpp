/*
 * Advance updates one FrameClock obtained through PerHost, and the other functions read it or set
 * its scale.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/PerHost.h"

namespace Engine::Time {
namespace {

struct FrameClock {
    double Scaled = 0;
    double Real = 0;
    double ScaledStep = 0;
    double RealStep = 0;
    float Scale = 1;
    std::int64_t Frames = 0;
};

FrameClock& Clock() {
    return PerHost<FrameClock>();
}

}  // namespace

float Now() {
    return float(Clock().Scaled);
}

float Delta() {
    return float(Clock().ScaledStep);
}

float UnscaledNow() {
    return float(Clock().Real);
}

float UnscaledDelta() {
    return float(Clock().RealStep);
}

double PreciseNow() {
    return Clock().Scaled;
}

double PreciseUnscaledNow() {
    return Clock().Real;
}

std::int64_t FrameCount() {
    return Clock().Frames;
}

void SetScale(float scale) {
    // A negative scale becomes 0, so it cannot turn the scaled clock back. With 0 as the first
    // argument, NaN also ends up as 0.
    Clock().Scale = std::max(0.f, scale);
}

float Scale() {
    return Clock().Scale;
}

void Advance(double realSeconds) {
    FrameClock& clock = Clock();
    clock.RealStep = realSeconds;
    // Only the scaled step is capped: a 2 s hitch at scale 0.5 adds 2 to Real but about 0.167 to
    // Scaled.
    clock.ScaledStep = std::min<double>(realSeconds, MaxDelta) * clock.Scale;
    clock.Real += clock.RealStep;
    clock.Scaled += clock.ScaledStep;
    ++clock.Frames;
}

}  // namespace Engine::Time
