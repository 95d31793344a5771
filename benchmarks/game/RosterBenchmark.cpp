/*
 * Finds the costliest update while a roster of 200 characters opens from the street. The roster is
 * filled first, then the button is tapped and the thread's processor time is taken for each of the
 * next 120 frames.
 */
#include "FrameFigures.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "support/game/GameTest.h"

namespace {

using namespace Velmora;

/// The longest frame, without its drawing, from the press on the street's button until the last of 200 cards is there.
struct LargeRoster : Testing::GameTest {
    void TestBody() override {}

    void Measure(benchmark::State& state) {
        StartPastTutorial();
        Recruit(200);
        Ui.WaitFor("StreetHUD/RosterButton");

        double longest = 0;
        for ([[maybe_unused]] auto iteration : state) {
            Ui.Tap("StreetHUD/RosterButton");
            for (int frame = 0; frame < 120; ++frame) {
                const double start = ThreadMilliseconds();
                Headless.RunFrame();
                longest = std::max(longest, ThreadMilliseconds() - start);
            }
        }
        // Without this check, cards still missing after 120 frames would make the figure look
        // better than it is.
        if (Ui.Find("Roster/Items")->Owner().Children().size() != 200) return state.SkipWithError("Cards are missing");
        ReportFigure(state, "roster.open_ms", longest, "ms");
    }

    void Recruit(int count) {
        Model::CharacterInventoryModel& roster = *Root().CharacterInventoryDynamic;
        const auto& rows = Game().Content().Table<Model::CharactersList>();
        // The loop below ends when the roster is full, so characters already in it count towards
        // the 200.
        roster.Capacity = count;
        for (int i = 0; !roster.IsFull(); ++i) GiveCharacter(rows.At(i % rows.Count())->Id, 1 + i % 10, 1 + i % 5);
    }
};

void RosterOpening(benchmark::State& state) {
    LargeRoster().Measure(state);
}
// One iteration, as the loop leaves the roster open.
BENCHMARK(RosterOpening)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
