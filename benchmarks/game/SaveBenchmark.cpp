#include "FrameFigures.h"
#include "game/shell/AutoSave.h"
#include "pipeline/CommandPipeline.h"
#include "support/game/StreetTest.h"

namespace {

/// The first street, where characters join and the game saves on its own a little later, as in play.
struct SavingStreet : Testing::StreetTest {
    void TestBody() override {}

    void Measure(benchmark::State& state) {
        Enter();
        LoadAllModels();
        Engine::Screen::SetSize({1280, 720});
        Testing::StartGraphics();
        for (int frame = 0; frame < 30; ++frame) RunAndDraw();

        const int framesToTheSave = int(Velmora::AutoSave::c_delay / Testing::HeadlessEngine::FrameTime) + 15;
        std::vector<double> frames;
        double saving = 0;
        for ([[maybe_unused]] auto iteration : state) {
            GiveCharacter("0013_Character_InesCalloway");
            for (int frame = 0; frame < framesToTheSave; ++frame)
                frames.push_back(MeasureMilliseconds([this] { RunAndDraw(); }));

            GiveCharacter("0013_Character_InesCalloway");
            Headless.RunFrame();
            saving += MeasureMilliseconds([] { Velmora::Game().Pipeline->SaveModels(); });
        }
        ReportFigure(state, "save.longest_frame_ms", std::ranges::max(frames), "ms");
        ReportFigure(state, "save.frame_ms", Percentile95(frames), "ms");
        ReportFigure(state, "save.models_ms", saving / double(state.iterations()), "ms");
    }

    void RunAndDraw() {
        Headless.RunFrame();
        Engine::Graphics::DrawFrame();
        glFinish();
    }
};

/// The longest of the frames around a save in play, with their 95th percentile for comparison, and the time of a
/// save after a change on its own.
void SaveInPlay(benchmark::State& state) {
    SavingStreet().Measure(state);
}
BENCHMARK(SaveInPlay)->Iterations(8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
