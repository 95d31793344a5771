/*
 * Times the post-processing chain by itself and then a whole frame of the showcase scene, each
 * over 60 rounds. Both benchmarks load the showcase into a headless engine, start graphics, and
 * pass their drawing to one helper that waits for the driver every round.
 */
#include <GLES3/gl3.h>

#include "Figure.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/frame/EffectChain.h"
#include "support/engine/Pictures.h"
#include "support/engine/Showcase.h"

namespace Engine {
namespace {

// The driver works on other threads, so each round waits for it; the first one compiles the shaders.
template <class Draw>
void ReportDrawing(benchmark::State& state, const std::string& name, Draw draw) {
    const auto finished = [&] {
        draw();
        glFinish();
    };
    // Runs before the benchmark's loop, so this round stays out of the published mean.
    finished();
    ReportMilliseconds(state, name, finished);
}

void PostProcessing(benchmark::State& state) {
    Testing::HeadlessEngine engine(Folders::ReadOnlyData());
    Testing::LoadShowcase(engine);
    Testing::StartGraphics();

    Device device;
    const Gl::Target scene(1280, 720, Gl::Target::Kind::ColorAndDepth), frame(1280, 720, Gl::Target::Kind::Color);
    // The chain works on flat grey; the showcase itself is not drawn here.
    scene.Bind();
    Device::Clear(Color::Grey);
    ReportDrawing(state, "render.post_ms",
                  [&] { EffectChain(device, *Camera::Main(), true).Apply(scene, frame, frame.Area()); });
}
BENCHMARK(PostProcessing)->Iterations(60)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void WholeFrame(benchmark::State& state) {
    Testing::HeadlessEngine engine(Folders::ReadOnlyData());
    Testing::LoadShowcase(engine);
    Testing::StartGraphics();
    ReportDrawing(state, "render.frame_ms", Graphics::DrawFrame);
    // Read after the last round, so this counts one frame, not the sum of all.
    state.counters["triangles"] = Graphics::LastFrame().Triangles;
    state.counters["draws"] = Graphics::LastFrame().DrawCalls;
}
BENCHMARK(WholeFrame)->Iterations(60)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
