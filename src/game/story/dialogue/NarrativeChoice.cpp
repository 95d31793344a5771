/*
 * Sends the choice of a button to the model as a command, then has the dialogue it stands in go on
 * with the page that belongs to that choice.
 */
#include "game/story/dialogue/NarrativeChoice.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/ux/Localization.h"
#include "model/combat/CombatModel.h"
#include "model/content/NarrativeTables.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"

namespace Velmora {

DESCRIBE(NarrativeChoice) {
    type.Base<Component>().REQUIRED_FIELDS(_choiceText).HANDLERS(OnClick);
}

void NarrativeChoice::Init(Shared<Model::Narrative> narrative) {
    _narrative = std::move(narrative);
    _choiceText->SetText(Texts().GetText(_narrative->NarrativeLoc));
}

void NarrativeChoice::OnClick() {
    StartRoutine(Choose());
}

Engine::Routine NarrativeChoice::Choose() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The command works on the case container, which may still be loading when the button is
    // pressed.
    co_await Game().WhenLoaded(root.CaseContainerDynamic);
    Game().Execute<Model::SelectCaseRouteCommand>(root.CaseContainerDynamic, root.Combat, _narrative->Choice);
    // Must come last: turning the page destroys the children of the choice root, this button among
    // them, and this routine runs on the button.
    GetComponentInParent<DialoguePopup>()->TurnToPage(_narrative->TurnToPage);
}

}  // namespace Velmora
