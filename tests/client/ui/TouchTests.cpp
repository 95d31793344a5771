/*
 * Drives pointer input at three levels and checks what the receivers make of it. The first test
 * presses, moves and releases through the simulated screen, the second calls SetPointerDown and
 * SetPointerUp on the control itself, and the third calls the pointer handlers of a Button3D. Both
 * Pad types record what GetPresses reports in each ControlUpdate. Frames have to run between the
 * events, since phases and animator states are seen as frames pass.
 */
#include <gmock/gmock.h>

#include "client/ui/input/Button3D.h"
#include "client/ui/input/ControlBase.h"
#include "engine/animation/Animator.h"
#include "support/engine/UiTest.h"

namespace {

using namespace Kestrix::Sdk::UX::Input;
using TouchTest = Testing::UiTest;

TEST_F(TouchTest, AControlSeesEachPhaseOfAPress) {
    struct Pad : ControlBase {
        void ControlUpdate() override {
            for (const PointerData& pointer : GetPresses()) {
                // Only a change of phase is recorded, so the list does not depend on how many
                // updates a phase lasts.
                if (Phases.empty() || Phases.back() != pointer.CurrentPhase) Phases.Add(pointer.CurrentPhase);
                if (pointer.CurrentPhase == PointerData::Phase::Moving) Travelled += pointer.Delta();
            }
            Presses = GetPresses().Count();
        }
        List<PointerData::Phase> Phases;
        Engine::Vec2 Travelled;
        int Presses = 0;
    };
    const auto pad = Show("<Image/>")->Child(0).AddComponent<Pad>();
    Ui.PressAt({100, 100});
    Headless.RunFrame();
    Ui.MoveTo({300, 100}, 2);
    Headless.RunFrames(2);
    Ui.Release();
    Headless.RunFrame();

    using enum PointerData::Phase;
    EXPECT_THAT(pad->Phases, testing::ElementsAre(Started, Stationary, Moving, Stationary, Ended));
    // The deltas of the Moving updates add up to the whole way, 300 - 100 = 200 across and nothing
    // down.
    EXPECT_EQ(pad->Travelled, Engine::Vec2(200, 0));
    // Presses is overwritten by each update, so zero means that the last one found no press left,
    // though an earlier one still saw Ended.
    EXPECT_EQ(pad->Presses, 0);
}

TEST_F(TouchTest, FingersAreFollowedApartAndAnIdPressedAgainAtOnceGoesOnMoving) {
    struct Pad : ControlBase {
        void ControlUpdate() override {
            std::string frame;
            for (const PointerData& pointer : GetPresses()) {
                constexpr const char* names[] = {"None", "Started", "Stationary", "Moving", "Ended"};
                frame += Format("{0}:{1} ", pointer.Id, names[int(pointer.CurrentPhase)]);
                if (pointer.CurrentPhase == PointerData::Phase::Moving) Moves.Add(pointer.Delta());
            }
            Frames.Add(frame);
        }
        List<std::string> Frames;
        List<Engine::Vec2> Moves;
    };
    const auto pad = Show("<Image/>")->Child(0).AddComponent<Pad>();
    pad->SetPointerDown(1, {0, 0});
    pad->SetPointerDown(2, {10, 0});
    Headless.RunFrame();
    pad->SetPointerUp(1, {0, 0});
    // Pointer 7 was never down, and its release leaves no trace in the recorded frames.
    pad->SetPointerUp(7, {0, 0});
    Headless.RunFrames(2);
    // Up and down fall between the same two frames, so pointer 2 shows neither Ended nor Started:
    // it goes on as Moving, with the jump from 10 to 25 as a delta of 15.
    pad->SetPointerUp(2, {10, 0});
    pad->SetPointerDown(2, {25, 0});
    Headless.RunFrames(3);

    EXPECT_THAT(pad->Frames, testing::ElementsAre("1:Started 2:Started ", "1:Ended 2:Stationary ", "2:Stationary ",
                                                  "2:Moving ", "2:Moving ", "2:Stationary "));
    EXPECT_THAT(pad->Moves, testing::ElementsAre(Engine::Vec2(15, 0), Engine::Vec2(0, 0)));
}

TEST_F(TouchTest, AButtonInTheWorldShowsItsStateThroughItsAnimator) {
    Headless.AddFiles({{"Knob.animator", R"(<Animator fade="0">
        <Trigger name="Normal"/><Trigger name="Highlighted"/><Trigger name="Pressed"/><Trigger name="Disabled"/>
        <State name="Normal"/><State name="Highlighted"/><State name="Pressed"/><State name="Disabled"/>
        <AnyState><To state="Normal" when="Normal"/><To state="Highlighted" when="Highlighted"/>
          <To state="Pressed" when="Pressed"/><To state="Disabled" when="Disabled"/></AnyState></Animator>)"}});
    const auto knob = Headless.LoadMarkup(R"(<Object with="Button3D"><Animator controller="Knob"/></Object>)");
    Button3D& button = *knob->GetComponent<Button3D>();
    // Calls the given handlers in order before any frame runs, then gives the animator five frames
    // to follow the triggers.
    const auto lookAfter = [&](auto... events) {
        ((button.*events)({}), ...);
        Headless.RunFrames(5);
        return knob->GetComponent<Engine::Animator>()->CurrentState().Name;
    };
    EXPECT_EQ(lookAfter(&Button3D::OnPointerEnter), "Highlighted");
    EXPECT_EQ(lookAfter(&Button3D::OnPointerDown), "Pressed");
    EXPECT_EQ(lookAfter(&Button3D::OnPointerExit), "Normal");
    // The press outlasts the exit: coming back shows Pressed without a second OnPointerDown.
    EXPECT_EQ(lookAfter(&Button3D::OnPointerEnter), "Pressed");
    EXPECT_EQ(lookAfter(&Button3D::OnPointerUp), "Normal");
    EXPECT_EQ(lookAfter(&Button3D::OnPointerDown, &Button3D::OnPointerUp), "Normal");

    int clicks = 0;
    button.Clicked.Add([&] { ++clicks; });
    button.Interactable = false;
    // Interactable changes the look but does not hold back this direct call, which still raises
    // Clicked once.
    EXPECT_EQ(lookAfter(&Button3D::OnPointerClick), "Disabled");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
