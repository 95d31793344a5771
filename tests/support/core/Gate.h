#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Testing {

/// Holds every thread that passes it until it opens, as a slow disk or a slow peer would. A thread held for longer than
/// the patience opens it for good, so that a fault in the code under test ends in a failed expectation, not a hang.
/// Everything may be used from any thread.
class Gate {
public:
    explicit Gate(std::chrono::milliseconds patience = std::chrono::seconds(10)) : _patience(patience) {}

    void Pass() {
        std::unique_lock lock(_mutex);
        ++_arrivals;
        _changed.notify_all();
        if (!_changed.wait_for(lock, _patience, [this] { return _isOpen; })) _isOpen = true;
    }

    void Open() {
        {
            const std::scoped_lock lock(_mutex);
            _isOpen = true;
        }
        _changed.notify_all();
    }

    /// Whether a thread has come to the gate, waiting up to the patience for one.
    bool WaitForArrival() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, _patience, [this] { return _arrivals > 0; });
    }

private:
    std::chrono::milliseconds _patience;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _arrivals = 0;
    bool _isOpen = false;
};

}  // namespace Testing
