#include <gmock/gmock.h>

#include <thread>

#include "client/media/analytics/AnalyticsFile.h"
#include "client/media/analytics/ClientAnalyticsManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Folders.h"
#include "engine/scene/LogRelay.h"
#include "engine/scene/Time.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/popups/SettingsPopup.h"
#include "game/shell/services/ExternalAnalytics.h"
#include "game/shell/services/OutsideServices.h"
#include "game/shell/services/SDKManager.h"
#include "game/shell/services/SupportDesk.h"
#include "model/content/SocialTables.h"
#include "runtime/BuildConfiguration.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace testing;

/// All four in one, writing down what it is told.
struct Recorder : KestrixActivity, AttributionService, MarketingService, SupportService {
    std::string GetPushToken() override {
        PushTokenReadTimes.Add(Engine::Time::Now());
        // The count goes up before it is compared, so reads 1 and 2 give an empty token and read 3
        // onwards gives "push".
        return ++PushTokenReads < 3 ? "" : "push";
    }

    void SetPushToken(const std::string& token) override { Calls.Add("attribution " + token); }
    void TrackEvent(const std::string& token, const ServiceParameters& parameters) override {
        Calls.Add(Format("attribution {0} {1}", token, parameters.ValueOr("kx_hashed_id")));
    }

    void SetUserId(const std::string& id) override { Calls.Add("marketing user " + id); }
    void Track(const std::string& name, const OrderedMap<std::string, Value>& parameters) override {
        // An event without a level is recorded with 0. A level held as anything but int32_t throws
        // here, so the recorder checks the type as well.
        Calls.Add(Format("marketing {0} {1}", name, std::get<int32_t>(parameters.ValueOr("level", 0))));
    }

    bool IsAvailable() const override { return true; }
    // Kept rather than called, so that a test can play the service and deliver a count at the
    // moment it chooses.
    void Install(Core::Action<const std::string&> onCount) override { SendCount = onCount; }
    void RegisterDeviceToken(const std::string& token) override { Calls.Add("support " + token); }
    void Login(const std::string& id, const std::string& name) override { Calls.Add("login " + id + " " + name); }
    void Log(LogType, const std::string&, const std::string& message) override { Logged.Add(message); }
    // Leaves no entry in Calls, unlike the single page below; only Request shows that it ran.
    void ShowFAQs(const SupportRequest& request) override { Request = request; }
    void ShowSingleFAQ(const std::string& section, const SupportRequest& request) override {
        Calls.Add("faq " + section);
        Request = request;
    }

    int PushTokenReads = 0;
    List<double> PushTokenReadTimes;
    // Calls is one list for attribution, marketing and support, so an exact match on it also
    // checks the order between services.
    List<std::string> Calls, Logged;
    SupportRequest Request;
    Core::Action<const std::string&> SendCount;
};

// One Recorder sits in all four slots, and the fixture keeps a share of it, so a test can read it
// whatever the game does with its own.
class OutsideServicesTest : public Testing::GameTest {
public:
    Shared<Recorder> Outside = New<Recorder>();

protected:
    void Configure(Kestrix::Sdk::BuildConfiguration&) override {
        OutsideServices::Current() = {
            .Activity = Outside, .Attribution = Outside, .Marketing = Outside, .Support = Outside};
    }
};

TEST_F(OutsideServicesTest, ALatePushTokenAndThePlayersIdsReachTheirServices) {
    StartPastTutorial();
    Headless.RunFor(12);
    // An assertion that stops the test, because the lines below index the third read time.
    ASSERT_EQ(Outside->PushTokenReads, 3);
    const List<double>& at = Outside->PushTokenReadTimes;
    EXPECT_EQ(at[1], at[0]) << "read at once, and again as the services have started";
    EXPECT_NEAR(at[2] - at[0], 3, 0.1) << "and once more, three seconds later, when it has come";
    // The exchange empties Calls, so that the exact match at the end of the test sees only what
    // follows. Other calls made during the start are allowed here.
    EXPECT_THAT(std::exchange(Outside->Calls, {}), IsSupersetOf({"attribution push", "support push"}));

    ShellSettings::Instance()->LevelUpToken = "lvl001";
    // "weather" leaves no call behind. The attribution id leaves none at once either: it shows up
    // later, as the hashed id sent with the level event.
    for (const char* service : {"attribution", "marketing", "weather"})
        SDKManager::Instance()->SetUserIdService("id", service);
    ExternalAnalytics::Instance()->LevelUp(7);
    EXPECT_THAT(Outside->Calls, ElementsAre("marketing user id", "attribution lvl001 id", "marketing LevelUp 7"));
}

