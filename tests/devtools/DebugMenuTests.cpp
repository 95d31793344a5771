#include "ToolTest.h"
#include "devtools/diagnostics/FrameRateMeter.h"
#include "devtools/diagnostics/HUDFPS.h"
#include "devtools/diagnostics/LogCollectors.h"
#include "engine/scene/Scenes.h"
#include "game/shell/popups/SettingsPopup.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;
using testing::HasSubstr;

using DebugMenuTest = ToolTest;
using ShippedBuildTest = GameTest;

TEST_F(ShippedBuildTest, HasNoMenuAndKeepsItsLog) {
    StartNewPlayer();
    Console::Log("remember me");
    Headless.RunFrames(2);

    EXPECT_FALSE(DebugMenu::Instance());
    EXPECT_FALSE(HUDFPS::Instance()->IsEnabled());
    EXPECT_THAT(Scenes::FindComponent<TestBuildFeedback>()->History.GetLogMessageBody(), HasSubstr(" Log remember me"));
}

TEST_F(DebugMenuTest, OpensOverTheGameAndScrolls) {
    Open<SettingsPopup>();
    const Vec2 closeButton = Ui.Aim("SettingsPopup/Close");
    for (const int finger : {1, 2, 3}) {
        EXPECT_FALSE(Menu().CurrentNode());
        Input::Feed(TouchEvent{.Finger = finger, .Position = {900, 540}});
        Headless.RunFrames(2);
    }
    ASSERT_TRUE(Menu().CurrentNode());
    for (const int finger : {1, 2, 3}) Input::Feed(TouchEvent{TouchEvent::Kind::Ended, finger, {900, 540}});
    Picture("DebugMenu");
    Ui.TapAt(closeButton);
    EXPECT_TRUE(IsOpen<SettingsPopup>());
    PressWithAlt(Key::D);
    EXPECT_FALSE(Menu().CurrentNode());

    int chosen = -1;
    MenuNode& numbers = Menu().Root().Add("Numbers");
    for (int i = 0; i < DebugMenu::GetMaxItems() + 6; ++i) numbers.Add(ToText(i), [&chosen, i] { chosen = i; });
    ChooseInMenu({"Numbers"});
    EXPECT_EQ(Menu().CurrentNode()->GetPath(), "Vellmora 1.0.0 (build development) KEP version: 0 : Numbers");
    for (int i = 0; i < 2; ++i) ClickCell(8, DebugMenu::GetMaxItems() - 1);
    ClickCell(0, 1);
    EXPECT_EQ(chosen, 6);
    EXPECT_FALSE(Menu().CurrentNode());
}

TEST_F(DebugMenuTest, TheFrameRateIsRealThroughPausesAndSlowMotion) {
    PressWithAlt(Key::U);
    EXPECT_EQ(HUDFPS::Instance()->Reading(), "--");
    for (const auto& [key, scale] : {std::pair(Key::P, 0.f), {Key::S, 0.25f}, {Key::S, 1.f}}) {
        PressWithAlt(key);
        EXPECT_EQ(Time::Scale(), scale);
        Headless.RunFrames(10);
    }
    WaitUntil([] { return HUDFPS::Instance()->Reading() != "--"; });
    EXPECT_EQ(HUDFPS::Instance()->Reading(), Format("{0:F1} fps", 1 / Time::UnscaledDelta()));
    Picture("HUDFPS");
}

TEST_F(DebugMenuTest, TheConsoleShowsWhatWasLoggedWhileItWasHidden) {
    Console::LogWarning("before the console");
    ChooseInMenu({"Diagnostics", "Log console"});
    const auto console = Scenes::FindComponent<DebugLogHUD>();
    ASSERT_TRUE(console);
    EXPECT_THAT(console->History.GetLogMessageBody(), HasSubstr("Warning before the console"));
    Picture("DebugLogHUD");

    Click(40, 1042);
    EXPECT_FALSE(console->Owner().IsActiveSelf());
}

using LogHistoryTest = EngineTest;

TEST_F(LogHistoryTest, CollapsesRepeatsAndDropsTheOldest) {
    LogHistory history;
    history.Limit = 4;
    for (const char* message : {"old", "A", "A", "A", "B", "B"}) history.Add({LogType::Log, message, "here"});
    EXPECT_EQ(history.GetLogMessageBody(), "0 Log A here\n(2) 0 Log B here\n");

    history.Collapse = false;
    history.Limit = 0;
    history.Add({LogType::Log, "C", ""});
    EXPECT_EQ(history.Lines().Count(), 6);
}

using FrameRateMeterTest = EngineTest;

TEST_F(FrameRateMeterTest, ReadsTheRealRateOncePerSecondOfGameTimeAndSkipsPausedFrames) {
    FrameRateMeter meter;
    const auto readingsOver = [&](int frames, double seconds) {
        int readings = 0;
        for (int i = 0; i < frames; ++i) {
            Headless.RunFrame(seconds);
            readings += meter.CountFrame();
        }
        return readings;
    };
    // Slow paused frames would pull the average down.
    Time::SetScale(0);
    EXPECT_EQ(readingsOver(20, 0.1), 0);
    EXPECT_EQ(meter.Reading(), "--");

    // At a quarter of the speed a second of game time takes four real ones.
    Time::SetScale(0.25f);
    EXPECT_EQ(readingsOver(127, 1.0 / 32), 0);
    EXPECT_EQ(readingsOver(1, 1.0 / 32), 1);
    EXPECT_EQ(meter.Reading(), "32.0 fps");
    Time::SetScale(1);
}

}  // namespace
}  // namespace Testing
