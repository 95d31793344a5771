#include "FrameFigures.h"
#include "game/shell/AutoSave.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "support/game/StreetTest.h"

namespace {

/// The milliseconds of each frame, and of its part before the drawing.
struct Frames {
    std::vector<double> Whole;
    std::vector<double> Updates;

    void Report(benchmark::State& state, const std::string& name) const {
        ReportFigure(state, name + "longest_frame_ms", std::ranges::max(Whole), "ms");
        ReportFigure(state, name + "frame_ms", Percentile95(Whole), "ms");
        ReportFigure(state, name + "longest_update_ms", std::ranges::max(Updates), "ms");
    }
};

/// The first street, where characters join and the game saves on its own a little later, as in play.
struct SavingStreet : Testing::StreetTest {
    void TestBody() override {}

    void Measure(benchmark::State& state) {
        Enter();
        LoadAllModels();
        Engine::Screen::SetSize({1280, 720});
        Testing::StartGraphics();
        for (int frame = 0; frame < 30; ++frame) RunAndDraw(nullptr);

        const int framesToTheSave = int(Velmora::AutoSave::c_delay / Testing::HeadlessEngine::FrameTime) + 15;
        Frames saving, quiet;
        double collecting = 0, writing = 0;
        for ([[maybe_unused]] auto iteration : state) {
            GiveCharacter("0013_Character_InesCalloway");
            for (int frame = 0; frame < framesToTheSave; ++frame) RunAndDraw(&saving);
            for (int frame = 0; frame < framesToTheSave; ++frame) RunAndDraw(&quiet);

            GiveCharacter("0013_Character_InesCalloway");
            Headless.RunFrame();
            collecting += MeasureMilliseconds([] { Velmora::Game().Pipeline->StartSavingModels(); });
            writing += MeasureMilliseconds([] { Lumo::Sdk::DeviceStorageService::Writer().Finish(); });
        }
        saving.Report(state, "save.");
        quiet.Report(state, "save.quiet_");
        ReportFigure(state, "save.models_ms", collecting / double(state.iterations()), "ms");
        ReportFigure(state, "save.written_ms", writing / double(state.iterations()), "ms");
    }

    void RunAndDraw(Frames* frames) {
        double update = 0;
        const double whole = MeasureMilliseconds([&] {
            update = MeasureMilliseconds([this] { Headless.RunFrame(); });
            Engine::Graphics::DrawFrame();
            glFinish();
        });
        if (frames) frames->Whole.push_back(whole);
        if (frames) frames->Updates.push_back(update);
    }
};

/// The frames around a save in play, beside as many frames of the same street without one: the longest, their 95th
/// percentile, and the longest part before the drawing. Then the main thread's part of a save after a change on its
/// own, and the time until its files are on the disk.
void SaveInPlay(benchmark::State& state) {
    SavingStreet().Measure(state);
}
BENCHMARK(SaveInPlay)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
