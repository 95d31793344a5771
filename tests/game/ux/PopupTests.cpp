/*
 * Drives the shared popups with taps and simulated time, and checks what is on screen and which
 * callbacks have run. Every test starts the game past the tutorial, then opens what it needs, taps
 * widgets by their path and lets the headless clock run before it looks again. Callbacks write
 * into local counters and lists, whose contents prove how often and in which order they came. Some
 * tests also change what lies outside a popup, such as the reported network, the support service
 * or the time scale.
 */
#include "client/media/audio/AudioEventManager.h"
#include "core/ScopeExit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/platform/Device.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/video/VideoPlayer.h"
#include "game/shell/services/OutsideServices.h"
#include "game/ux/Localization.h"
#include "game/ux/Prompts.h"
#include "game/ux/animation/UIAnimation.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/FingerPopup.h"
#include "game/ux/popups/FullScreenTextReaderPopup.h"
#include "game/ux/popups/InputBlocker.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/popups/TransitionPopup.h"
#include "game/ux/popups/VideoPlayerPopup.h"
#include "game/ux/widgets/LoadingIndicator.h"
#include "game/ux/widgets/TextLinks.h"
#include "model/economy/CashierModel.h"
#include "support/core/CapturedLog.h"
#include "support/engine/TestVideo.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;
using ::testing::AnyOf;
using ::testing::ElementsAre;

using SharedPopupTest = GameTest;

// Says that help can be had, whereas the plain SupportService stands for a game without support in
// the test of the notice.
struct ConnectedSupport : SupportService {
    bool IsAvailable() const override { return true; }
};

TEST_F(SharedPopupTest, AnAnswerMayAskTheNextQuestion) {
    StartPastTutorial();
    List<bool> answers;
    // Notes the first answer before it asks again, so the list keeps the order of the presses:
    // true from Yes, then false from No.
    const auto askAgain = [&](bool answer) {
        answers.Add(answer);
        OpenOnTop<ConfirmationPopup>([&](ConfirmationPopup& popup) {
            popup.Show("Really?", "There is no way back.", "Yes", "No", [&](bool second) { answers.Add(second); });
        });
    };
    Open<ConfirmationPopup>([&](ConfirmationPopup& popup) {
        popup.Show("Close the case?", "The file goes to the magistrate as it stands.", "File it", "Not yet", askAgain);
    });
    Picture("ConfirmationPopup");

    Ui.Tap("ConfirmationPopup/Yes");
    // The tap on Yes has already run askAgain, so this is the second question and not the first.
    const auto popup = WaitForPopup<ConfirmationPopup>();
    // The blocker lies over the question and keeps presses from its buttons. It has to be closed
    // again, or the tap on No below could not answer.
    Open<InputBlocker>();
    Picture("InputBlocker");
    EXPECT_FALSE(Ui.CanTap("ConfirmationPopup/No"));
    Popups().Close<InputBlocker>();
    Ui.Tap("ConfirmationPopup/No");

    EXPECT_THAT(answers, ElementsAre(true, false));
    // It has no motion of its own: it stands as it comes, and is gone with the answer.
    EXPECT_FALSE(popup->Owner().GetComponentInChildren<Engine::ClipPlayer>(Engine::Inactive::Include));
    EXPECT_FALSE(Ui.CanTap("ConfirmationPopup/No")) << "it takes no second press";
    EXPECT_FALSE(popup->Visible);
}

