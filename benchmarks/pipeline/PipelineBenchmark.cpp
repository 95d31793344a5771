/*
 * Measures how many commands a connected sample client gets through per second, with each one
 * acknowledged before the next is sent.
 */
#include "Figure.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"

namespace {

void CommandsExecutedFramedAndAcknowledged(benchmark::State& state) {
    Sample::Client client;
    client.Connect();

    int64_t sequence = 1;
    const double milliseconds = MeasureMilliseconds([&] {
        for ([[maybe_unused]] auto iteration : state) {
            client.Earn(1);
            // Raised before use, so the first acknowledgement carries 2.
            ++sequence;
            client.Transport->Deliver(Testing::Acknowledgement(sequence, sequence));
            // Keeps the list from growing with the iterations.
            client.Transport->Sent.clear();
        }
    });
    if (!client.Errors.empty()) state.SkipWithError(client.Errors.front().c_str());
    // 50,000 iterations in 2,000 ms give 25,000 per second.
    ReportFigure(state, "pipeline.commands_per_second", 1000.0 * static_cast<double>(state.iterations()) / milliseconds,
                 "1/s");
}
BENCHMARK(CommandsExecutedFramedAndAcknowledged);

}  // namespace
