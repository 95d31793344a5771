/*
 * Makes reading through `->` or `*` check for a value first and throw when there is none; both
 * forms of `*` go through `->`, which holds the check.
 */
#pragma once

#include <optional>

#include "core/Errors.h"

inline namespace Core {

/// A value that may be absent, stored as null. Using an absent one throws.
template <class T>
class Optional : public std::optional<T> {
public:
    using std::optional<T>::optional;
    Optional() = default;
    Optional(const std::same_as<std::optional<T>> auto& value) : std::optional<T>(value) {}

    const T* operator->() const {
        if (!this->has_value()) ThrowNullReference();
        return std::optional<T>::operator->();
    }
    T* operator->() {
        if (!this->has_value()) ThrowNullReference();
        return std::optional<T>::operator->();
    }
    const T& operator*() const { return *operator->(); }
    T& operator*() { return *operator->(); }

    // Two absent values are equal; the items are compared only when both are there.
    friend bool operator==(const Optional& a, const Optional& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
    }
};

}  // namespace Core
