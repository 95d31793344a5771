/*
 * Asks whether to scrap one character and carries out the answer. Init keeps the character and the
 * roster popup, so it has to run before the OK button is pressed. OK executes the command, has the
 * roster rebuild itself and closes; Cancel changes nothing in the model.
 */
#include "game/collection/roster/ScrapConfirmationPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/roster/CharacterRosterPopup.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "model/character/CharacterCommands.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterProgressionModel.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

DESCRIBE(ScrapConfirmationPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_title, _characterInfo).HANDLERS(OnButtonOkClick, OnButtonCancelClick);
}

// The character and its progression are read at once, so neither may be null. The roster is first
// used on OK.
void ScrapConfirmationPopup::Init(Shared<Model::CharacterModel> character, Handle<CharacterRosterPopup> roster) {
    _character = std::move(character);
    _roster = roster;

    const std::string name = Texts().GetCharacterName(_character->Id);
    _title->SetText(Texts().GetText("LOC_UI_SCRAP_CONFIRMATION_TITLE{character}", name));
    // Not translated, as the other figures of a character's page.
    const Model::CharacterProgressionModel& progression = *_character->Progression;
    _characterInfo->SetText(
        Format("Character\nRarity: {0}\nLevel: {1}\nName :{2}\n", progression.Rarity, progression.Level, name));
}

void ScrapConfirmationPopup::OnButtonOkClick() {
    UXHelpers::PlaySound("Street/UI/UI_ScrapDuplicate");
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    Game().Execute<Model::ScrapCharacterCommand>(root.CharacterInventoryDynamic, root.Cashier, _character);
    // The command has to come first, as the roster makes its cards from the inventory as it is
    // now. The rebuild selects the first character, so the scrapped one does not stay selected
    // there. OpenTab then returns to the main tab, or does nothing if that is open.
    _roster->UpdateRosterVisualisation();
    _roster->OpenTab(int(CharacterRosterPopup::Tab::MainStats));
    Close();
}

void ScrapConfirmationPopup::OnButtonCancelClick() {
    UXHelpers::PlaySound("Street/UI/UI_KeepDuplicate");
    Close();
}

}  // namespace Velmora
