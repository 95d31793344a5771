/*
 * Plays the court scene through from its first line: dialogues, the drag to one side, the
 * sentence, the rewards, the closed case and the way back to the street. The fixture's helpers
 * bring a test to the choice, and the test then presses, drags and releases by itself. Along the
 * way it checks popups, opacities, sounds, the heartbeat's level in the mixer and what the verdict
 * stored. The choice can be dragged only after the dialogues are through, so a hearing has to be
 * heard before a press.
 */
#include <gmock/gmock.h>

#include "client/media/audio/AudioConfigurationData.h"
#include "client/media/audio/AudioEventManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/LocationController.h"
#include "game/social/LeaderboardPopup.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/verdict/CaseCompletedPopup.h"
#include "game/story/verdict/VerdictController.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/tutorial/FTUEModel.h"
#include "support/game/StoryTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using Kestrix::Sdk::Audio::AudioConfigurationData;
using Kestrix::Sdk::Audio::AudioEventManager;

// `BeginHearing` ends at the first dialogue and `HearEverybody` at the choice. A drag then goes
// from a press at `At(0)` to a share of the width: positive shares lean to `ConvictSide`, negative
// ones to `SpareSide`.
class VerdictTest : public Testing::StoryTest {
protected:
    void BeginHearing() {
        StartCase(1);
        WinMissions(3);
        EnterCourt();
    }

    // Separate from `BeginHearing` so that the tutorial's test can enter without a case. The load
    // is asynchronous, and the first dialogue is the sign that the court is up.
    void EnterCourt() {
        Popups().CloseAll();
        Scenes::LoadAsync("VerdictScene");
        WaitForPopup<DialoguePopup>();
    }

    void HearEverybody() {
        // The condition acts as well as asks: each time it is evaluated it taps an open dialogue
        // onwards, until the choice takes input. This works for any number of lines.
        WaitUntil([this] {
            if (IsOpen<DialoguePopup>()) Ui.Tap("DialoguePopup/Continue");
            return Ui.CanTap("Verdict/Drag");
        });
        Headless.RunFor(0.5);
    }

    /// A point so many screen widths to the right of the middle.
    static Vec2 At(float share) { return Vec2(Screen::Size()) * Vec2(0.5f + share, 0.5f); }

    // Needs the pointer down already and leaves it down, so drags can be chained before one
    // release. On a screen 1000 wide, 0.3 leads to x = 800 and -0.3 to x = 200. The second
    // afterwards lets the scene follow the drag.
    void DragTo(float share) {
        Ui.MoveTo(At(share), 20);
        Headless.RunFor(1);
    }

    // Dereferences the mixer's answer unchecked, so the name must be a parameter that the mixer
    // has.
    static float Level(std::string_view parameter) {
        return *AudioConfigurationData::Instance()->AudioMixer->GetFloat(parameter);
    }

    static bool IsHeard(const std::string& sound) { return AudioEventManager::Instance()->IsEventPlaying(sound); }
};

