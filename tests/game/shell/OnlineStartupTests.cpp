/*
 * Runs the game against a local service and checks how it starts, fails, recovers, downloads and
 * signs in. A case sets up the service's documents, its servers or the disk first, launches, and
 * then follows the notices and popups to the point where the game is ready. Failures are made by
 * pushing platform commands, cutting the link or breaking a served file, and a reload from the
 * notice has to lead back. The fixtures build on each other: downloads, preferences and sign-in
 * extend the plain online start, while refused sessions use a socket server of their own.
 */
#include <gmock/gmock.h>

#include "client/media/bundles/AssetBundleManager.h"
#include "core/text/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/popups/DownloadPopup.h"
#include "game/shell/popups/SettingsPopup.h"
#include "game/shell/services/OutsideServices.h"
#include "game/shell/signin/SaveFoundPopup.h"
#include "game/shell/signin/SecondaryAuthenticatorController.h"
#include "game/shell/signin/SecondaryAuthenticatorLoginPopup.h"
#include "game/story/opening/BeginningStoryTextPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/SoundSwitch.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/player/PlayerModel.h"
#include "service/serialization/JsonSerializer.h"
#include "support/engine/SmallDisk.h"
#include "support/game/OnlineGameTest.h"
#include "support/pipeline/ServiceFrames.h"

namespace Velmora {
namespace {

using namespace Engine;
using namespace Lumo::Sdk;
using Kestrix::Sdk::BuildConfiguration;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Secondary authentication is switched off from the start, so that its question does not stand in
// the way of cases that are not about it.
class OnlineStartupTest : public Testing::OnlineGameTest {
protected:
    OnlineStartupTest() { SwitchOff({"SecondaryAuthentication"}); }

    // Replaces the whole document, so a later call has to repeat the features that are to stay
    // off. For "A" and "B" it writes one configuration whose FeatureSet holds the rows
    // {"Feature":"A"} and {"Feature":"B"}.
    void SwitchOff(const List<std::string>& features) {
        const auto rows = features.Select([](const std::string& name) { return R"({"Feature":")" + name + R"("})"; });
        Service.Documents.Set("KillswitchConfig", R"([{"FeatureSet":[)" + Strings::Join(rows, ",") + "]}]");
    }

    /// The service stays silent meanwhile.
    void WaitForTimeOut() { ASSERT_TRUE(Headless.RunUntil(IsOpen<NotificationPopup>, 60)); }

    void ExpectNotice(const std::string& says) {
        WaitForPopup<NotificationPopup>();
        // Title and text are joined, so the expected words may stand in either.
        EXPECT_THAT(Ui.TextOf("NotificationPopup/Title") + Ui.TextOf("NotificationPopup/Notification"),
                    HasSubstr(says));
        // Takes the errors logged up to here, since a failure behind a notice may have logged
        // some.
        TakeErrors();
    }

    // Returns as soon as a new pipeline exists, which is before the game is ready; callers wait
    // for the terms or for readiness themselves.
    void TapReload() {
        const auto pipeline = Game().Pipeline;
        Ui.Tap("NotificationPopup/Ok");
        WaitUntil([&] { return Game().Pipeline != pipeline; }, "the reload");
    }

