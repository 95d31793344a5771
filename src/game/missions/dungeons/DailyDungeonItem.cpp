/*
 * Fills two kinds of dungeon widget: the card of a single mission and the cell of a weekday. Both
 * hand their comma-separated material ids to ShowMaterials, which turns them into icons. A card's
 * Init stores the mission first, because the state and the rarity stars are read from it. The list
 * popup later asks CanBeStarted when a card is picked, and sets the highlight.
 */
#include "game/missions/dungeons/DailyDungeonItem.h"

#include <algorithm>

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/missions/MissionScreens.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/content/MissionTables.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;

constexpr std::array c_dayTexts{"LOC_UI_SHORTHAND_SUNDAY",    "LOC_UI_SHORTHAND_MONDAY",   "LOC_UI_SHORTHAND_TUESDAY",
                                "LOC_UI_SHORTHAND_WEDNESDAY", "LOC_UI_SHORTHAND_THURSDAY", "LOC_UI_SHORTHAND_FRIDAY",
                                "LOC_UI_SHORTHAND_SATURDAY"};

/// Materials of one alignment share an icon, which is shown once.
void ShowMaterials(const List<Handle<Engine::Image>>& icons, const std::string& materials) {
    // Alignments stay in the order in which they first occur, and ids without a row are passed
    // over. Ids with alignments 2, 2, 3 light the first two icons, with 2 and 3, and hide the
    // rest. Alignments beyond the number of icons are not shown.
    List<int32_t> alignments;
    for (const std::string& id : Strings::Split(materials, ',')) {
        const auto row = Game().Content().Table<Model::EvolutionMaterialsList>().Find(id);
        if (row && !alignments.Contains(row->AlignmentId)) alignments.Add(row->AlignmentId);
    }
    for (int i = 0; i < icons.Count(); ++i) {
        icons[i]->Owner().SetActive(alignments.HasIndex(i));
        if (alignments.HasIndex(i)) GenericIconHolder::AsyncSetEvolutionIcon(icons[i], alignments[i]);
    }
}

}  // namespace

DESCRIBE(DailyDungeonItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_dungeonName, _difficulty, _waves, _energyCost, _unavailableText, _minRarityStars)
        .REQUIRED_FIELDS(_maxRarityStars, _availableContainer, _completedContainer, _lockedContainer,
                         _selectedIndicator)
        .FIELDS(_materials, _outOfEnergyTextHighlight)
        .HANDLERS(OnClick);
}

void DailyDungeonItem::Init(Shared<Model::DailyDungeonMission> mission, const std::string& materials,
                            Action<> onClick) {
    _mission = std::move(mission);
    _onClick = std::move(onClick);
    const Model::DailyDungeons& row = *_mission->Data;
    _dungeonName->SetText(Texts().GetDailyDungeonName(row.DungeonId, row.Difficulty));
    _difficulty->SetText(Texts().GetDailyDungeonDifficulty(row.Difficulty));
    _waves->SetText(Texts().GetText("LOC_UI_MISSION_WAVES{amount}", _mission->Waves.Count()));
    ShowMaterials(_materials, materials);
    ShowState();
    ShowRarityRange();
}

// Reads the player's level at each call, so the answer can change after the card was drawn; the
// containers follow only when ShowState runs again.
bool DailyDungeonItem::CanBeStarted() const {
    return !_mission->IsCompleted && Root().Player->Level >= _mission->Data->PlayerLevelRequirement;
}

void DailyDungeonItem::ShowState() {
    const Model::DailyDungeons& row = *_mission->Data;
    // One of the three containers shows at a time, and completion goes before the level. With a
    // requirement of 10, level 9 sees the card locked and level 10 sees it available, but a
    // completed one shows as completed at either level.
    _availableContainer->SetActive(CanBeStarted());
    _completedContainer->SetActive(_mission->IsCompleted);
    _lockedContainer->SetActive(!_mission->IsCompleted && !CanBeStarted());
    _unavailableText->SetText(Texts().GetText("LOC_UI_LEVEL_REQUIRED{level}", row.PlayerLevelRequirement));
    _energyCost->SetText(ToText(row.Cost));
    // A balance equal to the cost is enough. The highlight is not taken back here; the popup makes
    // new cards whenever it fills its list.
    if (Root().Cashier->GetCurrencyAmount(Model::CurrencyType::Gas, Now()) < row.Cost) {
        _energyCost->SetColor(_outOfEnergyTextHighlight);
    }
}

void DailyDungeonItem::ShowRarityRange() {
    // The stars are the rarities that the reward's draw can force: a weight's position is its override, and 0 forces
    // none. A card that may leave the rarity to the box shows no lower star, as one without any weight does, which
    // keeps one upper star.
    const List<int32_t>& weights = _mission->RewardRarityOverrides;
    // Weights (0, 0, 30, 70) give 2 and 3. Without weights lowest stays -1, shown as 0, and
    // highest stays 1; a weight at position 0 alone also gives 0 and 1.
    int32_t lowest = -1;
    int32_t highest = 1;
    for (int32_t position = 0; position < weights.Count(); ++position) {
        if (weights[position] == 0) continue;
        if (lowest < 0) lowest = position;
        highest = std::max(highest, position);
    }
    _minRarityStars->SetRarity(std::max(lowest, 0));
    _maxRarityStars->SetRarity(highest);
}

DESCRIBE(WeeklyCycleItem) {
    type.Base<Component>().REQUIRED_FIELDS(_dayText).FIELDS(_materials);
}

void WeeklyCycleItem::Init(int32_t day, Engine::Color labelColor, Engine::Color iconColor,
                           const std::string& materials) {
    // at() throws for a day outside 0 to 6.
    _dayText->SetText(Texts().GetText(c_dayTexts.at(day)));
    _dayText->SetColor(labelColor);
    ShowMaterials(_materials, materials);
    for (const auto& icon : _materials) icon->SetColor(iconColor);
}

}  // namespace Velmora
