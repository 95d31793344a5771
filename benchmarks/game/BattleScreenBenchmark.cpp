/*
 * Publishes the frame times of a full battle on autoplay over 900 frames. Autoplay is switched on
 * only once the first choice is open, so the setup before it is not measured.
 */
#include "FrameFigures.h"
#include "support/game/BattleScreenTest.h"

namespace {

/// Five against five in autoplay, from the first choice on.
struct FullBattle : Testing::BattleScreenTest {
    void TestBody() override {}

    void Measure(benchmark::State& state) {
        StartPastTutorial();
        Begin(FullField());
        WaitForChoice();
        Director().ToggleAutoplay(true);
        ReportFrames(state, "battle", Headless);
    }
};

void BattleFrames(benchmark::State& state) {
    FullBattle().Measure(state);
}
BENCHMARK(BattleFrames)->Iterations(900)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
