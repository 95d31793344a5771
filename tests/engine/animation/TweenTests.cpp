/*
 * Checks tweens written as components, tweens chained in a sequence and tweens started from code.
 * Authored ones are found by id and wait until they are played; those from code run at once and
 * belong to the component they were given. Time moves by whole frames.
 */
#include "AnimationTest.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;

using TweenTest = AnimationTest;

TEST_F(TweenTest, AuthoredTweensPlayReverseAndRewindById) {
    Stage(
        "<TweenAnimation id='Show' field='Level' from='2' to='6' delay='1' duration='1' ease='Linear' "
        "onComplete='Knock'/>");
    Run(1);
    // Nothing has been played yet, but the "from" value shows already.
    EXPECT_EQ(Doll->Level, 2);

    Tweens::Play("Show");
    // One second of delay, then half of the way from 2 to 6.
    Run(1.5);
    EXPECT_EQ(Doll->Level, 4);
    Run(1);
    Tweens::Play("Show");
    Run(1);
    EXPECT_EQ(Doll->Level, 6);
    EXPECT_THAT(Doll->Heard, ElementsAre("knock"));

    Tweens::PlayBackwards("Show");
    Run(0.25);
    EXPECT_EQ(Doll->Level, 5);
    Tweens::Rewind("Show");
    Tweens::Play("Show");
    Run(1);
    // Without the delay, this second would have carried Level to 6.
    EXPECT_EQ(Doll->Level, 2) << "the delay is rewound too";
    EXPECT_EQ(Tween::WithTarget(*Root), Tween::WithId("Show"));
}

TEST_F(TweenTest, ASequencePlaysOneAfterAnotherThenCallsBack) {
    Stage(R"(<TweenAnimation id="Claim" field="Level" to="4" duration="1"/>
             <TweenAnimation id="Claim" field="Scale" to="1" relative="true" duration="0.5" loops="2" yoyo="true"/>)");
    Tween::PlayInSequence(Tween::WithId("Claim"), Bind(Doll.Get(), &Puppet::Knock));
    Run(1);
    EXPECT_EQ(Root->LocalScale(), Vec3(1));
    // The peak of the yoyo; its second loop leads back to 1, and the callback waits for that.
    Run(0.5);
    EXPECT_EQ(Root->LocalScale(), Vec3(2));
    EXPECT_TRUE(Doll->Heard.empty());
    Run(0.5);
    EXPECT_EQ(Root->LocalScale(), Vec3(1));
    EXPECT_THAT(Doll->Heard, ElementsAre("knock"));
}

TEST_F(TweenTest, CompletesAtOnceOnRequestAndEndsWithItsOwner) {
    Stage("");
    float shown = 0;
    int completions = 0;
    const auto start = [&] {
        const Shared<Tween> tween = Tween::Start(*Doll, 1, [&](float t) { shown = t; });
        tween->OnComplete = [&] { ++completions; };
        return tween;
    };
    const Shared<Tween> skipped = start();
    skipped->Complete();
    skipped->Complete();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completions, 1);

    Time::SetScale(0);
    start()->Unscaled = true;
    Run(0.5);
    Root->DestroyNow();
    Run(1);
    // Half a second gives 1 - 0.5 * 0.5 = 0.75, as the default ease slows towards the end.
    // Destroying the owner stops the tween there and does not count as completing it.
    EXPECT_EQ(shown, 0.75f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Engine
