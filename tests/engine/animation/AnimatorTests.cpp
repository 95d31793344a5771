/*
 * Drives an Animator through a small state machine written as markup and checks its timing, fades,
 * triggers and restarts. The fixture adds the clips and the controller, stages a puppet beside the
 * animator and starts the machine in Idle. Tests then set parameters, step time with Advance or
 * with whole frames, and read the outcome from Level, the Hand's position and the calls the puppet
 * heard.
 */
#include "AnimationTest.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

using testing::ElementsAre;

struct Herald : StateBehaviour {
    static void Describe(TypeBuilder<Herald>& type) { type.Base<StateBehaviour>(); }

    void OnStateEnter(Animator& animator, const AnimatorState& state) override {
        animator.GetComponent<Puppet>()->Say("enter " + state.Clips.at(0)->Name());
    }
    void OnStateUpdate(Animator&, const AnimatorState& state) override { Reached = state.NormalizedTime; }
    // Judged by the last update before the exit, so a state that runs out must get an update at or
    // past 1 before it is left.
    void OnStateExit(Animator& animator, const AnimatorState&) override {
        animator.GetComponent<Puppet>()->Say(Reached >= 1 ? "done" : "cut short");
    }

    float Reached = 0;
};
REGISTER_TYPE(Herald);

class AnimatorTest : public AnimationTest {
protected:
    AnimatorTest() {
        Headless.AddFiles({{"Gaits.clip", R"(<Clips>
                <Clip name="Slow" loop="true"><Track field="Level" keys="0: 10; 2: 10"/></Clip>
                <Clip name="Fast" loop="true"><Track field="Level" keys="0: 20; 1: 20"/></Clip>
            </Clips>)"},
                           {"Doll.animator", R"(<Animator clips="Gaits">
                <Bool name="Moving"/><Int name="Mood"/><Trigger name="Strike"/>
                <Float name="Pace"/><Float name="Rate" default="1"/><Float name="Offset"/>
                <State name="Idle" loop="true" speedBy="Rate" offsetBy="Offset">
                    <Track field="Level" keys="0: 0; 2: 2"/>
                    <To state="Move" when="Moving, Mood below 3" fade="0.5"/>
                </State>
                <State name="Move" blendBy="Pace"><Motion clip="Slow"/><Motion clip="Fast"/><To state="Idle" when="not Moving"/></State>
                <State name="Strike" behaviours="Herald">
                    <Track target="Hand" field="Position" keys="0: 0; 1: 0 0 4"/><Event time="0.75" method="Knock"/>
                    <To state="Idle"/>
                </State>
                <State name="Sulk"/>
                <AnyState><To state="Strike" when="Strike"/><To state="Sulk" when="Mood is 9"/></AnyState>
            </Animator>)"}});
        // The files have to be there first, as this markup names the controller.
        Stage("<Animator controller='Doll'/>");
        Machine = Root->GetComponent<Animator>();
        Restart();
    }

    void Restart() {
        Root->SetActive(false);
        Root->SetActive(true);
    }

    Handle<Animator> Machine;
};

TEST_F(AnimatorTest, NormalizedTimeCountsOverLoopsAtTheSpeedsAndOffsetGiven) {
    EXPECT_EQ(Machine->CurrentState().Length, 2) << "known before the first frame";
    Machine->Advance(2.5f);
    EXPECT_EQ(Machine->CurrentState().NormalizedTime, 1.25f);
    EXPECT_EQ(Doll->Level, 0.5f);

    Machine->Speed = 0.5f;
    Machine->SetFloat("Rate", 4);
    Machine->SetFloat("Offset", 0.25f);
    Time::SetScale(0.5f);
    // The state moves by 0.5 * 0.5 * 0.5 * 4 = 0.5 seconds, a quarter of its length, so 1.25
    // becomes 1.5. The offset does not count in that time but shifts the pose: 1.75 loops is three
    // quarters into the clip, where Level is 1.5.
    Run(0.5);
    EXPECT_EQ(Machine->CurrentState().NormalizedTime, 1.5f);
    EXPECT_EQ(Doll->Level, 1.5f);
}

TEST_F(AnimatorTest, CrossFadesOnceAllConditionsHoldAndBlendsByAParameter) {
    // Holds Idle on its first key, so that the fade below starts from a steady 0.
    Machine->SetFloat("Rate", 0);
    Machine->SetBool("Moving", true);
    Machine->SetInteger("Mood", 3);
    Run(1);
    EXPECT_EQ(Machine->NextState().Length, 0);

    Machine->SetInteger("Mood", 2);
    // Starts the fade without spending time, so the next quarter second is exactly half of it:
    // midway between 0 and Slow's 10.
    Machine->Advance(0);
    Run(0.25);
    EXPECT_TRUE(Machine->CurrentState().IsName("Idle"));
    EXPECT_EQ(Machine->NextState().Length, 2);
    EXPECT_NEAR(Doll->Level, 5, 1e-4);

    // Lengths blend like values: 10 * 0.75 + 20 * 0.25 = 12.5, and 2 * 0.75 + 1 * 0.25 = 1.75.
    Machine->SetFloat("Pace", 0.25f);
    Run(0.25);
    EXPECT_TRUE(Machine->CurrentState().IsName("Move") && !Machine->IsInTransition());
    EXPECT_EQ(Doll->Level, 12.5f);
    EXPECT_EQ(Machine->CurrentState().Length, 1.75f);
}

TEST_F(AnimatorTest, ATriggerFiresOnceMayRestartItsStateAndLeavesNothingBehind) {
    Hand->SetLocalPosition({7, 0, 0});
    Machine->SetTrigger("Strike");
    Run(0.5);
    // Strike is cut off at 0.5, before its event at 0.75, so just the second round knocks.
    Machine->SetTrigger("Strike");
    Run(2);
    Machine->SetTrigger("Strike");
    Machine->ResetTrigger("Strike");
    Run(0.5);
    EXPECT_THAT(Doll->Heard, ElementsAre("enter Strike", "cut short", "enter Strike", "knock", "done"));
    EXPECT_TRUE(Machine->CurrentState().IsName("Idle"));
    // Idle has no track for the Hand, so its old place must come back once Strike is over.
    EXPECT_EQ(Hand->LocalPosition(), Vec3(7, 0, 0));
}

TEST_F(AnimatorTest, ReactivationRestartsAtTheDefaultStateAndKeepsParameters) {
    Machine->SetInteger("Mood", 9);
    Run(2);
    EXPECT_GT(Machine->CurrentState().NormalizedTime, 1.5f) << "a lasting condition does not restart the state";

    Restart();
    EXPECT_TRUE(Machine->CurrentState().IsName("Idle"));
    // Mood is still 9, so the machine leaves Idle again by itself.
    Run(0.1);
    EXPECT_TRUE(Machine->CurrentState().IsName("Sulk"));

    Machine->SetController(nullptr);
    Doll->Level = 42;
    Run(1);
    EXPECT_EQ(Doll->Level, 42);
}

}  // namespace
}  // namespace Engine
