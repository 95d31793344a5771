#include "FrameFigures.h"
#include "support/game/StreetTest.h"

namespace {

using namespace Velmora;

/// The first street with a screen over all of it, opened from the HUD as a player does. The screen hides the street's
/// world from its cameras.
struct CoveredStreet : Testing::StreetTest {
    void TestBody() override {}

    void Measure(benchmark::State& state, const std::string& button, const std::string& name) {
        Enter();
        Ui.Tap("StreetHUD/" + button);
        Headless.RunFor(3);
        ReportFrames(state, name, Headless);
    }
};

void OverTheStreet(benchmark::State& state, const char* button, const char* name) {
    CoveredStreet().Measure(state, button, name);
}
BENCHMARK_CAPTURE(OverTheStreet, Roster, "RosterButton", "covered.roster")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(OverTheStreet, Shop, "ShopButton", "covered.shop")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(OverTheStreet, CaseFiles, "CaseProgressButton", "covered.case_files")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(OverTheStreet, Events, "EventsButton", "covered.events")->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(OverTheStreet, Errands, "TimedMissionsButton", "covered.errands")->Iterations(300)->UseRealTime();

}  // namespace
