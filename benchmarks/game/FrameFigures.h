#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "Figure.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "support/engine/HeadlessEngine.h"
#include "support/engine/Pictures.h"

inline double Percentile95(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.at(samples.size() * 95 / 100);
}

inline double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// Runs and draws a frame at 1280 x 720 for each iteration, and publishes the 95th percentiles of two times:
/// `<name>.frame_ms` for all of it, and `<name>.update_ms`, the processor time of all that comes before the drawing.
inline void ReportFrames(benchmark::State& state, const std::string& name, Testing::HeadlessEngine& engine) {
    const auto draw = [] {
        Engine::Graphics::DrawFrame();
        glFinish();
    };
    Engine::Screen::SetSize({1280, 720});
    Testing::StartGraphics();
    engine.RunFrame();
    draw();

    std::vector<double> frames, updates;
    for ([[maybe_unused]] auto iteration : state) {
        frames.push_back(MeasureMilliseconds([&] {
            const double start = ThreadMilliseconds();
            engine.RunFrame();
            updates.push_back(ThreadMilliseconds() - start);
            draw();
        }));
    }
    ReportFigure(state, name + ".frame_ms", Percentile95(frames), "ms");
    ReportFigure(state, name + ".update_ms", Percentile95(updates), "ms");
    state.counters["triangles"] = Engine::Graphics::LastFrame().Triangles;
}