TEST_F(SharedPopupTest, ANoticeWithoutAnIntroSendsNoReadyNoticeAndOffersHelpOnlyWithANetwork) {
    StartPastTutorial();
    // The override is set through a static call and would outlast the test, so the guard clears it
    // on every way out, a failed assertion included.
    const ScopeExit restore([] { Engine::Device::OverrideReachability({}); });
    int ready = 0, dismissed = 0;
    // Adds one for a NotificationPopup and zero for a popup of another type, so other popups that
    // become ready do not disturb the count.
    const EventToken token =
        Game().PopupUIReady.Add([&](const auto& popup) { ready += popup.template Is<NotificationPopup>(); });

    using enum Engine::NetworkReachability;
    // Help is due in the third case alone. The first has support but no network and the second a
    // network but no support, so neither condition is enough by itself.
    for (const auto& [network, hasSupport] :
         {std::pair(NotReachable, true), {LocalNetwork, false}, {LocalNetwork, true}}) {
        OutsideServices::Current().Support =
            hasSupport ? Shared<SupportService>(New<ConnectedSupport>()) : New<SupportService>();
        Engine::Device::OverrideReachability(network);
        // The callback adds one only if the notice is already closed when it runs. A total of 3
        // after three rounds therefore proves that the close comes before the callback each time.
        Open<NotificationPopup>([&](NotificationPopup& popup) {
            popup.Init(
                "The line is down", "The exchange does not answer. Your progress is safe.", "Try again",
                [&](bool) { dismissed += !IsOpen<NotificationPopup>(); }, "Error.Unknown");
        });
        EXPECT_EQ(Ui.IsShown("NotificationPopup/Support"), network == LocalNetwork && hasSupport);
        Picture("NotificationPopup");
        Ui.Tap("NotificationPopup/Ok");
    }
    EXPECT_EQ(ready, 0) << "its scene gives it no intro";
    EXPECT_EQ(dismissed, 3);
    // The handler refers to the local counter, so it must be gone before the counter is.
    Game().PopupUIReady.Remove(token);
}

TEST_F(SharedPopupTest, ARefusalIsExplainedInANoticeWithoutASoundOfItsOwn) {
    StartPastTutorial();
    Prompts::Refuse({.Message = "Not enough crowns", .TextKey = Model::NotEnoughCurrency});
    // Looked for straight after the refusal, before the wait below could let a short sound come to
    // its end.
    EXPECT_FALSE(Kestrix::Sdk::Audio::AudioEventManager::Instance()->IsEventPlaying("Common/UI/UI_Denied"));
    WaitForPopup<NotificationPopup>();
    // The title's key is the refusal's own text key with _TITLE appended.
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Dialog/Title"),
              Texts().GetText(std::string(Model::NotEnoughCurrency) + "_TITLE"));
}

TEST_F(SharedPopupTest, AnOutroPlaysBeforeThePopupClosesAndNoMotionFollowsTheClose) {
    StartPastTutorial();
    const auto open = [this] {
        return Open<NotificationPopup>([](NotificationPopup& notice) { notice.Init("Title", "Text", "OK"); });
    };
    auto popup = open();
    Ui.Tap("NotificationPopup/Ok");
    EXPECT_FALSE(popup->Visible) << "without an outro it is gone at once, with no motion of the kit's after it";

    // The outro sits on a canvas of its own, outside the popup, so its effect on the curtain can
    // be told apart from the popup's closing.
    Headless.LoadMarkup(R"(<Canvas><Panel name="Curtain" alpha="1">
        <UIAnimation animationClip="widgets/Prize#Claim" state="DisableOnEnd"/></Panel></Canvas>)");
    const auto outro = Ui.Get<UIAnimation>("Curtain");
    popup = open();
    // Set after the popup has opened, which is early enough, since the outro only matters once the
    // popup is asked to close.
    popup->OutroAnimation = outro;
    Ui.Tap("NotificationPopup/Ok");
    EXPECT_TRUE(IsOpen<NotificationPopup>()) << "the outro plays first";
    Headless.RunFor(0.4);
    EXPECT_FALSE(IsOpen<NotificationPopup>());
    EXPECT_FALSE(popup->Visible);
    // DisableOnEnd has switched the curtain off at the end of the clip. ResetState brings it back,
    // so that the same outro can play once more below.
    EXPECT_FALSE(outro->Owner().IsActiveSelf());
    outro->ResetState();
    EXPECT_TRUE(outro->Owner().IsActiveSelf());

    // A second press plays the outro that is already playing, which ends at once.
    popup = open();
    Ui.Tap("NotificationPopup/Ok");
    // The tap started the outro and this call is the second press. No time is run after it, so the
    // popup has to close within the call.
    popup->OnButtonCloseClick();
    EXPECT_FALSE(IsOpen<NotificationPopup>());
    // The curtain belongs to this test's markup, so the popup must not go on pointing at it.
    popup->OutroAnimation = {};
}

