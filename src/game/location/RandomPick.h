#pragma once

#include "core/Core.h"
#include "engine/scene/Random.h"

namespace Velmora {

/// Any of the items, all alike. Throws when there are none.
template <class T>
T PickAny(const List<T>& items) {
    return items[Engine::Random::Range(0, items.Count())];
}

/// One of the entries, by their `Weight`s; the first when those are all 0. Throws when there are none.
template <class T>
const T& PickByWeight(const List<T>& entries) {
    if (entries.Count() == 1) return entries[0];
    int32_t total = 0;
    for (const T& entry : entries) total += entry.Weight;

    const float draw = Engine::Random::Value() * float(total);
    int32_t sum = 0;
    for (const T& entry : entries) {
        sum += entry.Weight;
        if (float(sum) >= draw) return entry;
    }
    return entries[0];
}

}  // namespace Velmora
