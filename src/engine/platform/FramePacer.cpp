#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Host.h"

namespace Engine {
namespace {

/// Even with vertical sync there is a limit, because a hidden window does not wait for the display.
int FramesPerSecond() {
    const int target = Host::TargetFrameRate();
    const int wanted = target > 0 ? target : Screen::VerticalSync() ? 240 : 60;
    const bool slow = Application::IsPaused() || Application::IsHidden();
    return slow ? std::min(wanted, FramePacer::PausedFramesPerSecond) : wanted;
}

}  // namespace

double FramePacer::WaitForNextFrame() {
    // A late frame moves the schedule on; the next ones do not hurry to make up for it.
    _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / FramesPerSecond(), Clock::now());
    std::this_thread::sleep_until(_due);
    const Clock::time_point last = std::exchange(_began, Clock::now());
    return std::chrono::duration<double>(_began - last).count();
}

}  // namespace Engine
