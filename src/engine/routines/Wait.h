#pragma once

#include <concepts>
#include <functional>
#include <utility>

namespace Engine {

/// What a routine waits for. A plain value: it counts from the moment it is awaited, so one may be kept and shared.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, Seconds, RealSeconds, Condition };

    Kind For = Kind::NextFrame;
    float Duration = 0;
    std::function<bool()> Condition{};
};

inline Wait NextFrame() {
    return {};
}

/// After this frame has been drawn.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

/// On the scaled clock; at least one frame, even for 0.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::Seconds, seconds};
}

inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}

/// Asks once a frame; does not wait at all when the condition already holds.
inline Wait Until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

inline Wait While(std::function<bool()> condition) {
    return Until([condition = std::move(condition)] { return !condition(); });
}

/// A pointer to work in progress, such as a scene load or a download.
template <class T>
concept Operation = std::copyable<T> && requires(const T& operation) {
    { operation->IsDone() } -> std::convertible_to<bool>;
};

}  // namespace Engine
