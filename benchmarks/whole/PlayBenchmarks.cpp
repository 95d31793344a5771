#include <malloc.h>

#include <ctime>
#include <thread>

#include <GLES3/gl3.h>
#include <SDL_video.h>

#include "Figure.h"
#include "engine/platform/Application.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Time.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/location/street/LocationController.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/combat/CombatModel.h"
#include "support/core/Resident.h"
#include "support/engine/Pictures.h"
#include "support/game/StoryTest.h"
#include "support/game/StreetTest.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

/// What is resident once the allocator has handed back the free pages that it keeps.
double TrimmedResidentMebibytes() {
    malloc_trim(0);
    return Testing::ResidentMebibytes();
}

void DrawFrame() {
    Engine::Graphics::DrawFrame();
    glFinish();
}

bool StreetTakesInput() {
    const auto street = LocationController::Instance();
    return street && street->LocationReady && Popups().FindTopmostPopup().Is<StreetHUD>();
}

/// The game with its frames drawn at 1280 x 720 and, when paced, no more of them than the window's loop allows.
template <class Base, bool Paced = false>
struct DrawnGame : Base {
    void TestBody() override {}

    void RunFrameWhileWaiting() override {
        double seconds = Testing::HeadlessEngine::FrameTime;
        if constexpr (Paced) {
            _due = std::max(_due + Clock::duration(std::chrono::seconds(1)) / c_framesPerSecond, Clock::now());
            std::this_thread::sleep_until(_due);
            const Clock::time_point last = std::exchange(_began, Clock::now());
            seconds = std::chrono::duration<double>(_began - last).count();
        }
        this->Headless.RunFrame(seconds);
        if (++_frames % DrawEvery == 0) DrawFrame();
    }

    /// Every frame, unless a long run only needs to show each screen.
    int DrawEvery = 1;

    void StartWindow() {
        Engine::Screen::SetSize({1280, 720});
        Testing::StartGraphics();
        this->Headless.RunFrame();
        DrawFrame();
    }

private:
    static constexpr int c_framesPerSecond = 60;

    Clock::time_point _began = Clock::now();
    Clock::time_point _due = _began;
    int _frames = 0;
};

/// The most memory that a case takes, from the street through its dialogues, battles and verdict to the next case,
/// above that of the same window with nothing in it. It comes first in the process, so that nothing else has been
/// there.
struct PlayThrough : DrawnGame<Testing::StoryTest> {
    PlayThrough() { DrawEvery = 9; }

    void Measure(benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state) {
            StartWindow();
            const double empty = Testing::ResidentMebibytes();
            Testing::ResetPeakResident();

            PlayCase(2);
            if (Cases().CurrentCaseId != 3) return state.SkipWithError("The case did not end");
            ReportFigure(state, "memory.above_empty_window_mib", Testing::PeakResidentMebibytes() - empty, "MiB");
        }
    }
};

void MemoryOfAPlayThrough(benchmark::State& state) {
    PlayThrough().Measure(state);
}
BENCHMARK(MemoryOfAPlayThrough)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A player who has played before starts the game again: from a new host until the street is up and its HUD is on top.
/// The first start of the process is the slowest, and the longest start counts.
struct ReturningPlayer : DrawnGame<Testing::StreetTest, true> {
    void Measure(benchmark::State& state) {
        StartWindow();
        Enter();
        double longest = 0;
        for ([[maybe_unused]] auto iteration : state) {
            const Clock::time_point start = Clock::now();
            Quit();
            Launch();
            WaitUntil(StreetTakesInput, "the street");
            Ui.WaitFor("StreetHUD/RosterButton");
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
        }
        ReportFigure(state, "start.seconds", longest, "s");
    }
};

