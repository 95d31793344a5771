/*
 * Wraps a standard container so that indexing, insertion and removal by position go through
 * Checked, which throws on a bad index instead of running out of bounds. IndexOf, Contains, Any,
 * All and Find rest on FindIndex, a linear walk from the front. Iterators come from the underlying
 * container, so they are not checked and a change to the list may invalidate them.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/Errors.h"

inline namespace Core {

/// `std::vector<bool>` has no addressable elements, which type descriptions need.
template <class T>
using ListStorage = std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>>;

/// A vector whose indices are signed and checked. Walk it by index, or walk a copy, when it may change meanwhile.
template <class T>
class List : public ListStorage<T> {
    using Storage = ListStorage<T>;

public:
    using Storage::Storage;
    List() = default;
    List(Storage items) : Storage(std::move(items)) {}

    int Count() const { return static_cast<int>(this->size()); }

    // The qualified call reaches the storage's own operator; a plain index here would call this
    // one again.
    T& operator[](long long index) { return Storage::operator[](Checked(index, Count())); }
    const T& operator[](long long index) const { return Storage::operator[](Checked(index, Count())); }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    // On an empty list the index is -1, so this throws where the standard container has undefined
    // behaviour.
    T& back() { return (*this)[Count() - 1]; }
    const T& back() const { return (*this)[Count() - 1]; }
    bool HasIndex(long long index) const { return index >= 0 && index < Count(); }

    void Add(T item) { this->push_back(std::move(item)); }
    // Taken by value, so a list can be added to itself without its growth disturbing the walk.
    void AddRange(List items) {
        for (T& item : items) Add(std::move(item));
    }
    // The end is a valid position too: with 3 items, index 3 appends and index 4 throws.
    void Insert(int index, T item) { this->insert(this->begin() + Checked(index, Count() + 1), std::move(item)); }
    void RemoveAt(int index) { this->erase(this->begin() + Checked(index, Count())); }

    /// Removes the first item equal to `item`, if any.
    template <class U = T>
    bool Remove(const U& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    template <class Predicate>
    int RemoveAll(Predicate matches) {
        return static_cast<int>(std::erase_if(static_cast<Storage&>(*this), matches));
    }

    /// -1 when there is none.
    template <class Predicate>
    int FindIndex(Predicate matches) const {
        for (size_t i = 0; i < this->size(); ++i) {
            if (matches(Storage::operator[](i))) return static_cast<int>(i);
        }
        return -1;
    }
    template <class U = T>
    int IndexOf(const U& item) const {
        return FindIndex([&](const T& candidate) { return candidate == item; });
    }
    template <class U = T>
    bool Contains(const U& item) const {
        return IndexOf(item) >= 0;
    }
    template <class Predicate>
    bool Any(Predicate matches) const {
        return FindIndex(matches) >= 0;
    }
    template <class Predicate>
    bool All(Predicate matches) const {
        // True for an empty list, as no item fails.
        return !Any([&](const T& item) { return !matches(item); });
    }
    template <class Predicate>
    int Count(Predicate matches) const {
        return static_cast<int>(std::count_if(this->begin(), this->end(), matches));
    }

    /// A copy of the first match; without one, an empty or zero value.
    template <class Predicate>
    T Find(Predicate matches) const {
        const int index = FindIndex(matches);
        // A found zero looks the same as no match: among 3 and 5, asking for more than 9 gives 0.
        // FindIndex tells the two apart.
        return index >= 0 ? (*this)[index] : T{};
    }
    template <class Predicate>
    List Where(Predicate matches) const {
        List result;
        for (const T& item : *this) {
            if (matches(item)) result.Add(item);
        }
        return result;
    }
    template <class Projection>
    auto Select(Projection project) const {
        // References and const are stripped, so the result holds values of its own.
        List<std::remove_cvref_t<std::invoke_result_t<Projection&, const T&>>> result;
        for (const T& item : *this) result.Add(std::invoke(project, item));
        return result;
    }

private:
    static size_t Checked(long long index, long long count) {
        // Compared while still signed, since -1 cast to size_t first would become a huge positive
        // number.
        if (index < 0 || index >= count) ThrowIndexOutOfRange(index, count);
        return static_cast<size_t>(index);
    }
};

}  // namespace Core
