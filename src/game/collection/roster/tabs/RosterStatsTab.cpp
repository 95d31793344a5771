/*
 * Shows the selected character's stats, identity, level, power and rarity, and offers to scrap it.
 * Refresh first has the model recompute its stats, then fills the identity texts and lets each
 * StatRow print its stat beside the bonus from the memories. OnUpdate keeps the scroll arrows in
 * step with the scroll position. CanScrap decides both whether the scrap button is enabled and
 * whether a click on it opens the confirmation.
 */
#include "game/collection/roster/tabs/RosterStatsTab.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/collection/roster/ScrapConfirmationPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/widgets/RarityHelper.h"
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/character/stats/CharacterStats.h"
#include "model/content/CharacterTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

using Model::StatField;

float GetMemoryModifiersForStat(const Model::StatList& stats, Model::StatName stat, float originalValue) {
    float total = 0;
    for (const Model::StatListEntry& entry : stats.Entries) {
        if (entry.Name != stat || entry.Field == StatField::MinValue || entry.Field == StatField::MaxValue) continue;
        // A multiplier counts as a share of the base and any other entry as a plain amount: on a
        // base of 200, a multiplier of 0.1 and an amount of 5 give 20 + 5 = 25. Multipliers do not
        // compound with each other.
        total += entry.Value.ToFloat() * (entry.Field == StatField::Multiplier ? originalValue : 1);
    }
    return total;
}

DESCRIBE(StatRow) {
    type.Base<Component>().REQUIRED_FIELDS(_value, _bonus).FIELDS(_stat, _isChance);
}

void StatRow::Show(const Model::CharacterModel& character, const Model::StatList& memoryStats) {
    const Model::StatValue& stat = (*character.StatsModel->Stats)[_stat];
    const float value = stat.FinalValue().ToFloat();
    // The base for multipliers is the stat's Value, not the FinalValue that is shown next to the
    // bonus.
    const float bonus = GetMemoryModifiersForStat(memoryStats, _stat, stat.Value.ToFloat());
    const auto precisely = [&](float number) {
        // A chance of 0.125 reads as 12.5%.
        return _isChance ? ToText(number * 100, "0.0") + "%" : ToText(number, "0.0");
    };
    // Ordinary stats are shown whole here, while their bonus keeps one decimal.
    _value->SetText(_isChance ? precisely(value) : ToText(value, "0"));
    // The sign is written by hand, so the number goes in without its own: a chance bonus of -0.05
    // becomes -5.0%. No bonus leaves the label blank.
    _bonus->SetText(bonus == 0 ? "" : (bonus > 0 ? "+" : "-") + precisely(std::abs(bonus)));
}

DESCRIBE(RosterStatsTab) {
    type.Base<RosterTab>()
        .REQUIRED_FIELDS(_alignmentText, _alignmentIcons, _rarityStars, _classText, _powerLevelText, _level, _stats)
        .REQUIRED_FIELDS(_characterDescriptionText, _characterBioText, _scrapButton)
        .REQUIRED_FIELDS(_statsScroll, _statsUpArrow, _statsDownArrow)
        .HANDLERS(OnClickScrap);
}

void RosterStatsTab::Refresh() {
    // This has to come first, because ShowIdentity and the stat rows read the StatsModel of the
    // character.
    _character->UpdateStats(Game().Content());
    ShowIdentity();
    const Model::StatList memoryStats = _character->MemoryContainer->GetMemoryStats(Game().Content());
    for (const auto& row : _stats) row->Show(*_character, memoryStats);
    _level->Show(*_character);
    _powerLevelText->SetText(ToText(_character->GetPowerRating(Game().Content()).ToFloat(), "0"));
    _scrapButton->SetInteractable(CanScrap());
    _rarityStars->SetRarity(_character->Progression->Rarity);
}

void RosterStatsTab::ShowIdentity() {
    const Model::CharacterStats& stats = *_character->StatsModel->Stats;
    // Mind the names: CharacterClass supplies the alignment, and CharacterType supplies the number
    // of the class.
    const int32_t alignment = stats.CharacterClass.FinalValue().ToInt32();
    const int32_t classNumber = stats.CharacterType.FinalValue().ToInt32();
    _alignmentText->SetText(Texts().GetCharacterAlignment(alignment));
    // Alignments count from 1, so alignment 2 lights the icon at index 1. A number without an icon
    // leaves them all off.
    for (int i = 0; i < _alignmentIcons.Count(); ++i) _alignmentIcons[i]->SetActive(alignment == i + 1);
    // Class numbers also count from 1 and are used as a position in the table: class 3 is the row
    // at index 2. The order of the rows therefore matters.
    _classText->SetText(
        Texts().GetCharacterClass(Game().Content().Table<Model::CharacterClassList>()[classNumber - 1]->Id));
    _characterDescriptionText->SetText(Texts().GetCharacterDescription(_character->Id));
    _characterBioText->SetText(Texts().GetCharacterBio(_character->Id));
}

void RosterStatsTab::OnUpdate() {
    // 1 at the top.
    const float position = _statsScroll->VerticalPosition();
    // Between the two ends, at 0.4 for instance, both arrows are shown.
    UXHelpers::SceneObjectSetActive(_statsUpArrow, position < 1);
    UXHelpers::SceneObjectSetActive(_statsDownArrow, position > 0);
}

bool RosterStatsTab::CanScrap() const {
    // The mission that a reserved character is away on could not be collected without it.
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // Check returns a refusal if the command would be turned down, so an empty result means that
    // scrapping is possible.
    return !_character->IsReserved &&
           !Game().Check<Model::ScrapCharacterCommand>(root.CharacterInventoryDynamic, root.Cashier, _character);
}

void RosterStatsTab::OnClickScrap() {
    // The button was set at the last Refresh, and the character or the wallet may have changed
    // since.
    if (!CanScrap()) return;
    // The lambda holds its own reference to the character, so it does not depend on what the tab
    // shows by the time the popup is set up.
    OpenOnTop<ScrapConfirmationPopup>(
        [character = _character, roster = Owner().GetComponentInParent<CharacterRosterPopup>()](
            ScrapConfirmationPopup& popup) { popup.Init(character, roster); });
}

}  // namespace Velmora
