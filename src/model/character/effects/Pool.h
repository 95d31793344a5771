#pragma once

#include <algorithm>
#include <memory>
#include <span>

#include "core/List.h"

namespace Velmora::Model {

/// A list that may change while the rules work on one of its elements: elements never move, and a dropped one is kept,
/// with its contents, for the next `Take`. The rules depend on both the order and the reuse.
template <class T>
class Pool {
public:
    int Count() const { return _count; }

    T& operator[](int index) { return *_elements[Checked(index)]; }
    const T& operator[](int index) const { return *_elements[Checked(index)]; }

    /// For walks that change nothing. All others go by index and read `Count` anew.
    std::span<const std::unique_ptr<T>> InUse() const { return {_elements.data(), static_cast<size_t>(_count)}; }

    /// Among the elements in use; -1 when there is none.
    template <class Predicate>
    int FindIndex(Predicate matches) const {
        for (int i = 0; i < _count; ++i) {
            if (matches((*this)[i])) return i;
        }
        return -1;
    }
    int IndexOf(const T& element) const {
        return FindIndex([&](const T& candidate) { return &candidate == &element; });
    }

    /// Puts the first free element, or a new one, to use at the end.
    T& Take() {
        if (_count == _elements.Count()) _elements.Add(std::make_unique<T>());
        return *_elements[_count++];
    }

    /// The same at `index`, moving the later ones up.
    T& TakeAt(int index) {
        T& taken = Take();
        std::rotate(_elements.begin() + Checked(index), _elements.begin() + _count - 1, _elements.begin() + _count);
        return taken;
    }

    /// The last element in use takes the place of the dropped one.
    T& Drop(int index) {
        T& dropped = (*this)[index];
        _elements[index].swap(_elements[--_count]);
        return dropped;
    }

    void DropAll() { _count = 0; }

    /// Copies the elements in use and leaves no free ones.
    void CopyFrom(const Pool& source) {
        DropAll();
        for (const auto& element : source.InUse()) Take().CopyFrom(*element);
        _elements.resize(_count);
    }

private:
    int Checked(int index) const {
        if (index < 0 || index >= _count) ThrowIndexOutOfRange(index, _count);
        return index;
    }

    List<std::unique_ptr<T>> _elements;
    int _count = 0;
};

}  // namespace Velmora::Model
