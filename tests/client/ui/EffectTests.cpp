/*
 * Runs effects from a small catalogue whose two entries share one template, and a value that eases
 * from one number to another. The fixture adds the files before it asks for the manager; the tests
 * then play, follow, hand over and destroy effects around a single target and read the result
 * after chosen frames.
 */
#include <gmock/gmock.h>

#include "client/ui/AnimatedValue.h"
#include "client/ui/effects/EffectManager.h"
#include "engine/render/ParticleSystem.h"
#include "support/engine/HeadlessEngine.h"

namespace {

using namespace Engine;
using namespace Kestrix::Sdk::UX::Effect;

struct EffectTest : Testing::EngineTest {
    EffectTest() {
        Headless.AddFiles({
            {"Sparks.template", R"(<Template><Object scale="2"><ParticleSystem playOnEnable="false"/>
                <EffectPower><Rules><Rule particle="StartSize" min="1" max="3"/></Rules></EffectPower></Object></Template>)"},
            {"EffectManager.asset", R"(<EffectManager><Effects>
                <Effect eType="Free" data="Sparks" duration="2" usePosition="true" positionOffset="0 0 1"
                        useRotation="true" rotationOffset="30 0 0"/>
                <Effect eType="Attached" data="Sparks" attachToParent="true" usePosition="true" positionOffset="0 0 1"/>
                </Effects></EffectManager>)"},
        });
        // Turned by 90 degrees about y, the target has its own z axis along world x, which tells
        // an offset in its axes from one in the world's.
        Target = Headless.LoadMarkup(R"(<Object position="5 0 0" rotation="0 90 0"/>)");
        Effects = EffectManager::Instance();
    }

    static bool IsAt(const Handle<EffectController>& effect, Vec3 position) {
        return glm::distance(effect->Owner().Position(), position) < 0.001f;
    }

    Handle<SceneObject> Target;
    Shared<EffectManager> Effects;
};

TEST_F(EffectTest, EffectsArePlacedAndPoweredAsTheirEntriesSay) {
    const auto loose = Effects->PlayEffect("Free", *Target);
    // The free effect adds its offset along world axes, giving 5, 0, 1; the attached one adds it
    // along the target's axes, giving 6, 0, 0.
    EXPECT_TRUE(IsAt(loose, {5, 0, 1}));
    EXPECT_TRUE(Approximately(loose->Owner().Rotation(), Euler(30, 90, 0)));
    EXPECT_TRUE(IsAt(Effects->PlayEffect("Attached", *Target), {6, 0, 0}));

    const auto follower = Effects->FollowEffect("Free", *Target, 0, {0, 1, 0});
    Target->SetPosition({7, 0, 0});
    Headless.RunFrame();
    // The offset passed in, 0, 1, 0, takes the place of the entry's 0, 0, 1.
    EXPECT_TRUE(IsAt(follower, {7, 1, 0}));
    EXPECT_EQ(follower->Owner().LocalScale(), Vec3(1));

    const auto particles = follower->GetComponent<ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->StartSize, 1);
    // Power moves the size between the rule's min 1 and max 3: 1 + 0.5 * 2 = 2.
    follower->SetPower(0.5f);
    EXPECT_EQ(particles->StartSize, 2);

    EXPECT_FALSE(Effects->PlayEffect("Optional", *Target, true));
    EXPECT_FALSE(Effects->PlayEffect("Needed", *Target));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Required effect not defined: Needed"));
}

TEST_F(EffectTest, AnEffectEndsWithItsTimeItsParentOrAllUnlessItWasHandedOver) {
    const auto timed = Effects->PlayEffect("Free", *Target);
    const auto kept = Effects->PlayEffect("Free", *Target);
    const auto attached = Effects->PlayEffect("Attached", *Target);
    const auto follower = Effects->FollowEffect("Free", *Target, 0);
    // Handing the effect over takes it out of the manager's count and spares it both its duration
    // and the later DestroyAllEffects.
    Effects->RemoveEffect(kept);
    // This wait and the next, 1.9 and 2.1 seconds in all, fall on either side of the 2-second
    // duration.
    Headless.RunFor(1.9);
    EXPECT_TRUE(timed);
    Target->Destroy();
    Headless.RunFor(0.2);
    EXPECT_FALSE(timed || attached);
    EXPECT_TRUE(follower);
    EXPECT_EQ(Effects->ActiveEffectCount(), 1) << "the attached effect went with its parent";

    Effects->DestroyAllEffects();
    Headless.RunFrame();
    EXPECT_FALSE(follower);
    EXPECT_TRUE(kept);
}

TEST_F(EffectTest, AnAnimatedValueAdvancesOnlyInTheFramesInWhichItIsRead) {
    Kestrix::Sdk::Math::AnimatedFloat value(10, 20, 1);
    for (int i = 0; i < 3; ++i) Headless.RunFrame(0.25);
    // Three frames have passed, but the first read advances by one frame of 0.25: 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625 of the way from 10 to 20.
    EXPECT_FLOAT_EQ(value.GetValue(), 11.5625f);
    EXPECT_FLOAT_EQ(value.GetValue(), 11.5625f);
    for (int i = 0; i < 5; ++i) Headless.RunFrame(0.25), value.GetValue();
    EXPECT_TRUE(value.IsFinished());
    EXPECT_EQ(value.GetValue(), 20);

    value.ResetPositions(0, 8, -1);
    value.Movement = value.Exponential;
    Headless.RunFrame(0.25);
    // 8 * 0.25 * 0.25 = 0.5, which fits a length of one second still in force after the -1.
    EXPECT_FLOAT_EQ(value.GetValue(), 0.5f);
}

}  // namespace
