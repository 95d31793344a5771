#pragma once

#include "core/Core.h"

namespace Kestrix::Sdk::UX::Mvi {

/// A table keyed by two keys, which also knows all that it holds.
template <class TKey1, class TKey2, class TValue>
class TwoLevelDictionary {
public:
    /// The default value when either key is absent.
    TValue Get(const TKey1& key1, const TKey2& key2) const {
        const auto* inner = _internalDictionary.Find(key1);
        return inner ? inner->ValueOr(key2) : TValue();
    }

    /// For a pair that holds nothing yet.
    void Add(const TKey1& key1, const TKey2& key2, TValue value) {
        if (!_allItems.Contains(value)) _allItems.Add(value);
        _internalDictionary.GetOrAdd(key1).Add(key2, std::move(value));
    }

    /// A first key goes with its last pair.
    void Remove(const TKey1& key1, const TKey2& key2) {
        auto* inner = _internalDictionary.Find(key1);
        const TValue* value = inner ? inner->Find(key2) : nullptr;
        if (!value) return;
        _allItems.Remove(*value);
        inner->Remove(key2);
        if (inner->Count() == 0) _internalDictionary.Remove(key1);
    }

    /// Walk a copy where the table may change meanwhile.
    const List<TValue>& AllItems() const { return _allItems; }

private:
    OrderedMap<TKey1, OrderedMap<TKey2, TValue>> _internalDictionary;
    List<TValue> _allItems;
};

}  // namespace Kestrix::Sdk::UX::Mvi
