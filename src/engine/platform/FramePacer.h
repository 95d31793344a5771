#pragma once

#include <chrono>

namespace Engine {

/// Holds the window's loop to the target frame rate, and measures its frames.
class FramePacer {
public:
    /// While the application is paused, its window has lost the focus or is minimised, and while the window is hidden:
    /// nobody plays, and a few frames a second keep the game and what may still be seen of it alive at a fraction of
    /// the processor time.
    static constexpr int PausedFramesPerSecond = 10;

    /// Sleeps until the next frame is due. Returns the seconds since the last one began.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point _began = Clock::now();
    Clock::time_point _due = _began;
};

}  // namespace Engine
