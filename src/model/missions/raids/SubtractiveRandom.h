#pragma once

#include <array>
#include <cstdint>

namespace Velmora::Model {

/// Knuth's subtractive generator, with the seeding and the lag that the service uses for the raid search's cool-down.
/// Every other rule draws from a `RandomModel`.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    /// Below `max`, unless the two are equal. Throws when they are the wrong way round.
    int32_t Next(int32_t min, int32_t max);

private:
    static constexpr int Size = 55;

    double Sample();

    /// Counted from 1.
    std::array<int32_t, Size + 1> _table{};
    int _next = 0;
    int _lagged = 31;
};

}  // namespace Velmora::Model
