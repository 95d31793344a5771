/*
 * Builds two-wave dungeons from a count of enemies per alignment, hands them to one enemy info
 * widget and reads back the bar and labels that it shows. The expected widths come from the same
 * counts, so a case names only its counts and the order of the segments. One widget serves all
 * cases, so each Init has to replace what the case before it left.
 */
#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/SoloMissionEnemyInfo.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "model/content/CharacterTables.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "support/game/GameTest.h"

namespace Testing {
namespace {

using namespace Velmora;

class EnemyInfoTest : public GameTest {
protected:
    void SetUp() override {
        StartPastTutorial();
        Info = Instantiate(Engine::Resources::LoadTemplate<SoloMissionEnemyInfo>("missions/EnemyInfo"));
    }

    /// A first wave of all but the last enemy, and the boss alone in the second.
    static Model::DailyDungeonMission DungeonOf(const std::array<int, 3>& counts) {
        List<std::string> ids;
        for (int alignment = 1; alignment <= 3; ++alignment) {
            const auto row = Game().Content().Table<Model::CharactersList>().Find(
                [&](const auto& character) { return character->ClassId == alignment; });
            // One row is repeated, so a wave holds several enemies with the same id. For {2, 0, 5}
            // the list is two of alignment 1, then five of alignment 3.
            for (int i = 0; i < counts[alignment - 1]; ++i) ids.Add(row->Id);
        }
        Model::DailyDungeonMission dungeon;
        const auto waveOf = [](List<std::string> enemies) {
            const List<int32_t> ones = enemies.Select([](const auto&) { return 1; });
            return Model::DailyDungeonWave{std::move(enemies), ones, ones};
        };
        // The last id becomes the boss, so at least one count must be above zero.
        const std::string boss = ids.back();
        ids.RemoveAt(ids.Count() - 1);
        dungeon.Waves.Add(waveOf(ids));
        dungeon.Waves.Add(waveOf({boss}));
        return dungeon;
    }

    /// The alignment that each segment of the bar shows, or 0 where it is hidden.
    List<int> Bar() const {
        List<int> shown;
        for (int slot = 0; slot < 3; ++slot) {
            const auto segment =
                Info->Owner().FindDescendant(Format("Segment{0}", slot + 1))->GetComponent<Engine::Image>();
            int alignment = 0;
            // A hidden segment skips the loop and stays 0. The alignments need distinct colours,
            // as a later match would replace an earlier one.
            for (int candidate = 1; candidate <= 3 && segment->Owner().IsActiveSelf(); ++candidate) {
                if (segment->GetColor() == ColorHolder::Instance()->GetAlignmentColor(candidate)) alignment = candidate;
            }
            shown.Add(alignment);
        }
        return shown;
    }

    float Width(int slot) const {
        return Info->Owner().FindDescendant(Format("Segment{0}", slot + 1))->GetComponent<Engine::Widget>()->Grow();
    }

    Handle<SoloMissionEnemyInfo> Info;
};

TEST_F(EnemyInfoTest, TheBarPutsTheCommonestAlignmentFirstAndTwoAlignmentsAtItsEnds) {
    // For {2, 0, 5} alignment 3 leads, the middle is hidden and alignment 1 takes the far end. In
    // {3, 3, 0} the tie keeps the lower alignment first.
    const struct {
        std::array<int, 3> Counts;
        List<int> Bar;
    } cases[] = {
        {{0, 4, 0}, {2, 0, 0}}, {{2, 0, 5}, {3, 0, 1}}, {{3, 3, 0}, {1, 0, 2}},
        {{5, 1, 3}, {1, 2, 3}}, {{1, 2, 3}, {3, 2, 1}},
    };
    for (const auto& [counts, bar] : cases) {
        SCOPED_TRACE(Format("{0}, {1}, {2}", counts[0], counts[1], counts[2]));
        Info->Init(DungeonOf(counts));
        EXPECT_EQ(Bar(), bar);
        for (int slot = 0; slot < 3; ++slot) {
            // The width counts the boss too: {2, 0, 5} expects 5 for alignment 3, although one of
            // those five stands alone in the second wave.
            if (bar[slot] > 0) EXPECT_EQ(Width(slot), float(counts[bar[slot] - 1]));
        }
        EXPECT_EQ(Info->Owner().FindDescendant("Waves")->GetComponent<Engine::Label>()->Text(),
                  Texts().GetText("LOC_UI_MISSIONINFO_ENEMY_INFO", 2));
    }
    // The waves, the power and the boss are all that it says: it has no heading of its own.
    const auto& boss = *Info->Owner().FindDescendant("Boss");
    for (const auto& label : Info->Owner().GetComponentsInChildren<Engine::Label>(Engine::Inactive::Include)) {
        // Climbs until it meets the boss or runs out of parents; null means that the label lies
        // outside the boss.
        auto* above = &label->Owner();
        while (above && above != &boss) above = above->Parent();
        if (!above) EXPECT_THAT(label->Owner().Name(), testing::AnyOf(std::string("Waves"), std::string("EnemyPower")));
    }
}

}  // namespace
}  // namespace Testing
