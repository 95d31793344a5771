/*
 * Plays whole battles on the battle screen and checks, each time the player has a choice and once
 * more at the end, that the screen and the model do not differ. One random source per seed picks
 * the sides and then the moves, so a seed names a battle that can be played again.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "core/text/Strings.h"
#include "game/combat/results/MissionEndPopup.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/content/CharacterTables.h"
#include "support/game/BattleScreenTest.h"

namespace Velmora::Combat {
namespace {

using Model::RandomModel;
using testing::IsEmpty;

/// Random sides make random moves, now and then through autoplay.
class SeededBattles : public Testing::BattleScreenTest {
protected:
    /// Every character leads the player's side in its turn.
    static Testing::Matchup MatchupOf(int seed, RandomModel& random) {
        // The order of the draws is part of what a seed means: an extra draw anywhere here changes
        // the sides and moves that come after it.
        List<std::string> cast;
        for (const auto& row : Game().Content().Table<Model::CharactersList>()) cast.Add(row->Id);
        const auto side = [&](int least) {
            List<std::string> ids(size_t(random.GetRandomInRange(least, 5)));
            for (std::string& id : ids) id = random.GetRandomElement(cast);
            return ids;
        };

        Testing::Matchup matchup{.Team = side(3), .Waves = {}, .Seed = seed};
        // The leader is set after the draw, so it takes nothing from the random source. Seeds in a
        // row go through the cast and the arenas in turn; seed 4, for example, gets the second
        // arena, as 4 % 3 = 1.
        matchup.Team[0] = cast[seed % cast.Count()];
        matchup.Arena = List<std::string>{"Arena_Docks", "Arena_Glasshouse", "Arena_Foundry"}[seed % 3];
        for (int wave = random.GetRandomInRange(1, 3); wave > 0; --wave) matchup.Waves.Add(side(1));
        return matchup;
    }

    void Fight(int seed) {
        RandomModel random(seed);
        Begin(MatchupOf(seed, random));
        while (WaitForChoice()) {
            ASSERT_THAT(Differences(), IsEmpty());
            ++_waits;
            // Autoplay runs for at least one frame, even when 0 is drawn. It may have ended the
            // turn or the battle, so the loop waits for a new choice before it reads the current
            // unit.
            if (random.Next(8) == 0) {
                Director().ToggleAutoplay(true);
                for (int frame = random.Next(200); frame >= 0; --frame) RunFrameWhileWaiting();
                Director().ToggleAutoplay(false);
                continue;
            }
            const Model::Move move =
                random.GetRandomElement(Battle().GetAllowedMoves(*Battle().Units[Battle().CurrentPlayerUnit]));
            Choose(move.SkillIndex, move.TargetIndex);
        }
        ASSERT_THAT(Differences(), IsEmpty());
        _victories += Battle().Victory;
        WaitUntil(IsOpen<MissionEndPopup>, "the result");
        Popups().Close<MissionEndPopup>();
        Game().Execute<Model::EndCombatCommand>(Game().VelmoraModel);
    }

    // Long frames get a battle through its animations in fewer steps.
    void RunFrameWhileWaiting() override { Headless.RunFrame(0.15); }

    int _waits = 0;
    int _victories = 0;
};

TEST_F(SeededBattles, ShowWhatTheModelHasAtEveryWait) {
    const char* asked = std::getenv("VELMORA_BATTLES");
    const int battles = asked ? Strings::ParseInt(asked) : 4;
    StartPastTutorial();
    // A failed assertion leaves only Fight, so the loop looks for a failure itself before it
    // starts another battle.
    for (int seed = 1; seed <= battles && !HasFailure(); ++seed) {
        SCOPED_TRACE(Format("seed {0}", seed));
        Fight(seed);
        EXPECT_THAT(TakeErrors(), IsEmpty());
    }
    RecordProperty("waits", _waits);
    RecordProperty("victories", _victories);
}

}  // namespace
}  // namespace Velmora::Combat
