#pragma once

#include <cstdint>

/// The frame clock, in seconds. Every reading is constant within a frame.
namespace Engine::Time {

/// A longer frame counts as this long on the scaled clock, so that a hitch does not make things jump.
inline constexpr float MaxDelta = 1.f / 3;
/// The nominal step of whatever counts in fixed steps.
inline constexpr float FixedDelta = 0.02f;

/// Scaled time since the start, and of the last frame.
float Now();
float Delta();
/// Real time since the start, and of the last frame.
float UnscaledNow();
float UnscaledDelta();
/// The same two clocks, still exact after hours.
double PreciseNow();
double PreciseUnscaledNow();

/// 0 before the first frame.
std::int64_t FrameCount();

/// Takes effect with the next frame. Per-frame callbacks still run at scale 0.
void SetScale(float scale);
float Scale();

/// Begins a frame; the Host calls it.
void Advance(double realSeconds);

}  // namespace Engine::Time
