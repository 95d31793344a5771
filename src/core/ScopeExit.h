#pragma once

#include <utility>

inline namespace Core {

/// Runs an action when its scope is left, also by an exception. The action must not throw.
template <class Callback>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Callback action) : _action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { _action(); }

private:
    Callback _action;
};

}  // namespace Core
