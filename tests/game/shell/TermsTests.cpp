/*
 * Tests when a player is asked to accept the terms, how the settings lead to the legal texts, and
 * what becomes of an account marked for deletion. The first test hands bare timestamps to the rule
 * that decides on asking; the others tap through the popups of a running game and read the
 * player's model, the stored preferences or the shown texts. The deletion tests move the wall
 * clock between a quit and a launch, so that the next start finds the deadline nearer or past.
 */
#include <gmock/gmock.h>

#include "core/text/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/popups/SettingsPopup.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/shell/terms/DeletionPopups.h"
#include "game/shell/terms/GdprManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/FullScreenTextReaderPopup.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/content/Config.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace testing;
using TermsTest = Testing::GameTest;

// A day in milliseconds: 24 * 60 * 60 * 1000.
constexpr int64_t c_day = 86'400'000;
// Far enough from zero that an acceptance 100 days back is still a positive time, day 900, since 0
// is what a case passes for a time that it lacks.
constexpr int64_t c_now = 1000 * c_day;

TEST(GdprManager, AsksNewPlayersAndThoseWhoHaveNotAnsweredAChange) {
    // In days from now.
    struct Case {
        const char* Name;
        std::optional<double> Updated, Accepted, Postponed;
        bool Asks, MayPostpone;
    };
    // Fractions are kept to the millisecond: -0.99 becomes 85,536,000 ms before now, and 3 becomes
    // day 1003.
    const auto timeOf = [](std::optional<double> days) { return days ? c_now + int64_t(*days * c_day) : 0; };

    // Several cases sit close to a limit. Put off 0.99 days ago keeps the question away, a full
    // day ago no longer does; a change 30.9 days ahead is announced, one 31 days ahead is not. An
    // acceptance 30 days before the change, as -27 against 3 or -35 against -5, already counts for
    // it. Once the change is in force, having put it off 0.1 days ago no longer helps.
    for (const Case& each : std::vector<Case>{
             {"new player", {}, {}, {}, true, false},
             {"no change", {}, -100, {}, false, false},
             {"announced", 3, -100, {}, true, true},
             {"put off today", 3, -100, -0.99, false, false},
             {"put off yesterday", 3, -100, -1, true, true},
             {"first day of the announcement", 30.9, -100, {}, true, true},
             {"too far ahead", 31, -100, {}, false, false},
             {"accepted while announced", 3, -27, {}, false, false},
             {"in force", 0, -100, -0.1, true, false},
             {"in force and accepted in time", -5, -35, {}, false, false},
         }) {
        const GdprManager terms{c_now, timeOf(each.Updated), timeOf(each.Accepted), timeOf(each.Postponed)};
        EXPECT_EQ(terms.NeedToShow(), each.Asks) << each.Name;
        EXPECT_EQ(terms.Show30DaysWarning(), each.MayPostpone) << each.Name;
    }
}

TEST_F(TermsTest, AChangeCanBePutOffOnlyWhileItIsAnnounced) {
    StartPastTutorial();
    // An acceptance at timestamp 1 makes this a player who accepted long before the change; 0
    // would make them a new one.
    const auto ask = [&](int64_t updated) {
        Open<AcceptTermsPopup>([=](AcceptTermsPopup& popup) { popup.Init({c_now, updated, 1}, {}); });
    };

    ask(c_now + 3 * c_day);
    Picture("shell/TermsAnnounced");
    // A change exactly three days ahead is counted as 4 in the title.
    EXPECT_THAT(Ui.TextOf("AcceptTermsPopup/Title"), HasSubstr("4"));
    Ui.Tap("AcceptTermsPopup/LaterButton");
    EXPECT_GT(Root().Player->TermsLaterTimestamp, 0);

    // A change that takes effect at this very moment counts as in force, so it can no longer be
    // put off.
    ask(c_now);
    Picture("shell/TermsUpdated");
    EXPECT_FALSE(Ui.IsShown("AcceptTermsPopup/LaterButton"));
}