TEST_F(VerdictTest, DraggingRightConvictsAndLeadsBackToTheStreet) {
    // Enters the court by hand and not through `BeginHearing`, which would return only at the
    // dialogue, too late to see the bubble's first frame.
    StartCase(1);
    WinMissions(3);
    Popups().CloseAll();
    Scenes::LoadAsync("VerdictScene");
    // A speech bubble stands whole where it is from the frame that shows it.
    WaitUntil([this] { return Ui.IsShown("Bubble"); }, "the first bubble");
    EXPECT_EQ(Ui.OpacityOf("Bubble"), 1.0f);
    const Vec2 at = Ui.Find("Bubble")->ScreenRect().Min();
    WaitForPopup<DialoguePopup>();
    EXPECT_EQ(Ui.Find("Bubble")->ScreenRect().Min(), at);
    Picture("Verdict-Accusation");
    EXPECT_EQ(Ui.TextOf("Bubble/Line"), Texts().GetText("LOC_STORY_140_1"));
    EXPECT_THAT(Scenes::FindObject("AccusedMark")->Child(0).Name(), testing::HasSubstr("0061"));
    ReadDialogue();
    WaitForPopup<DialoguePopup>();
    Picture("Verdict-Testimony");
    // Stops as soon as the choice is shown, where `HearEverybody` waits until it can be tapped.
    // The opacity has to be read in that first frame to catch a fade-in.
    WaitUntil(
        [this] {
            if (IsOpen<DialoguePopup>()) Ui.Tap("DialoguePopup/Continue");
            return Ui.IsShown("Verdict/Drag");
        },
        "the choice");
    EXPECT_EQ(Ui.OpacityOf("Verdict/Drag"), 1.0f) << "the choice stands whole from the frame that shows it";
    HearEverybody();
    Headless.RunFor(0.2);
    for (const std::string arrow : {"SpareSide/Arrow1", "ConvictSide/Arrow3"})
        EXPECT_EQ(Ui.OpacityOf(arrow), 1.0f) << "nothing but the ring and the hint moves before a drag: " << arrow;
    Picture("Verdict");
    EXPECT_FALSE(Ui.IsShown("Verdict/Hint"));

    Ui.PressAt(At(0));
    // Far enough to lock the side; `OnlyALockedSideDecides` shows that 0.15 is not.
    DragTo(0.3f);
    Picture("Verdict-Convict");
    const auto glow = Ui.Get<Image>("ConvictGlow");
    EXPECT_EQ(glow->FadeAlpha(), 1);
    Ui.Release();
    // The release settles the verdict, so the choice takes no second drag while the scene plays
    // on.
    EXPECT_FALSE(Ui.CanTap("Verdict/Drag"));
    EXPECT_EQ(Ui.Get<Image>("Pulse")->Alpha(), 1) << "the ring stays as the release left it";
    // The glow waits 0.6 s, then is asked in every frame of 0.25 s to fade out within 0.25 s, which slows the fade.
    Headless.RunFor(0.9);
    EXPECT_GT(glow->FadeAlpha(), 0.1f);
    Headless.RunFor(0.4);
    EXPECT_EQ(glow->FadeAlpha(), 0);
    WaitUntil([] { return IsHeard("Verdict/Convict"); });
    EXPECT_FALSE(IsHeard("Verdict/Buildup"));

    WaitForPopup<DialoguePopup>();
    Picture("Verdict-Sentence");
    // The story tells which way the verdict went: 141 follows a conviction here, 142 a sparing in
    // the test of the locked side.
    EXPECT_EQ(Ui.TextOf("DialogueText"), Texts().GetText("LOC_STORY_141_1"));
    EXPECT_TRUE(Case().VerdictSelected);
    // A conviction moves the baseline from its start to 1 and counts under `SSuspectVerdicts`; a
    // sparing gives -1 and counts under `SSuspectSaves`.
    EXPECT_EQ(Cases().Baseline, 1);
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SSuspectVerdicts, 1);

    ReadDialogue();
    WaitForPopup<RewardPopup>();
    Ui.WaitFor("RewardPopup/Claim");
    Ui.Tap("RewardPopup/Claim");
    WaitUntil([this] { return Ui.IsShown("CaseCompletedPopup/Continue"); }, "the closed case");
    EXPECT_EQ(Ui.OpacityOf("CaseCompletedPopup/Continue"), 1.0f)
        << "the screen stands whole from the frame that shows it";
    ExpectStillOnceShown("CaseCompletedPopup/Stamp");
    Headless.RunFor(0.7);
    EXPECT_EQ(Ui.OpacityOf("CaseCompletedPopup/TapHint"), 1.0f) << "its hint holds still";
    // Until the tap fades it, nothing on it moves.
    for (const auto& player :
         Popups().GetFromCache<CaseCompletedPopup>()->Owner().GetComponentsInChildren<ClipPlayer>())
        EXPECT_FALSE(player->IsPlaying()) << player->Owner().Name();
    Picture("CaseCompletedPopup");
    // Claiming has to consume the verdict's entries. One left over would still be waiting as an
    // unclaimed reward.
    EXPECT_FALSE(Root().Cashier->GetUnconsumedRewardEntries().Any(
        [](const auto& entry) { return entry->RewardSource == Model::RewardSource::Verdict; }));

    Ui.Tap("CaseCompletedPopup/Continue");
    // The instance exists once the street has loaded, which makes it the sign of arrival.
    WaitUntil([] { return bool(LocationController::Instance()); }, "the street");
    EXPECT_EQ(Level("VerdictHeartbeatVolume"), 0);
}

