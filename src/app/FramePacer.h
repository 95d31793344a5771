#pragma once

#include <chrono>

namespace Velmora {

/// Holds the loop to the target frame rate, and measures its frames.
class FramePacer {
public:
    /// Sleeps until the next frame is due. Returns the seconds since the last one began.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _began = Clock::now();
    Clock::time_point _due = _began;
};

}  // namespace Velmora