void StartOfAReturningPlayer(benchmark::State& state) {
    ReturningPlayer().Measure(state);
}
BENCHMARK(StartOfAReturningPlayer)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The processor time that the street takes while the player does nothing, on every thread of the process (the software
/// renderer draws on several), as the window's loop paces and shows it: in front, paused behind another window, and
/// minimised. On a busy machine the frames fall behind their pace, and then only the time for each frame tells a change
/// apart.
struct IdleStreet : DrawnGame<Testing::StreetTest> {
    void Measure(benchmark::State& state) {
        StartWindow();
        Enter();
        WaitUntil(StreetTakesInput, "the street");
        // From here on the frames reach a window, as the game's own loop draws and shows them.
        Engine::Graphics::Stop();
        Engine::Window window({.Size = c_size, .Offscreen = true});
        Engine::Graphics::Start();
        for ([[maybe_unused]] auto iteration : state) {
            Report(state, "street.idle", window);
            Engine::Application::SetPaused(true);
            Report(state, "street.paused", window);
            // Minimising pauses too. A window on no display cannot be minimised, but hiding it is the same to the game.
            SDL_HideWindow(SDL_GL_GetCurrentWindow());
            Report(state, "street.minimized", window);
            SDL_ShowWindow(SDL_GL_GetCurrentWindow());
            Engine::Application::SetPaused(false);
        }
        Engine::Graphics::Stop();
    }

    void Report(benchmark::State& state, const std::string& name, Engine::Window& window) {
        Engine::FramePacer pacer;
        const double processor = ProcessSeconds();
        const Clock::time_point start = Clock::now();
        int frames = 0;
        for (; Clock::now() - start < c_measured; ++frames) {
            const double seconds = pacer.WaitForNextFrame();
            window.PollEvents();
            Headless.RunFrame(seconds);
            Engine::Graphics::Present(c_size.x, c_size.y);
            window.Present();
            glFinish();
        }
        const double milliseconds = 1000 * (ProcessSeconds() - processor);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ReportFigure(state, name + "_processor_ms_per_s", milliseconds / seconds, "ms/s");
        ReportFigure(state, name + "_processor_ms_per_frame", milliseconds / frames, "ms");
    }

    static double ProcessSeconds() {
        timespec time{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    }

    static constexpr std::chrono::seconds c_measured{10};
    static constexpr glm::ivec2 c_size{1280, 720};
};

void ProcessorTimeOfAnIdleStreet(benchmark::State& state) {
    IdleStreet().Measure(state);
}
BENCHMARK(ProcessorTimeOfAnIdleStreet)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// How much more is resident after the 100th of a row of battles than after the 10th. Each is won on autoplay, and its
/// result is left for the street.
struct ManyBattles : DrawnGame<Testing::BattleScreenTest> {
    ManyBattles() { DrawEvery = 10; }

    void Measure(benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state) {
            StartWindow();
            StartPastTutorial();
            double afterTenth = 0;
            for (int battle = 1; battle <= 100; ++battle) {
                Fight(battle);
                if (battle == 10) afterTenth = TrimmedResidentMebibytes();
            }
            ReportFigure(state, "memory.growth_mib", TrimmedResidentMebibytes() - afterTenth, "MiB");
        }
    }

    void Fight(int seed) {
        Begin({.Team = {"0084_Character_TemlowF", "0021_Character_LucanDeverel"},
               .Waves = {{"0051_Character_WharfTough"}},
               .Level = 15,
               .EnemyLevel = 1,
               .Seed = seed});
        WaitForChoice();
        Director().ToggleAutoplay(true);
        Engine::Time::SetScale(10);
        WaitUntil([this] { return IsOpen<MissionEndPopup>() && Ui.CanTap("MissionEndPopup/Continue"); }, "the result");
        Engine::Time::SetScale(1);
        Ui.Tap("MissionEndPopup/Continue");
        WaitUntil(StreetTakesInput, "the street");
    }
};

void MemoryGrowthOverBattles(benchmark::State& state) {
    ManyBattles().Measure(state);
}
BENCHMARK(MemoryGrowthOverBattles)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