TEST_F(TermsTest, TheLanguageListSelectsTheLastEntryOfThePlayersLanguageAndElseTheFirst) {
    StartPastTutorial();
    const Shared<Model::Config> config = Game().Content().Table<Model::ConfigList>().First();
    // Two entries for en-US tell the last match, at index 3, from the first, at index 1. The
    // table's own row is edited, so the old list is kept and put back at the end.
    const OptionalText languages = std::exchange(config->Languages, OptionalText("de-DE,en-US,fi-FI,en-US"));
    Open<SettingsPopup>();
    EXPECT_EQ(Ui.Get<Engine::Dropdown>("SettingsPopup/LanguageSelector")->SelectedIndex(), 3);
    Ui.Tap("SettingsPopup/Close");

    config->Languages = "de-DE,fi-FI";
    Open<SettingsPopup>();
    EXPECT_EQ(Ui.Get<Engine::Dropdown>("SettingsPopup/LanguageSelector")->SelectedIndex(), 0);
    config->Languages = languages;
}

TEST_F(TermsTest, TheSettingsKeepTheSoundSwitchesAndLeadToTheLegalTexts) {
    StartPastTutorial();
    Open<SettingsPopup>();
    Ui.Tap("SettingsPopup/MusicToggle");
    // The fallback of 1 matters: a 0 cannot come from a missing entry, so the tap must have been
    // stored.
    EXPECT_EQ(Engine::Preferences::GetInt("game_music", 1), 0);
    Ui.Tap("SettingsPopup/Close");

    Open<SettingsPopup>();
    Picture("SettingsPopup");
    EXPECT_FALSE(Ui.Get<Engine::Toggle>("SettingsPopup/MusicToggle")->IsOn());
    EXPECT_TRUE(Ui.Get<Engine::Toggle>("SettingsPopup/EffectsToggle")->IsOn());
    EXPECT_FALSE(Ui.IsShown("SettingsPopup/GameServiceBtn"));
    // Its lines name the switches, the language and the buttons, and say nothing of the player or the version.
    const Engine::SceneObject& settings = Popups().GetFromCache<SettingsPopup>()->Owner();
    for (const auto& label : Ui.ShownLabels()) {
        // Labels elsewhere on the screen may name the player, so only those inside the settings
        // count.
        if (!label->Owner().IsWithin(settings)) continue;
        EXPECT_THAT(label->Text(), Not(HasSubstr(Game().VelmoraModel->Player->GetFullName())));
        EXPECT_THAT(label->Text(), Not(HasSubstr(Engine::Application::Version())));
    }

    ShellSettings::Instance()->PrivacyPolicyUrl = "https://velmora.example/privacy";
    Ui.Tap("SettingsPopup/Privacy");
    EXPECT_THAT(Headless.Device.OpenedUrls, ElementsAre("https://velmora.example/privacy"));
    Ui.Tap("SettingsPopup/Terms");
    WaitForPopup<FullScreenTextReaderPopup>();
    Ui.Tap("FullScreenTextReaderPopup/Close");

    // The reader is titled as the link that a new player follows to it.
    const std::string accepted = Strings::ToLower(Texts().GetText("AcceptTerms.FirstTime.Desc"));
    for (const auto type :
         {FullScreenTextReaderPopupType::TermsOfService, FullScreenTextReaderPopupType::PrivacyPolicy}) {
        Open<FullScreenTextReaderPopup>([&](auto& reader) { reader.Init(type); });
        // Both sides are in lower case, so capitals may differ, but the tags hold the match to the
        // whole link: a title with just some of the link's words would fail.
        EXPECT_THAT(accepted,
                    HasSubstr("<u>" + Strings::ToLower(Ui.TextOf("FullScreenTextReaderPopup/Title")) + "</u>"));
        Ui.Tap("FullScreenTextReaderPopup/Close");
    }
}

// The settings and the pages that they lead to, and the questions of the start, come and go without a motion of their
// own.
TEST_F(TermsTest, TheSettingsTheirPagesAndTheQuestionsOfTheStartStandStillAsTheyComeAndGo) {
    StartPastTutorial();
    OpenOnTop<SettingsPopup>();
    ExpectWholeOnceShown("SettingsPopup");
    Ui.Tap("SettingsPopup/Terms");
    ExpectWholeOnceShown("FullScreenTextReaderPopup");
    ExpectGoneOnceClosed("FullScreenTextReaderPopup");
    Ui.Tap("SettingsPopup/MyData");
    ExpectWholeOnceShown("MyDataPopup");
    ExpectGoneOnceClosed("MyDataPopup");
    ExpectGoneOnceClosed("SettingsPopup");

    // The change is three days ahead so that the popup has the LaterButton used to close it; for a
    // change in force that button is hidden.
    OpenOnTop<AcceptTermsPopup>([](AcceptTermsPopup& popup) { popup.Init({c_now, c_now + 3 * c_day, 1}, {}); });
    ExpectWholeOnceShown("AcceptTermsPopup", "Accept");
    ExpectGoneOnceClosed("AcceptTermsPopup", "LaterButton");
    OpenOnTop<AccountMarkedForDeletionPopup>();
    ExpectWholeOnceShown("AccountMarkedForDeletionPopup", "Cancel");
    ExpectGoneOnceClosed("AccountMarkedForDeletionPopup", "Cancel");
}

