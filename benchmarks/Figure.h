#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

/// Publishes a figure, which ./bench lists at its end as `name value unit`.
inline void ReportFigure(benchmark::State& state, const std::string& name, double value, const std::string& unit) {
    state.counters[name + ' ' + unit] = value;
}

template <class Work>
double MeasureMilliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Runs `work` as the benchmark's loop and publishes its mean time.
template <class Work>
void ReportMilliseconds(benchmark::State& state, const std::string& name, Work&& work) {
    double total = 0;
    for ([[maybe_unused]] auto iteration : state) total += MeasureMilliseconds(work);
    ReportFigure(state, name, total / static_cast<double>(state.iterations()), "ms");
}
