/*
 * Opens the developer probes from the debug menu as a user would, then reads labels, opacity and
 * game state to see what they did. The popup tests share one pattern: choose in the menu, wait for
 * the panel, type and tap by element path, and compare. The headless engine moves only when a test
 * runs frames, so a wait or a run stands between an action and what it brings about. The feed test
 * needs no menu and loads from an HTTP server of its own.
 */
#include "ToolTest.h"
#include "devtools/probes/TestPopups.h"
#include "devtools/probes/WebTest.h"
#include "devtools/stress/StressTest.h"
#include "engine/scene/Maths.h"
#include "game/map/camera/MapCamera.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/economy/CashierModel.h"
#include "support/net/HttpTestServer.h"

namespace Testing {
namespace {

using namespace Velmora;
using ProbeTest = ToolTest;
using FeedProbeTest = EngineTest;

TEST_F(ProbeTest, TheStressTestSpawnsClearsAndLeaves) {
    ChooseInMenu({"Probes", "Stress test"});
    // This wait comes before WaitForPopup so that the opacity is read in the first frame found to
    // show the button. Waiting for the popup first could let a fade end unnoticed.
    WaitUntil([this] { return Ui.IsShown("StressTestSetupPopup/Spawn"); }, "StressTestSetupPopup");
    EXPECT_EQ(Ui.OpacityOf("StressTestSetupPopup/Spawn"), 1.0f)
        << "the panel stands whole from the frame that shows it";
    WaitForPopup<StressTestSetupPopup>();
    // The word comes before the number on purpose: a total of 12 below shows both that "many"
    // spawned nobody and that it did not keep the next entry from working.
    for (const char* count : {"many", "12"}) {
        Ui.Type("StressTestSetupPopup/InputText", count);
        Ui.Tap("StressTestSetupPopup/Spawn");
    }
    Headless.RunFor(8);
    EXPECT_EQ(Ui.TextOf("CharacterAmountText"), "Characters: 12");
    Picture("StressTestSetupPopup");

    Ui.Tap("StressTestSetupPopup/Clear");
    Headless.RunFor(3);
    EXPECT_EQ(Ui.TextOf("CharacterAmountText"), "Characters: 0");
    Ui.Tap("StressTestSetupPopup/Close");
    WaitUntil(IsOpen<StreetHUD>, "the street");
}

TEST_F(ProbeTest, TheBorderTurnsByTheTypedAngleAndThePanSpeedTakesOnlyNumbersAndStays) {
    // Looks the border up anew on each call, so it serves both openings of the popup. Call it only
    // while the popup is up, since the found element is dereferenced.
    const auto turn = [this] { return Ui.Find("ScreenBorderDebugPopup/Border")->Owner().LocalRotation(); };
    ChooseInMenu({"Probes", "Screen border", "Show border"});
    WaitForPopup<ScreenBorderDebugPopup>();
    EXPECT_TRUE(Engine::Approximately(turn(), Engine::Euler({0, 0, 0}))) << "Facing the screen by default";
    Picture("ScreenBorderDebugPopup");
    Ui.Tap("ScreenBorderDebugPopup/Close");
    // Without this wait, the next WaitForPopup could be met by the popup that is still closing,
    // and the old angle would be read.
    WaitUntil([] { return !IsOpen<ScreenBorderDebugPopup>(); }, "the border to close");

    // The path stops at the node this time, because the angle has to be typed before "Show border"
    // is pressed.
    ChooseInMenu({"Probes", "Screen border"});
    TypeInto("Border angle (default = 0)...", "90");
    Press("Show border");
    WaitForPopup<ScreenBorderDebugPopup>();
    EXPECT_TRUE(Engine::Approximately(turn(), Engine::Euler({0, 90, 0}))) << "A quarter turn about the vertical axis";
    Ui.Tap("ScreenBorderDebugPopup/Close");

    ChooseInMenu({"Probes", "Map pan speed"});
    WaitUntil([this] { return Ui.IsShown("MapTestPopup/Set"); }, "MapTestPopup");
    EXPECT_EQ(Ui.OpacityOf("MapTestPopup/Set"), 1.0f) << "the panel stands whole from the frame that shows it";
    WaitForPopup<MapTestPopup>();
    Ui.Type("MapTestPopup/InputText", "fast");
    Ui.Tap("MapTestPopup/Set");
    EXPECT_TRUE(Ui.IsShown("MapTestPopup/Set")) << "Not a number: the setup stays";
    Ui.Type("MapTestPopup/InputText", "2.5");
    Ui.Tap("MapTestPopup/Set");
    EXPECT_EQ(Ui.TextOf("MapTestPopup/PanSpeedText"), "Pan Speed: 2.5");
    EXPECT_FALSE(Ui.IsShown("MapTestPopup/Set"));
    Picture("MapTestPopup");
    Ui.Tap("MapTestPopup/Clear");
    // Read after Clear, so it shows that the override outlives the panel's use. 2.5 has an exact
    // float value, so plain equality will do.
    EXPECT_EQ(MapCamera::DragSpeedOverride(), 2.5f);
}

TEST_F(ProbeTest, TheGachaSimulatorGrantsOnlyWhatWasGiven) {
    // Puts an entry into the wallet and returns what AddRewardEntry gives back, which the test
    // later asks whether it was consumed.
    const auto waiting = [](bool isGiven) {
        const auto item = New<Model::RewardItem>();
        item->RewardType = Model::ItemType::Currency;
        item->RewardId = "Cash";
        item->RewardAmount = 5;
        const auto entry = New<Model::RewardEntry>();
        entry->RewardItems = List<Shared<Model::RewardItem>>{item};
        entry->AvailableToPlayer = isGiven;
        return Root().Cashier->AddRewardEntry(entry);
    };
    // The wallet holds a few entries of the session's start before these.
    const auto before = std::ptrdiff_t(Root().Cashier->RewardEntries.Count());
    // The test adds 121 entries, so fewer than 30 before them keeps the wallet at 150 at most. Its
    // last index then stays below 150, and only indices 50 and 100 cause a pause ahead of the one
    // for the last entry.
    ASSERT_LT(before, 30);
    // The withheld entry is added first and so takes index `before`, within the first fifty. That
    // is why the first count below is 49 - before and not 50 - before.
    const auto withheld = waiting(false), given = waiting(true);
    std::vector<Shared<Model::RewardEntry>> all{given};
    for (int i = 1; i < 120; ++i) all.push_back(waiting(true));
    const auto granted = [&] {
        return std::ranges::count_if(all, [](const auto& entry) { return entry->IsConsumed(); });
    };
    ChooseInMenu({"Content", "Gacha simulator"});
    WaitForPopup<GachaSimulatorPopup>();
    // The labels read as the tool has always written them, misspelling and all (issue 17).
    EXPECT_EQ(Ui.TextOf("NumberOfPullsIntoBoxText"), "Pulls ber box: 10");
    EXPECT_EQ(Ui.TextOf("NumberOfPullsText"), "Pulls: 100");
    EXPECT_EQ(Ui.TextOf("BoxIdText"), "Box: Street");
    Picture("GachaSimulatorPopup");
    Ui.Tap("GachaSimulatorPopup/Start");
    // A frame passes before every fiftieth entry of the wallet and its last, and none before one that is passed over,
    // as the withheld one: up to the 50th at once, then to the 100th, then all but the last, and the last. One that
    // comes meanwhile is not visited.
    std::vector<std::ptrdiff_t> counts{granted()};
    // Added once the run has begun. It is available like the others, so only its late arrival can
    // keep it from being granted.
    const auto late = waiting(true);
    for (int frame = 0; frame < 4; ++frame) {
        Headless.RunFrame();
        counts.push_back(granted());
    }
    // With 4 entries there before, the counts are 45, 95, 119, 120 and 120. The last frame grants
    // nothing more, which shows that the late entry did not lengthen the run.
    EXPECT_EQ(counts, (std::vector<std::ptrdiff_t>{49 - before, 99 - before, 119, 120, 120}));
    WaitUntil([&] { return given->IsConsumed(); }, "the reward");
    EXPECT_FALSE(withheld->IsConsumed());
    EXPECT_FALSE(late->IsConsumed());
}

TEST_F(FeedProbeTest, FetchesTheFeedOrFails) {
    HttpTestServer server;
    server.Serve("/feeds/worksheets/known/public/full", HttpReply{.Body = "<feed/>"});
    WebTest probe;
    // A probe with neither address nor key set refuses with an exception of another type than the
    // one for a failed request below.
    EXPECT_THROW(probe.Load(), InvalidOperationException);

    probe.ServiceAddress = server.Url("");
    probe.DocumentKey = "known";
    EXPECT_EQ(probe.Load(), "<feed/>");
    // The server has a reply only for the path with "known" in it, so this key leads to a path it
    // does not serve.
    probe.DocumentKey = "unknown";
    EXPECT_THROW(probe.Load(), IOException);
}

}  // namespace
}  // namespace Testing
