/*
 * Shows what the selected character needs to evolve, and evolves it. Refresh rebuilds the tiles of
 * owned and of required materials, then the level texts and the state of the button. CanEvolve
 * asks the command itself, so the tab keeps no second copy of its conditions. A successful press
 * raises CharacterImproved, on which the roster popup updates the card and shows the character
 * again.
 */
#include "game/collection/roster/tabs/RosterEvolutionTab.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/content/ProgressionTables.h"

namespace Velmora {

using Model::EvolveCharacterCommand;

namespace {
/// Skills have no levels of their own, so every character has reached this one.
constexpr int32_t c_skillLevel = 5;
}  // namespace

DESCRIBE(RosterEvolutionTab) {
    type.Base<RosterTab>()
        .REQUIRED_FIELDS(_evolutionSlotTemplate, _evolutionSlotsContainer, _evolutionRequirementContainer)
        .REQUIRED_FIELDS(_evolutionLevel, _evolutionSkillLevel, _evolveButton)
        .HANDLERS(OnClickEvolve);
}

void RosterEvolutionTab::Refresh() {
    // The tiles of both containers are in this one list, so both are emptied before either is
    // filled.
    DestroyAll(_tiles);
    for (const auto& material : Game().VelmoraModel->EvolutionMaterialsDynamic->Materials) {
        // A material can be listed with none left, and then gets no tile.
        if (material->Amount <= 0) continue;
        AddTile(*_evolutionSlotsContainer).InitEvolution(material->Id, material->Amount, material->Rarity);
    }

    for (const Requirement& requirement : Requirements()) {
        AddTile(*_evolutionRequirementContainer).InitEvolution(requirement.Id, requirement.Amount, requirement.Rarity);
    }
    ShowProgress();
    _evolveButton->SetInteractable(CanEvolve());
}

void RosterEvolutionTab::ShowProgress() {
    const Model::CharacterProgressionModel& progression = *_character->Progression;
    _evolutionLevel->SetText(Texts().GetText("LOC_UI_EVOLUTION_LEVEL_REQUIREMENT{current}{required}", progression.Level,
                                             progression.GetMaxLevel(Game().Content())));
    // The same constant stands for the current and the required level, so this line reads 5 of 5
    // for every character.
    _evolutionSkillLevel->SetText(
        Texts().GetText("LOC_UI_EVOLUTION_SKILL_LEVEL_REQUIREMENT{current}{required}", c_skillLevel, c_skillLevel));
}

// The tile is also kept in `_tiles`, so the reference is good only until the next Refresh destroys
// it.
RosterEvolutionTab::Tile& RosterEvolutionTab::AddTile(Engine::SceneObject& parent) {
    _tiles.Add(Engine::Instantiate(_evolutionSlotTemplate, &parent));
    return *_tiles.back();
}

List<RosterEvolutionTab::Requirement> RosterEvolutionTab::Requirements() const {
    // This returns before the table is searched, so the top rarity needs no row of amounts.
    if (_character->Progression->IsAtMaxRarity()) return {};
    const int32_t alignment = _character->GetAlignment(Game().Content()), rarity = _character->Progression->Rarity;
    const Model::EvolutionAmounts& amounts = *Game().Content().Table<Model::EvolutionAmountsList>().Get(
        [&](const auto& row) { return row->AlignmentId == alignment && row->CharacterRarity == rarity; },
        "alignment {0}, rarity {1}", alignment, rarity);

    List<Requirement> requirements;
    for (int slot = 0; slot < EvolveCharacterCommand::MaterialColumns; ++slot) {
        const std::string id = EvolveCharacterCommand::GetEvolveItemId(amounts, slot);
        // An empty column is skipped and does not end the search: with only slots 0 and 2 filled,
        // there are two requirements.
        if (id.empty()) continue;
        const int32_t amount = EvolveCharacterCommand::GetEvolveItemAmount(amounts, slot);
        const int32_t grade = EvolveCharacterCommand::GetEvolveItemRarity(amounts, slot);
        requirements.Add({.Id = id, .Amount = amount, .Rarity = grade});
    }
    return requirements;
}

// An empty result of Check means that nothing stands against the command, hence the negation.
bool RosterEvolutionTab::CanEvolve() const {
    return !Game().Check<EvolveCharacterCommand>(_character, Game().VelmoraModel->EvolutionMaterialsDynamic);
}

void RosterEvolutionTab::OnClickEvolve() {
    // The button was set at the last Refresh, and the materials may have changed since, so the
    // press checks again.
    if (!CanEvolve()) return;
    Game().Execute<EvolveCharacterCommand>(_character, Game().VelmoraModel->EvolutionMaterialsDynamic);
    // No Refresh is called here. The roster popup listens to this event and passes the character
    // to the open view once more.
    CharacterImproved.Raise();
}

}  // namespace Velmora
