/*
 * Checks the services that the engine offers to the whole process: quit requests, opening
 * addresses, the main thread's queue of tasks, the clock and the locale. They are reached through
 * static calls, so what one test sets can reach the next. The clock is therefore released by hand,
 * while the environment is changed through guards that live as long as their scope.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/WallClock.h"
#include "support/core/CapturedLog.h"
#include "support/core/ScopedVariable.h"
#include "support/engine/TemporaryDevice.h"

namespace Engine {
namespace {

using namespace Testing;
using namespace std::chrono;

TEST(Application, ASignalAsksToQuit) {
    const TemporaryDevice device;
    for (const int signal : {SIGTERM, SIGINT}) {
        Application::HandleSignals();
        // The second round passes only if the request that the first one raised has been cleared
        // by now.
        EXPECT_FALSE(Application::QuitRequested());
        std::raise(signal);
        EXPECT_TRUE(Application::QuitRequested());
        Application::Quit();
    }
    std::signal(SIGTERM, SIG_DFL);
}

TEST(Application, OpensOnlyWebMailAndStoreAddresses) {
    const TemporaryDevice device;
    const CapturedLog log;
    for (const char* url : {"HTTPS://example.org/a?b", "file:///etc/passwd", "/usr/bin/x", "--help", "http://a\nb", "",
                            "mailto:a@example.org"}) {
        Application::OpenUrl(url);
    }
    EXPECT_EQ(device.OpenedUrls, (std::vector<std::string>{"HTTPS://example.org/a?b", "mailto:a@example.org"}));
}

TEST(MainThread, GoesOnAfterAFailureAndLeavesNewTasksForTheNextRound) {
    const CapturedLog log;
    std::string order;
    MainThread::Post([&] {
        MainThread::Post([&] { order += "c"; });
        order += "a";
        throw Exception("trouble");
    });
    MainThread::Post([&] { order += "b"; });

    MainThread::RunPosted();
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(log.Mentions("trouble"));
    MainThread::RunPosted();
    EXPECT_EQ(order, "abc");
}

TEST(WallClock, CanBeFrozenMovedAndReleased) {
    WallClock::Freeze(sys_days{2001y / 9 / 9} + 1h + 46min + 39s);
    WallClock::Advance(1s);
    // 01:46:39 and one second more is 1,000,000,000 s after 1970. File time counts steps of 100 ns
    // from 1601: 116,444,736,000,000,000 up to 1970, and 10,000,000,000,000,000 after it.
    EXPECT_EQ(WallClock::UnixMilliseconds(), 1'000'000'000'000);
    EXPECT_EQ(WallClock::FileTime(), 126'444'736'000'000'000);
    {
        // POSIX zones count westwards, so -1 means one hour ahead of UTC. Summer time runs from
        // the last Sunday of March to that of October, so the frozen September day has two hours
        // and January one.
        const ScopedVariable zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        EXPECT_EQ(WallClock::LocalOffset(WallClock::UtcNow()), 2h);
        EXPECT_EQ(WallClock::LocalOffset(sys_days{2001y / 1 / 1}), 1h);
    }

    WallClock::Release();
    EXPECT_LT(abs(WallClock::UtcNow() - system_clock::now()), 900ms);
}

TEST(Device, NamesTheLanguageAndRegionOfTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "Portuguese BR"},         {"de_AT@euro", "German AT"}, {"zh_CN.UTF-8", "ChineseSimplified CN"},
        {"zh_HK.UTF-8", "ChineseTraditional HK"}, {"C.UTF-8", "English "},     {"fi_FI", "Unknown FI"}};
    for (const auto& [locale, expected] : cases) {
        const ScopedVariable variable("LC_ALL", locale);
        EXPECT_EQ(Device::SystemLanguage() + " " + Device::CountryCode(), expected);
    }
}

}  // namespace
}  // namespace Engine
