/*
 * Fills a panel that sums up a battle's enemies, whichever kind of mission the battle comes from.
 * The Init overloads differ only in how they turn their source into waves. Show then makes one
 * pass over the waves to add up power and count alignments, and SetupEnemyBar shares the bar out
 * by those counts. Nothing is kept between calls but what the widgets show.
 */
#include "game/missions/SoloMissionEnemyInfo.h"

#include "core/types/Describe.h"
#include "engine/ui/Widget.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/missions/AlignmentIcon.h"
#include "game/shell/GameManager.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "model/content/CharacterTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueMission.h"

namespace Velmora {
namespace {

/// The second place is only contested against the first alignment's count, so (5, 1, 3) stays in that order.
std::array<int, 3> MostFrequentFirst(const SoloMissionEnemyInfo::AlignmentCounts& counts) {
    std::array order{0, 1, 2};
    // These are the counts of the first two places. While index 0 leads, both are its count;
    // second falls behind best only once another index takes the lead. (1, 4, 2): index 1 leads
    // with 4 and second stays 1, then index 2 beats that with 2, for the order 1, 2, 0.
    int32_t best = counts[0];
    int32_t second = counts[0];
    for (const int k : {1, 2}) {
        if (counts[k] > best) {
            order = {k, order[0], k == 1 ? 2 : order[1]};
            best = counts[k];
        } else if (counts[k] > second) {
            order = {order[0], k, order[1]};
            second = counts[k];
        }
    }
    return order;
}

}  // namespace

DESCRIBE(SoloMissionEnemyInfo) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_enemyDetailsText, _enemyTeamPowerText, _enemyRosterItem)
        .FIELDS(_enemyWaveImages, _enemyWaveIcons);
}

void SoloMissionEnemyInfo::Init(const Model::SoloClueMission& mission) {
    List<Wave> waves;
    // Opponents sets the number of waves, so rarities and levels need an entry for each of them.
    for (int32_t wave = 0; wave < mission.Opponents.Count(); ++wave)
        waves.Add({mission.Opponents.At(wave), mission.OpponentRarities.At(wave), mission.OpponentLevels.At(wave)});
    Show(waves);
}

void SoloMissionEnemyInfo::Init(const Model::DailyDungeonMission& mission) {
    Show(mission.Waves.Select([](const auto& wave) { return Wave{wave.Enemy, wave.Rarity, wave.Level}; }));
}

void SoloMissionEnemyInfo::Init(const List<Shared<Model::StoryBattles>>& rows, int32_t difficulty) {
    using Case = Model::CaseProgressionModel;
    Show(rows.Select([&](const auto& row) {
        return Wave{row->GetEnemyId(), Case::GetEnemyRarity(*row, difficulty), Case::GetEnemyLevel(*row, difficulty)};
    }));
}

void SoloMissionEnemyInfo::Init(const List<Shared<Model::FTUEBattles>>& rows) {
    Show(rows.Select(
        [](const auto& row) { return Wave{row->GetEnemyID(), row->GetEnemyRarity(), row->GetEnemyLevel()}; }));
}

// Needs at least one wave, with an enemy in the last one, since the boss is read from the back of
// both lists.
void SoloMissionEnemyInfo::Show(const List<Wave>& waves) {
    const auto alignmentOf = [](const std::string& id) {
        return Game().Content().Table<Model::CharactersList>().Get(id)->ClassId;
    };
    // Summed as fixed point and made a whole number only for the label, so that fractions are not
    // dropped enemy by enemy.
    Lumo::Sdk::FixedPoint power;
    AlignmentCounts counts{};
    for (const Wave& wave : waves) {
        for (int i = 0; i < wave.Ids.Count(); ++i) {
            power += CharacterHelpers::GetCharacterPowerRating(wave.Ids[i], wave.Rarities[i], wave.Levels[i]);
            // ClassId 1 to 3 becomes index 0 to 2; at() throws for any other.
            ++counts.at(alignmentOf(wave.Ids[i]) - 1);
        }
    }

    const std::string& boss = waves.back().Ids.back();
    _enemyRosterItem->InitAsEnemy(boss, alignmentOf(boss));
    SetupEnemyBar(counts);
    _enemyDetailsText->SetText(Texts().GetText("LOC_UI_MISSIONINFO_ENEMY_INFO", waves.Count()));
    _enemyTeamPowerText->SetText(ToText(power.ToInt32()));
}

void SoloMissionEnemyInfo::SetupEnemyBar(const AlignmentCounts& counts) {
    // Counts (2, 1, 0) end up in the order 0, 2, 1: the middle segment is hidden and the outer two
    // grow by 2 and 1.
    std::array order = MostFrequentFirst(counts);
    // Two alignments take the ends of the bar, and leave the middle out.
    if (counts[order[1]] > 0 && counts[order[2]] == 0) std::swap(order[1], order[2]);
    for (int place = 0; place < 3; ++place) {
        const int32_t alignment = order[place] + 1;
        const int32_t count = counts[order[place]];
        Engine::Image& segment = *_enemyWaveImages[place];
        segment.Owner().SetActive(count > 0);
        segment.GetWidget().SetGrow(float(count));
        segment.SetColor(ColorHolder::Instance()->GetAlignmentColor(alignment));
        _enemyWaveIcons[place]->SetSprite(AlignmentIcon(alignment));
    }
}

}  // namespace Velmora
