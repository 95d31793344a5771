#pragma once

#include "core/Core.h"

namespace Velmora::Model {

/// The rules' source of chance: a linear congruential generator that is stored with its owner, so that the device, the
/// service and a replay all draw the same numbers. Each call below is exactly one draw.
class RandomModel {
public:
    int32_t State = 0;
    int32_t CallCount = 0;
    int32_t InitialSeed = 0;

    RandomModel() = default;
    explicit RandomModel(int32_t seed) : State(seed), InitialSeed(seed) {}

    /// The low 32 bits of a command's time, which are often negative.
    static int32_t SeedOf(int64_t time) { return static_cast<int32_t>(time); }
    static RandomModel FromTime(int64_t time) { return RandomModel(SeedOf(time)); }

    /// From 0 to n - 1. Throws unless n is positive.
    int32_t Next(int32_t n);
    /// Both ends included. The count of values wraps in 32 bits, so a range of more than the largest int32 values is
    /// refused as a draw from none.
    int32_t GetRandomInRange(int32_t min, int32_t max) {
        return min + Next(static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u));
    }

    template <class T>
    T GetRandomElement(const List<T>& items) {
        return items[Next(items.Count())];
    }
    template <class T>
    T GetRandomElement(List<T>& items, bool remove) {
        const int index = Next(items.Count());
        T item = items[index];
        if (remove) items.RemoveAt(index);
        return item;
    }

    static void Describe(TypeBuilder<RandomModel>& type);
};

}  // namespace Velmora::Model
