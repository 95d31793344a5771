#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/List.h"
#include "core/text/Format.h"

inline namespace Core {

/// Finds positions in a sequence by hash: the part of `OrderedMap` that does not depend on its types.
class HashIndex {
public:
    void Append(size_t hash);
    void RemoveAt(int position);
    void Clear();

    /// Walks the positions that may have this hash; -1 ends the walk.
    int First(size_t hash) const { return _buckets.empty() ? -1 : _buckets[hash % _buckets.size()]; }
    int Next(int position) const { return _links[position].Next; }

private:
    struct Link {
        size_t Hash;
        int Next;
    };

    void Chain(int position);
    void Rebuild(size_t bucketCount);

    std::vector<int> _buckets;
    std::vector<Link> _links;
};

/// A hash map that keeps its entries in the order of insertion, which is behaviour wherever a map is walked, stored or
/// sent. Adding or removing an entry invalidates references and iterators; removing takes linear time.
template <class K, class V>
class OrderedMap {
    using Key = std::conditional_t<std::is_base_of_v<std::string, K>, std::string_view, K>;

public:
    using value_type = std::pair<K, V>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }

    int Count() const { return _entries.Count(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const value_type& EntryAt(int position) const { return _entries[position]; }
    List<K> Keys() const { return _entries.Select(&value_type::first); }
    List<V> Values() const { return _entries.Select(&value_type::second); }

    bool Contains(const Key& key) const { return IndexOf(key) >= 0; }

    /// Null when the key is absent.
    const V* Find(const Key& key) const {
        const int position = IndexOf(key);
        return position >= 0 ? &_entries[position].second : nullptr;
    }
    V* Find(const Key& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }

    /// Throws when the key is absent.
    const V& At(const Key& key) const {
        if (const V* value = Find(key)) return *value;
        throw KeyNotFoundException("The given key was not present in the dictionary." + Mention(key));
    }
    V& At(const Key& key) { return const_cast<V&>(std::as_const(*this).At(key)); }

    V ValueOr(const Key& key, V fallback = {}) const {
        const V* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    /// Throws when the key is present.
    V& Add(K key, V value) {
        if (Contains(key)) throw ArgumentException("An item with the same key has already been added." + Mention(key));
        return Append(std::move(key), std::move(value));
    }
    bool TryAdd(K key, V value) {
        if (Contains(key)) return false;
        Append(std::move(key), std::move(value));
        return true;
    }
    V& GetOrAdd(K key, V value = {}) {
        V* existing = Find(key);
        return existing ? *existing : Append(std::move(key), std::move(value));
    }

    /// Adds the entry, or replaces its value where it stands.
    V& Set(K key, V value) {
        V* existing = Find(key);
        return existing ? *existing = std::move(value) : Append(std::move(key), std::move(value));
    }

    bool Remove(const Key& key) {
        const int position = IndexOf(key);
        if (position < 0) return false;
        // The value dies last, when the map is whole again: its destructor may look at the map.
        [[maybe_unused]] const V removed = std::move(_entries[position].second);
        _entries.RemoveAt(position);
        _index.RemoveAt(position);
        return true;
    }
    void Clear() {
        _index.Clear();
        std::exchange(_entries, {});
    }

    int IndexOf(const Key& key) const {
        int position = _index.First(std::hash<Key>()(key));
        while (position >= 0 && !(static_cast<const Key&>(_entries[position].first) == key)) {
            position = _index.Next(position);
        }
        return position;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    V& Append(K key, V value) {
        _index.Append(std::hash<Key>()(key));
        return _entries.emplace_back(std::move(key), std::move(value)).second;
    }

    static std::string Mention([[maybe_unused]] const Key& key) {
        if constexpr (Printable<Key>) return " Key: " + ToText(key);
        return "";
    }

    List<value_type> _entries;
    HashIndex _index;
};

}  // namespace Core
