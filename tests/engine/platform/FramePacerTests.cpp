#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/scene/Host.h"
#include "support/engine/HeadlessEngine.h"

namespace Engine {
namespace {

/// The seconds that so many frames take from the pacer's start. Counted from there, each frame is due no sooner than a
/// whole period after the one before, however late the machine wakes the loop.
double SecondsOf(int frames) {
    FramePacer pacer;
    double seconds = 0;
    for (int frame = 0; frame < frames; ++frame) seconds += pacer.WaitForNextFrame();
    return seconds;
}

TEST(FramePacer, GivesAPausedOrHiddenWindowOnlyAFewFramesASecond) {
    const Testing::HeadlessEngine engine;
    Host::SetTargetFrameRate(30);
    // Only the lower bound is sure on a busy machine; the upper one is left ample room.
    const double inFront = SecondsOf(6);
    EXPECT_GE(inFront, 6.0 / 30 - 0.01);
    EXPECT_LT(inFront, 6.0 / FramePacer::PausedFramesPerSecond);

    for (void (*set)(bool) : {Application::SetPaused, Application::SetHidden}) {
        set(true);
        EXPECT_GE(SecondsOf(3), 3.0 / FramePacer::PausedFramesPerSecond - 0.01);
        set(false);
    }
}

}  // namespace
}  // namespace Engine