    void PushStatus(ServerStatusKind kind, const std::string& message) {
        // The casts fix the width of each field in the message, so they must agree with what the
        // game reads for this command.
        Served().Push(PlatformCommand::ServerStatus, uint8_t(ServerStatusSeverity::Error), uint8_t(kind),
                      int64_t{90'000}, message);
    }
};

TEST_F(OnlineStartupTest, TheServiceMakesOnePlayerAndKnowsThemAgainByTheirToken) {
    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    // The preferences hold the token as Base64 text, while the service has the raw bytes.
    EXPECT_EQ(FromBase64(Preferences::GetString("DeviceToken")), Served().DeviceToken);
    EXPECT_TRUE(Game().GuildController);
    EXPECT_FALSE(Game().SecondaryAuthenticatorController);
    // The player's acceptance reaches the service a little after the game is ready, and the
    // restart has to come after that.
    WaitUntil([this] { return Served().Root().Player->TermsAcceptedTimestamp != 0; });

    // Secondary authentication is listed again because this call replaces the earlier document.
    // The lower-case "guilds" must work as well.
    SwitchOff({"SecondaryAuthentication", "guilds", "FTUE"});
    Restart();
    EXPECT_EQ(Root().Player->Identifier, identifier);
    EXPECT_FALSE(Game().GuildController);
    EXPECT_FALSE(FTUEManager::Instance()->ShouldPlayFTUE());
    // Still one player after two starts: the token led back to the first.
    EXPECT_EQ(Service.Players.Count(), 1);
    EXPECT_THAT(Service.Errors(), IsEmpty());
}

TEST_F(OnlineStartupTest, WithoutANetworkOrAServiceTheNoticeLeadsOnOnceThereIsOne) {
    Device::OverrideReachability(NetworkReachability::NotReachable);
    Launch();
    ExpectNotice("The line is down");
    Picture("shell/Failure");
    // Without a network the launch must not have got as far as making a player.
    EXPECT_THAT(Service.Players, IsEmpty());

    Device::OverrideReachability(NetworkReachability::LocalNetwork);
    // Now there is a network but no service at the port, so the notice comes from the time-out and
    // not from the reachability check.
    BuildConfiguration::Active()->ServerPort = 1;
    TapReload();
    WaitForTimeOut();
    ExpectNotice("The line is down");

    // Puts the fixture's own settings back, with the port of the running service, before the last
    // reload.
    Configure(*BuildConfiguration::Active());
    TapReload();
    AcceptTerms();
    WaitUntilReady();
}

TEST_F(OnlineStartupTest, EveryFailureOfARunningSessionHasANoticeThatLeadsBack) {
    // Nothing reports a cut link, so the notice appears after the silence has lasted long enough.
    const auto cutForGood = [this] {
        Link.Cut();
        WaitForTimeOut();
    };
    const auto refuse = [this] {
        Served().Push(PlatformCommand::CommandFailed, int64_t{1}, int64_t{0}, std::string("No"));
    };
    // Each row pairs the words expected in the notice with the way to cause it. For a blocked
    // player the words are the very message that the service sends.
    const std::vector<std::pair<std::string, std::function<void()>>> failures{
        {"did not go through", refuse},
        {"closed for repairs", [this] { PushStatus(ServerStatusKind::Maintenance, ""); }},
        {"Bribery", [this] { PushStatus(ServerStatusKind::PlayerBlocked, "Bribery"); }},
        {"The line is down", cutForGood},
    };

    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    for (const auto& [says, fail] : failures) {
        SCOPED_TRACE(says);
        // At the top of each round, because the failure before it led to a new session, and the
        // next one should start from a settled state.
        WaitUntil([this] { return Served().Root().Player->TermsAcceptedTimestamp != 0; });
        fail();
        ExpectNotice(says);
        TapReload();
        WaitUntilReady();
        EXPECT_EQ(Root().Player->Identifier, identifier);
    }
}

TEST_F(OnlineStartupTest, AMissingOrDamagedManifestIsReported) {
    Testing::HttpTestServer manifests;
    // The body breaks off inside a key, so it arrives with success and fails when it is parsed.
    // Nothing is served at "/missing", which fails earlier.
    manifests.Serve("/damaged", {.Body = "{\"_descr"});
    const auto pointAt = [&](const std::string& target) {
        Service.Documents.Set("AssetBundleCollection",
                              R"([{"Platform":"Android","CollectionUrl":")" + manifests.Url(target) + "\"}]");
    };

    pointAt("/missing");
    Launch();
    ExpectNotice("Something went wrong");
    pointAt("/damaged");
    TapReload();
    ExpectNotice("Something went wrong");

    // Without the document the game no longer asks this server for a manifest, and the same notice
    // leads on to a normal start.
    Service.Documents.Remove("AssetBundleCollection");
    TapReload();
    AcceptTerms();
    WaitUntilReady();
}

/// Online the service keeps the progress, but the preferences keep the device token, without which the next start makes
/// a new player: a preferences file that cannot be saved is told as offline.
class OnlinePreferencesTest : public OnlineStartupTest {
protected:
    /// As when the player looks at another window for a moment, which saves the preferences.
    void SwitchAwayAndBack() {
        // A frame has to run while the game is paused, so that the pause is seen before it is
        // taken back.
        Application::SetPaused(true);
        Headless.RunFrame();
        Application::SetPaused(false);
    }

