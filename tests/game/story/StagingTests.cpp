/*
 * Tests two ways of following a timeline: a component that scrubs it towards a target, and a
 * routine that waits for it to end. Both tests stage the same shot in a headless engine, run
 * simulated seconds and compare the director's time or the number of calls made. The scrubbing
 * test continues from wherever the last target left the shot, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "engine/animation/Director.h"
#include "engine/routines/Routine.h"
#include "game/story/staging/DirectorManualTime.h"
#include "game/story/staging/StoryHelpers.h"
#include "support/engine/HeadlessEngine.h"

namespace Velmora {
namespace {

using namespace Engine;

/// A shot of ten seconds.
class StagingTest : public Testing::EngineTest {
protected:
    // The last key, at 10, gives the shot its length. The file is registered here because `Stage`
    // loads the timeline by name.
    StagingTest() {
        Headless.AddFiles({{"Shot.timeline", R"(<Timeline>
                               <Output name="Arm"><Track field="Position.x" keys="0: 0; 10: 10"/></Output>
                           </Timeline>)"}});
    }

    // The extra markup goes into the same object as the `Director`, so a test can fetch its
    // component from the director's owner.
    Handle<Director> Stage(const std::string& components = "") {
        const auto root = Headless.LoadMarkup(R"(<Object><Director timeline="Shot"/>)" + components + "</Object>");
        return root->GetComponent<Director>();
    }
};

TEST_F(StagingTest, AManualTimelineIsScrubbedNoFasterThanItsSpeedAndStopsShortOfItsEnd) {
    const Handle<Director> shot = Stage(R"(<DirectorManualTime director="#."/>)");
    const auto scrub = shot->Owner().GetComponent<DirectorManualTime>();
    // From its start it makes for the middle at its speed too.
    Headless.RunFor(6);
    // Six seconds at 0.75 reach 4.5. A seventh would reach 5.25, but the time holds at the middle,
    // 5.
    EXPECT_NEAR(shot->Time(), 6 * 0.75, 0.05);
    Headless.RunFor(1);
    EXPECT_NEAR(shot->Time(), 5, 1e-3);

    scrub->TargetValue = 1;
    // From 5 to 9.9 takes about 6.5 s, so seven are enough, and the time rests 0.1 short of the
    // end.
    Headless.RunFor(7);
    EXPECT_NEAR(shot->Time(), 9.9, 1e-3);

    // At 0.75 seconds a second, 9.9 seconds back take 13.2.
    scrub->TargetValue = 0;
    Headless.RunFor(13);
    EXPECT_NEAR(shot->Time(), 9.9 - 13 * 0.75, 0.05);
    Headless.RunFor(0.5);
    EXPECT_NEAR(shot->Time(), 0, 1e-3);
}

TEST_F(StagingTest, TheWaitForATimelineEndsAtItsEndOrWhenItGoesBackButNotWhileItStandsStill) {
    const Handle<Director> shot = Stage();
    int ended = 0;
    const auto wait = [&] { shot->StartRoutine(StoryHelpers::WaitForEndOfDirector(shot, [&] { ++ended; })); };

    // The wait begins before the shot plays. Twelve seconds are longer than the shot itself, so a
    // wait that merely counted its length would end here.
    wait();
    Headless.RunFor(12);
    EXPECT_EQ(ended, 0);

    shot->Play();
    Headless.RunFor(9);
    EXPECT_EQ(ended, 0);
    Headless.RunFor(1.5);
    EXPECT_EQ(ended, 1);

    shot->SetTime(4);
    shot->Play();
    // The first wait is over, so a new one is needed. It sees the shot move on from 4 before
    // `Stop` takes it back, well before the end at 10.
    wait();
    Headless.RunFor(1);
    shot->Stop();
    Headless.RunFrames(2);
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace Velmora
