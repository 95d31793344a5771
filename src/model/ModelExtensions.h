#pragma once

#include <utility>

#include "core/List.h"

namespace Velmora::Model::ModelExtensions {

/// Sorts by a comparison that is positive when its first argument belongs after its second. Some of the rules'
/// comparisons are no strict order, so the service gets our result only from this very sequence of swaps.
template <class T, class Comparison>
void StableSort(List<T>& list, Comparison compare) {
    for (int i = 0; i < list.Count() - 1; ++i) {
        for (int j = i; j >= 0; --j) {
            if (compare(list[j], list[j + 1]) > 0) std::swap(list[j], list[j + 1]);
        }
    }
}

}  // namespace Velmora::Model::ModelExtensions