    const Testing::SmallDisk Disk;
};

TEST_F(OnlinePreferencesTest, AreToldWhenTheyCannotBeSavedAndWhenTheyAreAgain) {
    // Filling a disk needs one of the test's own, so the case is skipped where none can be
    // mounted.
    if (!Disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartNewPlayer();

    FillTheDisk(Disk);
    Open<SettingsPopup>();
    Ui.Tap("SettingsPopup/MusicToggle");
    // The toggle changes the value in memory; the save that fails on the full disk comes with the
    // pause.
    SwitchAwayAndBack();
    EXPECT_THAT(TakeNotice(), AllOf(HasSubstr("not being saved"), HasSubstr("disk is full")));
    // A reload writes the device's copy of the models, which fails on the same disk and costs the player nothing.
    Game().Reload();
    WaitUntilReady();

    Disk.Free();
    SwitchAwayAndBack();
    EXPECT_THAT(TakeNotice(), HasSubstr("saved again"));
    // Reads the file again, so the check below sees what was written and not what was still in
    // memory.
    Preferences::Reload();
    EXPECT_FALSE(SoundSwitch::Music.IsOn()) << "the change made while the disk was full was saved";
    TakeErrors();
}

/// The device token of a new player arrives before the session starts, and is saved as it does.
TEST_F(OnlinePreferencesTest, ATokenThatCouldNotBeSavedIsToldAsTheSessionStarts) {
    if (!Disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    FillTheDisk(Disk);
    Launch();
    // The notice is expected before the terms are accepted, as the token is saved that early.
    EXPECT_THAT(TakeNotice(), AllOf(HasSubstr("not being saved"), HasSubstr("disk is full")));
    AcceptTerms();
    WaitUntilReady();
    const std::string identifier = Root().Player->Identifier;

    Disk.Free();
    SwitchAwayAndBack();
    EXPECT_THAT(TakeNotice(), HasSubstr("saved again"));
    // The restart depends on the saved file: without the token in it the service would make a
    // second player and the count below would be 2.
    Restart();
    EXPECT_EQ(Root().Player->Identifier, identifier) << "known again by the token saved late";
    EXPECT_EQ(Service.Players.Count(), 1);
    TakeErrors();
}

/// A service that answers every session with the same refusal.
class RefusedSessionTest : public Testing::GameTest {
protected:
    // The game connects over a secured socket, so the test's own certificate must be trusted
    // before the launch.
    RefusedSessionTest() { _certificate.Trust(); }

    // Online mode with the port that the test socket was given, so the game talks to it instead of
    // the usual service.
    void Configure(BuildConfiguration& build) override {
        build.OfflineMode = false;
        build.ServerPort = uint32_t(_socket.Port());
    }

    void RunFrameWhileWaiting() override {
        // Answers each request once: the first makes 1 > 0 and raises Attempts to 1, a retry makes
        // 2 > 1 and raises it to 2. While nothing new has come the condition is false, so Attempts
        // is also the number of refusals sent.
        if (_socket.Requests().size() > Attempts && _socket.IsConnected()) {
            ++Attempts;
            _socket.Send(Refusal);
        }
        Headless.RunFrame(0.004);
    }

    Bytes Refusal;
    size_t Attempts = 0;

private:
    Testing::TestCertificate _certificate;
    // Built from the certificate, so it has to be declared after it: members are initialised in
    // the order of declaration.
    Testing::WebSocketTestServer _socket{_certificate};
};

TEST_F(RefusedSessionTest, AFirstLoginIsRetriedOnceBeforeThePlayerIsTold) {
    Refusal = Testing::ServiceMessage(0, PlatformCommand::CreateSession,
                                      uint8_t(CreateSessionStatus::InternalServerError), std::string("Oops"));
    Launch();
    WaitForPopup<NotificationPopup>();
    // One login and one retry, counted by the refusals that were sent.
    EXPECT_EQ(Attempts, 2u);
    EXPECT_THAT(Game().GetLoadingState(), testing::StartsWith("Login failed\nCreateSession\n"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Oops")));
}

TEST_F(RefusedSessionTest, ABannedPlayerIsToldWhyAndTheGameStopsAsking) {
    // A ban carries a 64-bit number ahead of the message, which the plain server error does not.
    // The fields have to be in this order for the reason to be read.
    Refusal = Testing::ServiceMessage(0, PlatformCommand::CreateSession, uint8_t(CreateSessionStatus::PlayerBanned),
                                      int64_t{0}, std::string("Bribery"));
    Launch();
    WaitForPopup<NotificationPopup>();
    // Long enough for a further attempt to show; the session must still be disconnected
    // afterwards, with the reason on screen.
    Headless.RunFor(40);
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"), "Bribery");
    EXPECT_EQ(Game().Pipeline->State(), ConnectionState::Disconnected);
}

/// The manifest marks every bundle as one to download, from a server that the test can break.
class DownloadTest : public OnlineStartupTest {
protected:
    // The loop serves each file in the folder, the unchanged manifest among them, so the edited
    // manifest has to be served after it or it would be replaced. With the flag turned to false,
    // the bundles count as not shipped with the game and are fetched from this server.
    DownloadTest() {
        const Path folder = Folders::ReadOnlyData() / "AssetBundles";
        std::string manifest = Files::ReadText(folder / "Manifest.json");
        manifest = Strings::Replace(manifest, R"("_inStreamingAssets":true)", R"("_inStreamingAssets":false)");
        for (const Path& file : std::filesystem::directory_iterator(folder)) Repair(file.filename());
        Server.Serve("/AssetBundles/Manifest.json", {.Body = manifest});
        Service.ContentBaseAddress = Server.Url("/");
    }

    // A later call for the same path takes the place of the earlier answer, which is how a bundle
    // is broken and repaired during a run.
    void Break(const std::string& bundle) { Server.Serve("/AssetBundles/" + bundle, {.Status = 500}); }
    void Repair(const std::string& bundle) {
        Server.Serve("/AssetBundles/" + bundle,
                     {.Body = Files::ReadText(Folders::ReadOnlyData() / "AssetBundles" / bundle)});
    }
    void WaitForButton() {
        WaitUntil([this] {
            // The comma runs a frame at each check and passes on the condition to its right. The
            // popup is tested first, so the button is not looked up before the popup is open.
            return Headless.RunFrame(), IsOpen<DownloadPopup>() && Ui.CanTap("DownloadPopup/ContinueButton");
        });
    }

    Testing::HttpTestServer Server;
};

TEST_F(DownloadTest, TheFirstDownloadHoldsTheGameBackAndALaterOneAsks) {
    // The game cannot be entered without the first bundle. The second belongs to the rest, so its
    // failure must not hold the player back.
    Break("character_0083");
    Break("character_0035");
    Launch();
    AcceptTerms();
    WaitForButton();
    EXPECT_THAT(TakeErrors(), testing::Not(IsEmpty()));
    // The button is there but the game is still held back, with the screen kept awake for as long
    // as the download is unfinished.
    WaitUntil([] { return !Game().IsReadyToEnter() && Strings::Contains(Game().GetLoadingState(), "scenery"); });
    EXPECT_TRUE(Screen::KeepsAwake());

    Repair("character_0083");
    Ui.Tap("DownloadPopup/ContinueButton");
    WaitUntilReady();
    EXPECT_FALSE(Screen::KeepsAwake());
    const auto bundles = Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance();
    WaitUntil([&] { return Headless.RunFrame(), !bundles->HasActiveHandlers(); });
    // Waited for twice with ten seconds between, so that handlers which start after the first wait
    // are over too. If the other bundle were repaired while one ran, it could arrive unasked.
    Headless.RunFor(10);
    WaitUntil([&] { return Headless.RunFrame(), !bundles->HasActiveHandlers(); });
    TakeErrors();

    Repair("character_0035");
    bool done = false;
    OpenOnTop<DownloadPopup>(
        [&](DownloadPopup& popup) { popup.DownloadAssets({"Character_0035_Prefab"}, [&] { done = true; }); });
    ExpectWholeOnceShown("DownloadPopup", "ContinueButton");
    WaitForPopup<DownloadPopup>();
    Picture("DownloadPopup");
    // The question is open and nothing has been fetched yet, so the caller must not have heard
    // back.
    EXPECT_FALSE(done);
    Ui.Tap("DownloadPopup/DoNotShowAgain");
    Ui.Tap("DownloadPopup/ContinueButton");
    WaitUntil([&] { return done; });
    EXPECT_TRUE(bundles->HasAssetBundlesForAsset("Character_0035_Prefab"));
    // The stored 1 means that the question is no longer asked. The toggle in the settings shows
    // the opposite: off at 1, on at 0.
    EXPECT_EQ(Preferences::GetInt("SHOW_DOWNLOAD_POPUP_KEY"), 1);
    EXPECT_FALSE(IsOpen<DownloadPopup>());

    // The settings ask the question again.
    Open<SettingsPopup>();
    EXPECT_FALSE(Ui.Get<Engine::Toggle>("SettingsPopup/DownloadQuestionToggle")->IsOn());
    Ui.Tap("SettingsPopup/DownloadQuestionToggle");
    EXPECT_EQ(Preferences::GetInt("SHOW_DOWNLOAD_POPUP_KEY"), 0);
    EXPECT_TRUE(DownloadPopup::ShouldShowPopup());
    Ui.Tap("SettingsPopup/DownloadQuestionToggle");
    EXPECT_FALSE(DownloadPopup::ShouldShowPopup());
}

TEST_F(DownloadTest, ADownloadThatFailsWithoutTheQuestionShowsTheButtonToTryAgainAndKeepsTheChoice) {
    // Stored before the launch, so the download starts without a question; the button then appears
    // because of the failure alone.
    Preferences::SetInt("SHOW_DOWNLOAD_POPUP_KEY", 1);
    Break("character_0083");
    Break("character_0035");
    Launch();
    AcceptTerms();
    WaitForButton();
    // The choice was made earlier, so the button to try again comes without the box that would
    // offer it.
    EXPECT_FALSE(Ui.IsShown("DownloadPopup/DoNotShowAgain"));
    TakeErrors();
    Repair("character_0083");
    Ui.Tap("DownloadPopup/ContinueButton");
    WaitUntilReady();
    EXPECT_FALSE(IsOpen<DownloadPopup>());

    const auto bundles = Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance();
    WaitUntil([&] { return Headless.RunFrame(), !bundles->HasActiveHandlers(); });
    // The opening's text comes once the street has loaded; a later download asks on top of it.
    WaitForPopup<BeginningStoryTextPopup>();
    TakeErrors();
    bool done = false;
    Open<DownloadPopup>(
        [&](DownloadPopup& popup) { popup.DownloadAssets({"Character_0035_Prefab"}, [&] { done = true; }); });
    WaitForButton();
    Picture("DownloadPopupAfterAFailure");
    // The failed attempt must not count as finished: the callback waits for the one that succeeds.
    EXPECT_FALSE(done);
    EXPECT_FALSE(Ui.IsShown("DownloadPopup/DoNotShowAgain"));
    TakeErrors();
    Repair("character_0035");
    Ui.Tap("DownloadPopup/ContinueButton");
    WaitUntil([&] { return done; });
    EXPECT_FALSE(IsOpen<DownloadPopup>());
    // Trying again must not bring the question back for later downloads.
    EXPECT_EQ(Preferences::GetInt("SHOW_DOWNLOAD_POPUP_KEY"), 1);
}

TEST_F(DownloadTest, AReloadDuringTheDownloadOfTheRestLooksAgainAtTheBundlesASecondAfterCancellingIt) {
    // The server takes the request and never completes it, so the download is still active when
    // the reload comes.
    Server.Serve("/AssetBundles/character_0035", {.Stall = true});
    Launch();
    AcceptTerms();
    WaitUntilReady();
    const auto bundles = Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance();
    WaitUntil([&] { return bundles->HasActiveHandlers(); }, "the download of the rest");

    // Unscaled time, since a stopped or slowed game clock would distort the measured second.
    const double began = Engine::Time::PreciseUnscaledNow();
    Game().Reload();
    WaitUntil([] { return !Game().VelmoraModel; }, "the end of the session");
    // The model is gone no sooner than a second after the reload began, and by then no handler may
    // be left.
    EXPECT_GE(Engine::Time::PreciseUnscaledNow() - began, 1.0);
    EXPECT_FALSE(bundles->HasActiveHandlers());
}

struct SignedInPlatform : PlatformGameService {
    // Answers within the call itself, with a user id and an empty second field, so the controller
    // must cope with a result before Authenticate returns.
    void Authenticate(Action<const SignIn&> onResult) override { onResult({"user-7", ""}); }
};

class SignInTest : public OnlineStartupTest {
protected:
    // Replaces the base fixture's list, which leaves secondary authentication switched on for
    // these cases.
    SignInTest() { SwitchOff({"RunHotfixes"}); }

    void Configure(BuildConfiguration& build) override {
        OnlineStartupTest::Configure(build);
        // Set here so that the platform is in place before the game starts and asks it to sign in.
        OutsideServices::Current().GameService = New<SignedInPlatform>();
    }

    void Answer(const std::string& button) {
        WaitForPopup<SecondaryAuthenticatorLoginPopup>();
        Ui.Tap("SecondaryAuthenticatorLoginPopup/" + button);
    }
};

TEST_F(SignInTest, WhoeverDeclinesIsNotAskedAgainExceptFromTheSettings) {
    Launch();
    AcceptTerms();
    const auto question = WaitForPopup<SecondaryAuthenticatorLoginPopup>();
    Picture("SecondaryAuthenticatorLoginPopup");
    // A plain popup: it answers before it closes, and is gone at once.
    bool wasOpenWhenAnswered = false;
    // The handler notes whether the popup is still open at the moment of the answer, which could
    // not be seen from outside, and logs out itself.
    question->Init({}, [&] {
        wasOpenWhenAnswered = IsOpen<SecondaryAuthenticatorLoginPopup>();
        Game().SecondaryAuthenticatorController->Logout();
    });
    Answer("Decline");
    EXPECT_TRUE(wasOpenWhenAnswered);
    Headless.RunFrame();
    EXPECT_FALSE(Ui.IsShown("SecondaryAuthenticatorLoginPopup/Decline"));
    WaitUntilReady();
    Restart();

    Open<SettingsPopup>();
    Ui.Tap("SettingsPopup/GameServiceBtn");
    Answer("SignIn");
    // The service's reply, pushed by hand; the game counts as saved once it has arrived.
    Served().Push(PlatformCommand::AccountEnableV2, true);
    WaitUntil([] { return Game().SecondaryAuthenticatorController->IsGameSaved(); });
    EXPECT_EQ(Ui.TextOf("SettingsPopup/GameServiceBtn"), "Sign out");

    // Switched off meanwhile, the feature is no longer offered.
    const auto switches = New<Model::Killswitch::KillswitchConfig>();
    // Given to the running manager directly, so the change takes effect without a restart. The
    // popup is closed and opened again because the button is judged when the settings open.
    switches->FeatureSet = {{"SecondaryAuthentication", "Upkeep"}};
    KillswitchManager::Instance()->UpdateKillswitches(switches);
    Popups().Close<SettingsPopup>();
    Open<SettingsPopup>();
    EXPECT_FALSE(Ui.IsShown("SettingsPopup/GameServiceBtn"));
    KillswitchManager::Instance()->UpdateKillswitches(nullptr);

    // This time it signs in unasked, and gives up on a service that does not answer.
    Quit();
    Launch();
    // The controller is made during the start, so it may still be null in the first frames.
    WaitUntil([] {
        return Game().SecondaryAuthenticatorController && Game().SecondaryAuthenticatorController->IsLoggedIn();
    });
    // Signed in without the question having been answered. No reply is pushed this time, so the
    // game becomes ready by giving up the wait.
    EXPECT_FALSE(Game().SecondaryAuthenticatorLoginPromptDone);
    WaitUntilReady();
}

TEST_F(SignInTest, AnAccountWithAnotherGameMakesThePlayerChoose) {
    PlayerDataInfoDiscovery previous;
    previous.PlayerName = "Marlow";
    previous.PlayerLevel = 21;
    // Three days back in milliseconds: 3 * 86,400,000 = 259,200,000.
    previous.LastOnlineTime = WallClock::UnixMilliseconds() - 3 * 86'400'000;

    Launch();
    AcceptTerms();
    Answer("SignIn");
    // Besides the approval, this reply carries another player's id and public record, which is
    // what makes the game offer a choice.
    Served().Push(PlatformCommand::AccountEnableV2, true, Guid::NewGuid(),
                  JsonSerializer::Default().Serialize(previous));
    ExpectWholeOnceShown("SaveFoundPopup", "PreviousGame/Button");
    WaitForPopup<SaveFoundPopup>();
    EXPECT_FALSE(Ui.IsShown("SaveFoundPopup/Confirm"));
    Picture("shell/SaveFoundOpen");
    // Chooses one game, goes back and chooses the other, so the first choice must not stick.
    Ui.Tap("SaveFoundPopup/CurrentGame/Button");
    Ui.Tap("SaveFoundPopup/Back");
    Ui.Tap("SaveFoundPopup/PreviousGame/Button");
    Picture("SaveFoundPopup");
    EXPECT_FALSE(Game().SecondaryAuthenticatorLoginPromptDone);

    ExpectGoneOnceClosed("SaveFoundPopup", "Yes");
    // Taking the other game needs a new session; the notice that follows is the service's word
    // that it is ready.
    EXPECT_TRUE(Game().GameWillRestart);
    PushStatus(ServerStatusKind::AccountRestore, "");
    ExpectNotice("Game restored");
    TapReload();
    WaitUntilReady();
}

TEST_F(SignInTest, AFailureDuringTheChoiceIsReportedAfterIt) {
    Launch();
    AcceptTerms();
    Answer("SignIn");
    // A record with default values is enough to open the choice; its contents do not matter here.
    Served().Push(PlatformCommand::AccountEnableV2, true, Guid::NewGuid(),
                  JsonSerializer::Default().Serialize(PlayerDataInfoDiscovery()));
    WaitForPopup<SaveFoundPopup>();
    Game().ErrorCallback(SdkTransportError::Connection, "Cut");
    // The error arrives while the choice is open. A second passes so that its notice has time to
    // be held back, and the player can still tap an answer.
    Headless.RunFor(1);

    Ui.Tap("SaveFoundPopup/CurrentGame/Button");
    Ui.Tap("SaveFoundPopup/Yes");
    ExpectNotice("The line is down");
    TapReload();
    WaitUntilReady();
}

}  // namespace
}  // namespace Velmora
