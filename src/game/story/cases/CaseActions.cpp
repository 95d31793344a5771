// What the buttons of the case files do.
#include "engine/routines/Routine.h"
#include "game/location/street/LocationController.h"
#include "game/map/MapPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/GameManager.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/Prompts.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {

using namespace Engine;

namespace {

/// Shows somebody who has intel to be won: in this street if possible, else on the map.
Routine LookForIntel() {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The lines below read through both models, so nothing else runs until they have loaded.
    co_await Game().WhenLoaded(root.SoloClueModelDynamic, root.LocationModelDynamic);

    const std::string here = root.LocationModelDynamic->CurrentLocationId;
    // This comes before MissionSets is read, so the search below sees the sets as the command
    // leaves them.
    Game().Execute<Model::CheckSoloCluesCommand>(Game().VelmoraModel, root.SoloClueModelDynamic, root.Cashier,
                                                 root.Player, root.CaseContainerDynamic, here);
    const auto isHere = [&](const auto& missions) { return missions->MapLocationId == here; };
    // The order of the tests matters: the street is asked to move its focus only if a mission set
    // belongs to this location. If there is no street, or it finds nobody to focus on, the map
    // takes over.
    const auto street = LocationController::Instance();
    if (street && root.SoloClueModelDynamic->MissionSets.Any(isHere) &&
        street->FocusOnClosestCharacterWithSoloMission()) {
        co_return;
    }
    // The map brings the HUD back, over itself.
    Popups().Close<StreetHUD>();
    OpenOnTop<MapPopup>([](MapPopup& map) { map.FocusOnSoloMission(); });
}

}  // namespace

// Reads the same LacksIntel that chose the button's text, so the press does what the label says.
void CaseProgressionPopup::OnActionButtonClicked() {
    if (_caseToShow->CaseClosed) return;
    if (const auto map = Popups().GetFromCache<MapPopup>(); Popups().IsOpen(map.Get())) map->OnCloseButtonClicked();
    if (LacksIntel()) {
        Close();
        // The search is started on the game and not on this popup, which has just been closed.
        Game().StartRoutine(LookForIntel());
    } else {
        StartRoutine(EngageTarget());
    }
}

// Nothing is awaited after Close, so the team selection opens in the same step in which this popup
// goes.
Routine CaseProgressionPopup::EngageTarget() {
    co_await EndOfFrame();
    Close();
    OpenOnTop<TeamSelectionPopup3D>();
}

void CaseProgressionPopup::OnSwitchCaseClicked() {
    // A started case is chosen as it stands.
    const auto switchCase = [this] {
        Game().Execute<Model::SelectCaseCommand>(_caseToShow->CaseId, _caseContainerModel,
                                                 Game().VelmoraModel->Cashier);
        // Reads the current case anew from the container, so the popup turns to the case that the
        // command has just chosen.
        ShowAgain();
    };
    Prompts::Confirm("LOC_UI_SWITCH_CASE_CONFIRMATION", Bind(this, switchCase));
}

// Asks first only if another investigation would be left open. With case 2 closed and shown while
// case 3 is current and open, the player must confirm; if the current case is closed too, or there
// is none, the replay starts at once.
void CaseProgressionPopup::OnPlayNextDifficultyButtonClicked() {
    const auto replay = [this] {
        SelectCase(_caseToShow->CaseId);
        ShowAgain();
    };
    if (const auto current = _caseContainerModel->GetCurrentCase(); current && !current->CaseClosed) {
        return Prompts::Confirm("LOC_UI_REPLAY_HARDER_CONFIRMATION", Bind(this, replay));
    }
    replay();
}

void CaseProgressionPopup::ShowAgain() {
    ShowCurrentCase();
    Game().NotifyUIReady(this);
}

/// A closed case begins again, one difficulty higher.
void CaseProgressionPopup::SelectCase(int32_t caseId) const {
    // The available cases are worked out anew before the choice is made.
    Game().Execute<Model::CheckAvailableCasesCommand>(_caseContainerModel);
    Game().Execute<Model::SelectCaseCommand>(caseId, _caseContainerModel, Game().VelmoraModel->Cashier);
}

}  // namespace Velmora
