#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include "core/Errors.h"

inline namespace Core {

template <std::signed_integral T>
constexpr void CheckDivision(T dividend, T divisor) {
    if (divisor == 0) throw DivideByZeroException("Attempted to divide by zero.");
    if (divisor == -1 && dividend == std::numeric_limits<T>::min()) {
        throw OverflowException("Arithmetic operation resulted in an overflow.");
    }
}

/// Integer division that throws where `/` would trap. Use it wherever the divisor comes from data.
template <std::signed_integral A, std::signed_integral B>
constexpr auto Divide(A dividend, B divisor) {
    CheckDivision<decltype(dividend / divisor)>(dividend, divisor);
    return dividend / divisor;
}

template <std::signed_integral A, std::signed_integral B>
constexpr auto Remainder(A dividend, B divisor) {
    CheckDivision<decltype(dividend % divisor)>(dividend, divisor);
    return dividend % divisor;
}

/// Cuts toward zero. Unlike a cast it is defined for every value: it saturates, and NaN gives 0.
template <std::signed_integral T = int32_t>
constexpr T Truncate(double value) {
    using Limits = std::numeric_limits<T>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<T>(value);
}

inline int32_t FloorToInt(double value) {
    return Truncate(std::floor(value));
}

inline int32_t CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

/// Halves go to the even neighbour.
inline int32_t RoundToInt(double value) {
    return Truncate(std::nearbyint(value));
}

}  // namespace Core
