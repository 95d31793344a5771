#pragma once

#include <cstdint>

#include "engine/scene/Maths.h"

/// The general generator, for looks and sounds. Rules never draw from it.
namespace Engine::Random {

void Seed(std::uint64_t seed);

/// From min up to but excluding max; min when that leaves nothing.
int Range(int min, int max);
/// From min to max, both included.
float Range(float min, float max);
/// From 0 to 1, both included.
float Value();
Vec2 InsideUnitCircle();

}  // namespace Engine::Random
