/*
 * Produces a repeatable sequence of pseudo-random numbers from a seed. The constructor fills and
 * mixes a table, and each draw replaces one entry with its difference from another.
 */
#include "model/missions/raids/SubtractiveRandom.h"

#include <utility>

#include "core/Errors.h"

namespace Velmora::Model {
namespace {

constexpr int32_t c_modulus = 2'147'483'647;
constexpr int32_t c_seedBase = 161'803'398;

int32_t WrappingDifference(int32_t a, int32_t b) {
    // Unsigned arithmetic wraps, whereas signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t ModularDifference(int32_t a, int32_t b) {
    const int32_t difference = WrappingDifference(a, b);
    return difference < 0 ? difference + c_modulus : difference;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The sign is dropped, so seeds 5 and -5 give the same sequence.
    int32_t previous = WrappingDifference(c_seedBase, seed < 0 ? WrappingDifference(0, seed) : seed);
    int32_t current = 1;
    _table[Size] = previous;
    for (int i = 1; i < Size; ++i) {
        _table[21 * i % Size] = current;
        previous = std::exchange(current, ModularDifference(previous, current));
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= Size; ++i) _table[i] = ModularDifference(_table[i], _table[1 + (i + 30) % Size]);
    }
}

double SubtractiveRandom::Sample() {
    // Both positions run from 1 to Size and then return to 1.
    _next = _next % Size + 1;
    _lagged = _lagged % Size + 1;
    _table[_next] = ModularDifference(_table[_next], _table[_lagged]);
    return _table[_next] * (1.0 / c_modulus);
}

int32_t SubtractiveRandom::Next(int32_t min, int32_t max) {
    if (max < min) throw ArgumentOutOfRangeException("The upper bound lies below the lower one");
    // The span of two 32-bit bounds can exceed 32 bits.
    const int64_t range = int64_t{max} - min;
    // Bounds such as 5 and 6 leave one possible result, so no draw is used up.
    if (range < 2) return min;
    return static_cast<int32_t>(min + static_cast<int64_t>(Sample() * static_cast<double>(range)));
}

}  // namespace Velmora::Model