TEST_F(SharedPopupTest, AClipAnimationPlaysOnlyOnceItsObjectWasActiveAndMakesItsClipTheDefault) {
    StartPastTutorial();
    // Hidden and Ring both start inactive, but Hidden carries its animation itself, while Ring is
    // driven from RingAnim, which is active and points at it. That is why Play can switch on Ring
    // and does nothing for Hidden.
    const auto root = Headless.LoadMarkup(R"(<Canvas>
        <Panel name="Hidden" alpha="1" active="false"><UIAnimation animationClip="widgets/Prize#Claim" state="DisableOnEnd"/></Panel>
        <Panel name="Ring" alpha="1" active="false"><ClipPlayer clip="widgets/Prize#Reveal"/></Panel>
        <Object name="RingAnim"><UIAnimation anim="#Ring" animationClip="widgets/Prize#Claim" state="DisableOnEnd"/></Object>
        </Canvas>)");
    const auto hidden = root->FindDescendant("Hidden");
    hidden->GetComponent<UIAnimation>()->Play();
    Headless.RunFrames(2);
    EXPECT_FALSE(hidden->IsActiveSelf()) << "never initialised, so it shows nothing";

    const auto ring = root->FindDescendant("Ring");
    const auto player = ring->GetComponent<Engine::ClipPlayer>();
    root->FindDescendant("RingAnim")->GetComponent<UIAnimation>()->Play();
    Headless.RunFrames(2);
    EXPECT_TRUE(ring->IsActiveSelf() && player->IsPlaying());
    // The markup gave this player the Reveal clip; playing the animation has put Claim in its
    // place.
    EXPECT_EQ(player->Clip->Name(), "Claim");
    Headless.RunFor(0.4);
    EXPECT_FALSE(ring->IsActiveSelf());

    // A player that is switched off plays nothing, and the object that goes with the clip goes a frame later.
    const auto still = Headless
                           .LoadMarkup(R"(<Canvas><Panel name="Still" alpha="1">
        <UIAnimation animationClip="widgets/Prize#Claim" state="DisableOnEnd"/></Panel></Canvas>)")
                           ->FindDescendant("Still");
    // The markup names no ClipPlayer for this panel. The animation's object has one all the same,
    // or there would be nothing to switch off here.
    still->GetComponent<Engine::ClipPlayer>()->SetEnabled(false);
    still->GetComponent<UIAnimation>()->Play();
    Headless.RunFrames(2);
    EXPECT_FALSE(still->IsActiveSelf());
}

TEST_F(SharedPopupTest, AScreensLinkRunsItsOwnActionOrOpensItsText) {
    StartPastTutorial();
    Headless.LoadMarkup(R"(<Canvas><Label name="Terms" anchor="center" rich="true" with="TextLinkHandler"/></Canvas>)");
    int read = 0;
    // Only "privacy" gets an action of its own. The other two links are left to be looked up as
    // texts.
    Ui.Get<TextLinkHandler>("Terms")->Init({{"privacy", [&] { ++read; }}});
    const CapturedLog log;
    // The three links take three ways: the first runs its action, the second is the key of a text
    // reading "Later", which is handed on as an address, and the third has no text and must go
    // nowhere.
    for (const char* link : {"privacy", "AcceptTerms.Later", "NoSuchText"}) {
        Ui.Get<Engine::Label>("Terms")->SetText(Format(R"(<link="{0}">followed</link>)", link));
        // The label gets a new link in each round, so a frame is run before the tap to let the new
        // text take the place of the old one.
        Headless.RunFrame();
        Ui.Tap("Terms");
    }
    EXPECT_EQ(read, 1);
    // The platform is handed any text but a missing one, and itself refuses what is no address.
    EXPECT_TRUE(log.Mentions("Refused to open the address Later"));
    EXPECT_FALSE(log.Mentions("NoSuchText"));
}