TEST_F(OutsideServicesTest, SupportOpensBeforeTheLoginWithTheLatestWarnings) {
    Launch();
    for (int i = 1; i <= 15; ++i) Console::LogWarning(ToText(i));
    Headless.RunFrame();
    // A row without tags, and with a page of its own for this platform, opens that page with none.
    const auto addTopic = [](const std::string& id, const OptionalText& androidPage, const OptionalText& tags) {
        const auto row = New<Model::SupportDeskConfig>();
        row->Id = id;
        row->SupportDeskFaqId = "general";
        row->SupportDeskFaqIdAndroid = androidPage;
        row->SupportDeskTag = tags;
        Game().SupportDeskConfig->Add(row);
    };
    addTopic("Topic", "", "a,b");
    addTopic("Untagged", "android", {});

    // An id without a row adds no "faq" entry, so the single one expected below comes from
    // "Topic".
    SupportDeskUtils::OpenFaq("Unknown");
    SupportDeskUtils::OpenFaq("Topic");
    EXPECT_THAT(Outside->Calls, ElementsAre("faq general"));
    EXPECT_THAT(Outside->Request.IssueFields.Keys(), ElementsAre("country"));
    EXPECT_THAT(Outside->Request.Tags, ElementsAre("a", "b"));
    // Only the latest ten of the fifteen warnings are passed on: 6 to 15, with 1 to 5 dropped.
    EXPECT_THAT(Outside->Logged, AllOf(SizeIs(10), Contains("6"), Contains("15")));

    SupportDeskUtils::OpenFaq("Untagged");
    EXPECT_THAT(Outside->Calls, ElementsAre("faq general", "faq android"));
    EXPECT_THAT(Outside->Request.Tags, IsEmpty());
}

TEST_F(OutsideServicesTest, TheSettingsCountUnreadMessagesAndIntroduceThePlayer) {
    StartPastTutorial();
    SDKManager::Instance()->SetUserIdService("id", "support");
    // A count that came while the settings were closed shows as they open. A badge stands at its size from the frame
    // that shows it, on the street's button as in the settings.
    Outside->SendCount("2");
    ExpectStillOnceShown("StreetHUD/SettingsNotification/Bubble");
    EXPECT_EQ(Ui.TextOf("StreetHUD/SettingsNotification/Bubble"), "2");
    // The bar hears no count while it is hidden, and shows the latest when it is back.
    Engine::SceneObject& bar = Ui.Find("StreetHUD/TopHud")->Owner();
    bar.SetActive(false);
    Outside->SendCount("4");
    bar.SetActive(true);
    EXPECT_EQ(Ui.TextOf("StreetHUD/SettingsNotification/Bubble"), "4");
    Ui.Tap("StreetHUD/SettingsButton");
    // Checked before the wait for the popup, since it concerns the first frame that shows the
    // badge, which a wait could let pass.
    ExpectStillOnceShown("SettingsPopup/SupportNotification/Bubble");
    WaitForPopup<SettingsPopup>();
    EXPECT_EQ(Ui.TextOf("SettingsPopup/SupportNotification/Bubble"), "4");
    Outside->SendCount("3");
    EXPECT_EQ(Ui.TextOf("SettingsPopup/SupportNotification/Bubble"), "3");
    Picture("shell/SettingsWithSupport");
    // Text that is not a number hides the badge instead of leaving the earlier 3 on it.
    Outside->SendCount("many");
    EXPECT_FALSE(Ui.IsShown("SettingsPopup/SupportNotification/Bubble"));
    // The badge shows whatever count is not 0.
    Outside->SendCount("-1");
    EXPECT_TRUE(Ui.IsShown("SettingsPopup/SupportNotification/Bubble"));
    ExpectStillOnceShown("SettingsPopup/SupportNotification/Bubble");
    EXPECT_EQ(Ui.TextOf("SettingsPopup/SupportNotification/Bubble"), "-1");

    Ui.Tap("SettingsPopup/SupportButton");
    // The id is the one set for "support" at the start of the test. Only the beginning of the name
    // is compared, up to the "#".
    EXPECT_THAT(Outside->Calls, Contains(StartsWith("login id Marlow#")));
    EXPECT_EQ(Outside->Request.Metadata.At("level"), "12");
    EXPECT_THAT(Outside->Request.Tags, ElementsAre("language_en"));
}

