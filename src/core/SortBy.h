#pragma once

#include <algorithm>
#include <functional>
#include <vector>

inline namespace Core {

/// Sorts by a key that is worked out once for each item. Items with equal keys keep their order.
template <class T, class KeyOf>
void SortBy(std::vector<T>& items, KeyOf keyOf) {
    std::vector<std::pair<std::remove_cvref_t<std::invoke_result_t<KeyOf, const T&>>, size_t>> order;
    order.reserve(items.size());
    for (const T& item : items) order.emplace_back(std::invoke(keyOf, item), order.size());
    std::sort(order.begin(), order.end());

    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : order) sorted.push_back(std::move(items[entry.second]));
    items = std::move(sorted);
}

}  // namespace Core
