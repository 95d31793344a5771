#include "engine/scene/Random.h"

#include <cmath>
#include <random>

#include "engine/scene/PerHost.h"

namespace Engine::Random {
namespace {

// The standard distributions differ between libraries, so a seeded run uses the raw numbers only.
struct Generator {
    std::mt19937_64 Next{std::random_device()()};
};

}  // namespace

void Seed(std::uint64_t seed) {
    PerHost<Generator>().Next.seed(seed);
}

int Range(int min, int max) {
    if (max <= min) return min;
    return int(min + std::int64_t(PerHost<Generator>().Next() % std::uint64_t(std::int64_t(max) - min)));
}

float Range(float min, float max) {
    return std::lerp(min, max, Value());
}

float Value() {
    constexpr int Steps = 1 << 24;
    return float(Range(0, Steps + 1)) / Steps;
}

Vec2 InsideUnitCircle() {
    const float angle = Range(0.f, 2 * Pi);
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

}  // namespace Engine::Random
