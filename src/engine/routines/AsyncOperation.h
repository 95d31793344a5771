#pragma once

#include <string>

#include "core/Event.h"

namespace Engine {

/// Work that ends in a later frame. A routine can `co_await` a pointer to it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    /// From 0 to 1.
    float Progress() const { return _progress; }
    /// Why it failed; empty when it did not.
    const std::string& Error() const { return _error; }

    /// Raised once, when it is done.
    Event<> Completed;

    // For whoever does the work.
    void SetProgress(float progress) { _progress = progress; }
    void Complete(std::string error = {}) {
        _done = true;
        _progress = 1;
        _error = std::move(error);
        Completed.Raise();
    }

private:
    bool _done = false;
    float _progress = 0;
    std::string _error;
};

}  // namespace Engine