TEST_F(TermsTest, AMarkedAccountIsLockedUntilTheDeletionIsCancelled) {
    StartPastTutorial();
    const std::string identifier = Root().Player->Identifier;
    const int32_t level = Root().Player->Level;
    Open<SettingsPopup>();
    Ui.Tap("SettingsPopup/MyData");
    WaitForPopup<MyDataPopup>();
    Picture("MyDataPopup");
    Ui.Tap("MyDataPopup/Delete");
    WaitForPopup<ConfirmationPopup>();
    Ui.Tap("ConfirmationPopup/Yes");

    WaitForPopup<AccountMarkedForDeletionPopup>();
    Picture("AccountMarkedForDeletionPopup");
    EXPECT_FALSE(Game().IsReadyToEnter());

    // On the last day of the grace period the player is still asked, and keeping the account keeps all of it.
    const int32_t graceDays = Model::GetConfig(Game().Content()).MarkedForDeletionGracePeriodDays;
    Quit();
    // Leaves an hour of the grace period. The clock moves while the game is closed, so it is the
    // start that has to weigh the deadline.
    Engine::WallClock::Advance(std::chrono::days(graceDays) - std::chrono::hours(1));
    Launch();
    WaitForPopup<AccountMarkedForDeletionPopup>();
    Ui.Tap("AccountMarkedForDeletionPopup/Cancel");
    WaitUntilReady();
    EXPECT_EQ(Root().Player->MarkedForDeletion, 0);

    Quit();
    // Nearly two grace periods have now passed since the marking. Had the cancelling left the mark
    // in place, this start would find it overdue.
    Engine::WallClock::Advance(std::chrono::days(graceDays));
    Launch();
    WaitUntilReady();
    EXPECT_FALSE(IsOpen<AccountMarkedForDeletionPopup>());
    EXPECT_EQ(Root().Player->Identifier, identifier);
    EXPECT_EQ(Root().Player->Level, level);
}

TEST_F(TermsTest, OfflineADeletionIsCarriedOutOnTheDeviceAtTheEndOfItsGracePeriod) {
    StartPastTutorial();
    const std::string identifier = Root().Player->Identifier;
    Game().Execute<Model::MarkForDeletionCommand>(Root().Player, true);
    const int64_t deletion = Root().Player->MarkedForDeletion;
    const int32_t graceDays = Model::GetConfig(Game().Content()).MarkedForDeletionGracePeriodDays;
    Quit();
    Launch();
    WaitForPopup<AccountMarkedForDeletionPopup>();
    // The same timestamp after a restart means that starting the game does not begin the grace
    // period anew.
    EXPECT_EQ(Root().Player->MarkedForDeletion, deletion) << "kept within the grace period";

    Quit();
    Engine::WallClock::Advance(std::chrono::days(graceDays));
    Launch();
    // The player who replaces the deleted one has accepted nothing yet, so this start stops at the
    // terms first.
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier);
    EXPECT_EQ(Root().Player->MarkedForDeletion, 0);
    EXPECT_EQ(Root().Player->Level, 1);
}

TEST_F(TermsTest, AreAskedOnceANoticeKeptOpenHasGone) {
    StartPastTutorial();
    // An acceptance of 0 is that of a new player, who has to be asked.
    Change([](Lumo::Sdk::ModelCommandContext&) { Game().VelmoraModel->Player->TermsAcceptedTimestamp = 0; });
    Game().ServerStatusCallback(
        {Lumo::Sdk::ServerStatusSeverity::Warning, Lumo::Sdk::ServerStatusKind::UpgradeVersion, 0, ""});
    WaitForPopup<NotificationPopup>();

    Game().StartRoutine(GdprCheck());
    // Gives the check a second to run while the notice is still open; the question must then
    // follow the closing instead of being lost.
    Headless.RunFor(1);
    Ui.Tap("NotificationPopup/Ok");
    WaitForPopup<AcceptTermsPopup>();
}

}  // namespace
}  // namespace Velmora