TEST_F(SharedPopupTest, TransitionsCallEveryoneBackBehindAFullCoverEvenWhilePaused) {
    StartPastTutorial();
    // Scaled time stands still at zero, so a transition that counted in it would never reach its
    // end.
    Engine::Time::SetScale(0);
    for (const auto type : {TransitionEffectType::Fade, TransitionEffectType::Blend}) {
        List<float> covers;
        // Notes how opaque the cover is at the moment of the callback; 1 means that nothing behind
        // it can be seen.
        const auto noteCover = [&] {
            covers.Add(Ui.Get<Engine::RawImage>("TransitionPopup/TransitionImage")->Alpha());
        };
        TransitionPopup::StartTransition(type, noteCover);
        // Asked for before the first transition has had any time to run, so two requests are under
        // way together. Both callbacks must come, each behind a full cover, hence two ones in the
        // list.
        TransitionPopup::StartTransition(type, noteCover);
        Headless.RunFor(0.15);
        Picture("TransitionPopup");
        Headless.RunFor(1.5);
        EXPECT_THAT(covers, ElementsAre(1, 1));
        EXPECT_FALSE(IsOpen<TransitionPopup>());
    }

    bool closed = false;
    // No time is run between this call and the check, so the callback has to come from inside
    // Outro.
    TransitionPopup::Outro<InputBlocker>([&] { closed = true; });
    EXPECT_TRUE(closed) << "it has no transition";
}

TEST_F(SharedPopupTest, ShowsTheLoadingStateAndTheLongTexts) {
    StartPastTutorial();
    Open<LoadingScreen>();
    // The text is given to the game and not to the popup, and must still turn up in the InfoText
    // of the open loading screen.
    Game().SetLoadingState("Lighting the lamps");
    Picture("LoadingScreen");
    EXPECT_EQ(Ui.TextOf("LoadingScreen/InfoText"), "Lighting the lamps");
    EXPECT_THAT(Ui.TextOf("LoadingScreen/LicenseText"), ::testing::StartsWith("Marlow#"));
    // Over its picture it says nothing else.
    const Engine::SceneObject& loading = Popups().GetFromCache<LoadingScreen>()->Owner();
    for (const auto& label : Ui.ShownLabels()) {
        // Labels of other screens may be showing too, so only those inside the loading screen are
        // held to the two names.
        if (label->Owner().IsWithin(loading)) EXPECT_THAT(label->Owner().Name(), AnyOf("InfoText", "LicenseText"));
    }
    // Nor does anything move on it.
    for (const auto& player : loading.GetComponentsInChildren<Engine::ClipPlayer>())
        EXPECT_FALSE(player->IsPlaying()) << player->Owner().Name();
    Popups().Close<LoadingScreen>();

    for (const auto type : {FullScreenTextReaderPopupType::Credits, FullScreenTextReaderPopupType::PrivacyPolicy}) {
        Open<FullScreenTextReaderPopup>([&](auto& reader) { reader.Init(type); });
        // The credits come without the description and the privacy policy with it, so the reader
        // must set it anew for each type.
        EXPECT_EQ(Ui.IsShown("FullScreenTextReaderPopup/Description"), type != FullScreenTextReaderPopupType::Credits);
        Picture("FullScreenTextReaderPopup");
        Ui.Tap("FullScreenTextReaderPopup/Close");
    }

    Open<FingerPopup>();
    Ui.MoveTo({300, 200}, 2);
    Picture("FingerPopup");
    // Compares centres, so the finger has to point with its middle, less than one unit from where
    // the pointer was moved.
    EXPECT_LT(glm::distance(Ui.Find("FingerPopup/Finger")->ScreenRect().Center(), Engine::Vec2(300, 200)), 1);
}