// A popup keeps the flags of its first opening. When the verdict's rewards are the first of the session, the rewards
// of later screens still come over those screens, which stay in sight beneath them.
TEST_F(VerdictTest, RewardsAfterTheVerdictsOwnStillComeOverTheScreenBeneath) {
    BeginHearing();
    // If the popup were cached already, its first opening would lie before the verdict and the
    // rest of the test would prove nothing, so it stops here.
    ASSERT_FALSE(Popups().GetFromCache<RewardPopup>()) << "the verdict's rewards are the first of the session";
    HearEverybody();
    Ui.PressAt(At(0));
    DragTo(-0.3f);
    Ui.Release();
    WaitForPopup<DialoguePopup>();
    ReadDialogue();
    WaitForPopup<RewardPopup>();
    Ui.WaitFor("RewardPopup/Claim");
    Ui.Tap("RewardPopup/Claim");
    Ui.WaitFor("CaseCompletedPopup/Continue");
    Ui.Tap("CaseCompletedPopup/Continue");
    WaitUntil([] { return bool(LocationController::Instance()); }, "the street");

    Open<LeaderboardPopup>();
    ASSERT_TRUE(Ui.IsShown("LeaderboardPopup/Close"));
    // An empty list will do, since the checks concern what lies over what and not the rewards
    // themselves.
    Open<RewardPopup>([](RewardPopup& popup) { popup.Init(List<Shared<Model::RewardEntry>>{}); });
    EXPECT_TRUE(Popups().FindTopmostPopup().Is<RewardPopup>());
    EXPECT_TRUE(Ui.IsShown("LeaderboardPopup/Close")) << "the screen that the rewards came over stays in sight";
}

TEST_F(VerdictTest, OnlyALockedSideDecides) {
    BeginHearing();
    HearEverybody();
    EXPECT_EQ(Level("VerdictHeartbeatVolume"), 0) << "the mixer's own level holds until a drag leans it";
    // The scene's neutral heartbeat.
    constexpr float neutral = -10;

    Ui.PressAt(At(0));
    DragTo(0.15f);
    EXPECT_GT(Level("VerdictHeartbeatVolume"), neutral);
    // Only the other side's word fades, not its plate and arrows.
    EXPECT_LT(Ui.Get<Label>("SpareSide/Word")->Alpha(), 0.5f);
    EXPECT_EQ(Ui.Get<Label>("ConvictSide/Word")->Alpha(), 1);
    EXPECT_EQ(Ui.Get<WidgetGroup>("SpareSide")->Alpha(), 1);
    // At 0.15 the side is leaned to but not locked, so letting go decides nothing. The level
    // settles at the scene's neutral -10 and not at the 0 from before the first drag, and the
    // choice can be dragged again.
    Ui.Release();
    Headless.RunFor(5);
    EXPECT_EQ(Level("VerdictHeartbeatVolume"), neutral);
    ASSERT_TRUE(Ui.CanTap("Verdict/Drag"));

    // From one lock to the other.
    Ui.PressAt(At(0));
    // One press crosses both locks. The place of the release decides: the right side's lock at 0.3
    // is given up on the way to -0.3, and the sentence is the sparing one.
    DragTo(0.3f);
    DragTo(-0.3f);
    Picture("Verdict-Spare");
    EXPECT_LT(Level("VerdictHeartbeatVolume"), neutral);
    Ui.Release();

    WaitUntil([] { return IsHeard("Verdict/Spare"); });
    WaitForPopup<DialoguePopup>();
    EXPECT_EQ(Ui.TextOf("DialogueText"), Texts().GetText("LOC_STORY_142_1"));
    EXPECT_EQ(Cases().Baseline, -1);
    EXPECT_EQ(Game().PlayerInfoController->GetOwnDiscoveryInfo()->SSuspectSaves, 1);
    EXPECT_FALSE(IsHeard("Verdict/Heartbeat"));
}