using LoggingManagerTest = Testing::UiTest;

TEST_F(LoggingManagerTest, OnlineItReportsAnErrorTenTimesAndNeverAWarning) {
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    // Both switches are set before the markup is loaded, so the manager finds them in place
    // whenever it reads them.
    build->OfflineMode = false;
    build->ErrorsToPlatformAnalytics = true;
    Headless.LoadMarkup("<Object><LoggingManager/></Object>");

    List<std::string> stacks;
    // The listener writes to a local list, so it has to be removed before the test ends. It takes
    // the stack to be the last parameter and a string.
    const EventToken listening = Engine::Analytics::Sent().Add(
        [&](const auto&, const auto& parameters) { stacks.Add(std::get<std::string>(parameters.back().second)); });
    const auto& logged = Engine::PerHost<Engine::LogRelay>().MainThreadMessageReceived;
    logged.Raise({LogType::Warning, "Careful", "here"});
    logged.Raise({LogType::Error, "Without a trace", ""});
    // Message and stack share limited room: after 480 characters, five units are left, which cut
    // "a long trace" to "a lon".
    for (int i = 0; i < 12; ++i) logged.Raise({LogType::Exception, std::string(480, 'x'), "a long trace"});
    // The room is counted in UTF-16 units, of which each of these takes two.
    logged.Raise({LogType::Error, std::string(480, 'x'), "\U0001F50D\U0001F50D\U0001F50D at the scene"});
    Engine::Analytics::Sent().Remove(listening);

    // Twelve equal exceptions are reported ten times, and the last error, which differs, still
    // gets through: 10 + 1 = 11. Neither the warning nor "Without a trace" is among them.
    EXPECT_THAT(stacks, AllOf(SizeIs(11), Contains("a lon").Times(10)));
    // Two symbols take four of the five units left. The third would need a sixth, so it is dropped
    // whole rather than split.
    EXPECT_EQ(stacks.back(), "\U0001F50D\U0001F50D");
}

TEST_F(LoggingManagerTest, OnlineTheClientLogHearsTheErrorsOfTheMainThreadAsTheyAreLogged) {
    using Kestrix::Sdk::Analytics::ClientAnalyticsManager;
    const auto build = Kestrix::Sdk::BuildConfiguration::Active();
    build->OfflineMode = false;
    build->ErrorsToClientAnalytics = true;
    Headless.LoadMarkup("<Object><LoggingManager/></Object>");

    // Joined at once, so the worker's error has been logged before the main thread's. It must not
    // appear among the events.
    std::thread([] { Console::LogError("Heard on a worker"); }).join();
    Console::LogError("Heard on the main thread");
    Console::LogWarning("Only a warning");
    // Marks the order: an error that was only noted in the next frame would land behind this
    // event, not ahead of it.
    ClientAnalyticsManager::Instance()->CreateEvent("Afterwards").Send();
    Headless.RunFrame();
    TakeErrors();

    // The client log is shut down before its files are read back; keep this order.
    ClientAnalyticsManager::Deinit();
    List<std::string> events;
    for (const auto& file : std::filesystem::directory_iterator(Engine::Folders::PersistentData() / "Analytics")) {
        if (file.path().extension() != ".analytics") continue;
        const auto records = Kestrix::Sdk::Analytics::AnalyticsFile::ReadRecords(Files::Read(file));
        for (const Bytes& record : *records) events.Add(std::string(AsText(record)));
    }
    // Exactly two records, which rules out the worker's error and the warning. It stops the test
    // on failure because events[0] is read next.
    ASSERT_THAT(events, ElementsAre(HasSubstr("LogEntry"), HasSubstr("Afterwards")));
    EXPECT_THAT(events[0], AllOf(HasSubstr("Heard on the main thread"), HasSubstr("LogType"), HasSubstr("Error"),
                                 HasSubstr("StackTrace")));
}

}  // namespace
}  // namespace Velmora