TEST_F(SharedPopupTest, AVideoPlaysToItsEndOrToTheTimeAskedForAndCallsBackOnce) {
    StartPastTutorial();
    // Init is given just "Intro"; the folder and the ending of the file name are added by the
    // player's side, so the file must lie under exactly this path.
    Headless.AddFiles({{"Video/Intro.ogv", EncodeVideo()}});
    // A negative target asks for the whole video, which ends at about 1 s, while 0.5 asks for an
    // earlier end. The playback time seen by the callback tells the two apart.
    for (const double target : {-1.0, 0.5}) {
        List<double> endings;
        OpenOnTop<VideoPlayerPopup>([&](VideoPlayerPopup& popup) {
            popup.Init("Intro", [&](Engine::VideoPlayer& player) { endings.Add(player.PlaybackTime()); }, target);
        });
        // At 0.3 s neither ending is reached, so the popup must still be open. Another 1.5 s takes
        // both rounds well past theirs.
        Headless.RunFor(0.3);
        if (target < 0) Picture("VideoPlayerPopup");
        EXPECT_TRUE(IsOpen<VideoPlayerPopup>());
        Headless.RunFor(1.5);
        // An assertion that stops the test, since the next check reads the first entry and needs
        // it to be there.
        ASSERT_EQ(endings.Count(), 1) << target;
        EXPECT_NEAR(endings[0], target < 0 ? 1 : target, 0.05);
        EXPECT_FALSE(IsOpen<VideoPlayerPopup>());
    }
}

TEST_F(SharedPopupTest, AVideoThatCannotPlayClosesAndCallsBackOnce) {
    StartPastTutorial();
    int endings = 0;
    // Shown twice to prove that a failure leaves the popup usable. The count has to be 1 after the
    // first showing and 2 after the second, so neither a lost nor a doubled callback goes
    // unnoticed.
    for (int showing = 1; showing <= 2; ++showing) {
        OpenOnTop<VideoPlayerPopup>([&](VideoPlayerPopup& popup) { popup.Init("Missing", [&](auto&) { ++endings; }); });
        Headless.RunFor(0.5);
        EXPECT_EQ(endings, showing);
        EXPECT_FALSE(IsOpen<VideoPlayerPopup>());
    }
    // One error for each of the two showings, and no more.
    EXPECT_EQ(TakeErrors().Count(), 2);
}

TEST_F(SharedPopupTest, TheBusyIndicatorWaitsForEveryConditionAndWorksAgainAfterAReset) {
    StartPastTutorial();
    const auto indicator = LoadingIndicator::Instance();
    // A condition that already holds ends the loading at once, without a frame being run.
    indicator->StartLoading("Map", [] { return true; });
    EXPECT_FALSE(indicator->IsLoading("Map"));

    // This condition never holds, so nothing but the reset can end the loading. The same indicator
    // is used again afterwards and must have forgotten it.
    indicator->StartLoading("Old", [] { return false; });
    LoadingIndicator::Reset();
    EXPECT_FALSE(Ui.IsShown("LoadingIndicator/Graphic"));

    bool arrived = false;
    // The first condition holds from the start and the second only once arrived is set, so the
    // graphic that is still there after 1.2 s shows that one fulfilled condition is not enough.
    indicator->StartLoading("Map", {[] { return true; }, [&] { return arrived; }});
    Headless.RunFor(1.2);
    EXPECT_TRUE(indicator->IsLoading("Map") && Ui.IsShown("LoadingIndicator/Graphic"));
    arrived = true;
    Headless.RunFor(0.6);
    EXPECT_FALSE(indicator->IsLoading("Map") || Ui.IsShown("LoadingIndicator/Graphic"));
}

}  // namespace

}  // namespace Testing