// A notice that stays for long enough stands over each of the hearing's screens as it is due.
TEST_F(VerdictTest, EachScreenThatComesUnderANoticeKeptOpenComesWhenTheNoticeHasGone) {
    StartCase(1);
    WinMissions(3);
    Popups().CloseAll();
    Scenes::LoadAsync("VerdictScene");
    // Waits for the controller and not for a dialogue, because the notice has to be up before the
    // first line is due.
    WaitUntil([] { return bool(Scenes::FindComponent<VerdictController>()); }, "the court");
    ShowNoticeKeptOpen();
    Headless.RunFor(30);
    EXPECT_FALSE(IsOpen<DialoguePopup>()) << "the first line waits";
    DismissNotice();
    WaitForPopup<DialoguePopup>();
    EXPECT_TRUE(Ui.IsShown("Bubble"));
    HearEverybody();

    Ui.PressAt(At(0));
    DragTo(0.3f);
    Ui.Release();
    // As the sentence, and then the rewards, close, the notice comes.
    const auto noticeAsItCloses = [](PopupBase& popup) {
        popup.Closed.Add([isDue = std::make_shared<bool>(true)] {
            if (std::exchange(*isDue, false)) ShowNoticeKeptOpen();
        });
    };
    // Attached before `ReadDialogue`, which closes the popup; afterwards the closing would already
    // have been missed.
    noticeAsItCloses(*WaitForPopup<DialoguePopup>());
    ReadDialogue();
    Headless.RunFor(5);
    EXPECT_FALSE(IsOpen<RewardPopup>());
    DismissNotice();
    noticeAsItCloses(*WaitForPopup<RewardPopup>());
    Ui.WaitFor("RewardPopup/Claim");
    Ui.Tap("RewardPopup/Claim");
    Headless.RunFor(5);
    EXPECT_FALSE(IsOpen<CaseCompletedPopup>());
    DismissNotice();
    WaitForPopup<CaseCompletedPopup>();
    Ui.Tap("CaseCompletedPopup/Continue");
    WaitUntil([] { return bool(LocationController::Instance()); }, "the street");
}

TEST_F(VerdictTest, TheTutorialsVerdictShowsAHintAndCompletesItsStep) {
    StartPastTutorial();
    const auto step = New<Model::FTUE>();
    step->Id = "FTUE_Step_VerdictScene";
    step->Context = "Verdict";
    step->NarrativeID = 11;
    // The player is past the tutorial, so the step is added to the list and also made current
    // before the court opens.
    Root().FTUEModelDynamic->RemainingFTUEList->Add(step);
    FTUEManager::Instance()->SetCurrentFTUEStep(step);
    EnterCourt();
    EXPECT_THAT(Scenes::FindObject("AccusedMark")->Child(0).Name(), testing::HasSubstr("0110"));
    HearEverybody();
    Picture("Verdict-Tutorial");
    EXPECT_TRUE(Ui.IsShown("Verdict/Hint"));

    Ui.PressAt(At(0));
    DragTo(-0.3f);
    EXPECT_FALSE(Ui.IsShown("Verdict/Hint"));
    Ui.Release();
    WaitForPopup<DialoguePopup>();
    // In a case, sparing leads from story 140 to 142; here it leads from the step's 11 to 13.
    EXPECT_EQ(Ui.TextOf("DialogueText"), Texts().GetText("LOC_STORY_13_1"));
    // The verdict completes the step, and with no other left the current one is null.
    EXPECT_FALSE(FTUEManager::Instance()->CurrentFTUEStep());
}

TEST_F(VerdictTest, TheLastScreenOfACaseWithoutAFadeStaysAndFadesNothing) {
    StartPastTutorial();
    Open<CaseCompletedPopup>();
    const auto fade = Ui.Get<TweenAnimation>("CaseCompletedPopup/Notice");
    // The component and its tween both carry an id, so both are changed, and before the tap, which
    // is when the popup looks for its fade.
    fade->Id = fade->GetTween().Id = "";
    Ui.Tap("CaseCompletedPopup/Continue");
    Headless.RunFor(1);
    EXPECT_TRUE(IsOpen<CaseCompletedPopup>());
    EXPECT_TRUE(Ui.IsShown("CaseCompletedPopup/Notice")) << "a tween without an id is not its fade";
}

}  // namespace
}  // namespace Velmora
