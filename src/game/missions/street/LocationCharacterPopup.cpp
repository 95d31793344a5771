/*
 * Presents a character met in the street, with the ally behind it and, where there is one, the
 * battle it offers. The three `Init` forms cover a solo mission, a tutorial battle and no battle
 * at all; they differ in which of `_soloClueMission` and `_ftueID` they set, and all end in
 * `Present`. A solo mission takes precedence over a tutorial id wherever both are looked at.
 * Continuing closes this popup and hands the same choice on to team selection.
 */
#include "game/missions/street/LocationCharacterPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/probes/CharacterNodeAnalytics.h"
#include "game/location/street/CharacterNode.h"
#include "game/location/street/LocationController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/SoloMissionEnemyInfo.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/rewards/RewardItem.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora {

using namespace MissionScreens;

DESCRIBE(LocationCharacterPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_soloCluePanel, _description, _enemies, _streakIcon, _ally, _characterNodeAnalytics)
        .FIELDS(_soloRewardItems)
        .HANDLERS(OnButtonContinueClick, OnClickNextAlly, OnClickPrevAlly, OnclickAlignmentInfo);
}

void LocationCharacterPopup::Init(Shared<Model::SoloClueMission> mission, Shared<AllyPanel::Profile> profile,
                                  bool hasActiveIncompleteStreak) {
    // `_ftueID` may still hold the id of an earlier tutorial battle. That has no effect, because
    // the mission is tested first both when drawing and when continuing.
    _soloClueMission = std::move(mission);
    Present(std::move(profile), hasActiveIncompleteStreak);
}

void LocationCharacterPopup::Init(std::string tutorialBattleId, Shared<AllyPanel::Profile> profile) {
    // An earlier mission must go, or it would win over the tutorial battle being set here.
    _soloClueMission = {};
    _ftueID = std::move(tutorialBattleId);
    Present(std::move(profile), false);
}

void LocationCharacterPopup::Init(Shared<AllyPanel::Profile> profile, bool hasActiveIncompleteStreak) {
    // With both cleared, `OffersBattle` is false: the battle panel is hidden and continuing does
    // nothing.
    _soloClueMission = {};
    _ftueID.clear();
    Present(std::move(profile), hasActiveIncompleteStreak);
}

// The profile must not be null. It is stored together with the streak before the drawing starts,
// because `UpdateVisualisation` reads both from the members.
void LocationCharacterPopup::Present(Shared<AllyPanel::Profile> profile, bool hasStreak) {
    _playerProfile = std::move(profile);
    _hasActiveIncompleteStreak = hasStreak;
    UpdateVisualisation();
    _characterNodeAnalytics->SendCharacterNodeAnalytics(_playerProfile->PlayerName);
}

bool LocationCharacterPopup::OffersBattle() const {
    return _soloClueMission || !_ftueID.empty();
}

// Runs at each `Init` and again when the language changes, so it draws everything from the stored
// members and takes no arguments.
void LocationCharacterPopup::UpdateVisualisation() {
    _soloCluePanel->SetActive(OffersBattle());
    if (_soloClueMission) {
        _description->SetText(Texts().GetSoloClueMissionDescription(_soloClueMission->Id));
        _enemies->Init(*_soloClueMission);
        ShowRewards(_soloRewardItems, _soloClueMission->Rewards);
    } else if (!_ftueID.empty()) {
        // The description and the enemies are looked up by the id, whereas the rewards are those
        // of the next tutorial battle.
        const auto& battles = *Root().FTUEBattlesModelDynamic;
        _description->SetText(Texts().GetFTUEMissionDescription(_ftueID));
        _enemies->Init(battles.GetFTUEBattleDetailsForId(_ftueID));
        ShowRewards(_soloRewardItems, ItemsOf(battles.GetRewardEntriesForNextFTUEBattle()));
    }
    _ally->Show(_playerProfile);
    ShowStreak();
}

void LocationCharacterPopup::ShowStreak() {
    const bool isShown = _hasActiveIncompleteStreak && FTUEManager::Instance()->IsFTUEComplete();
    _streakIcon->SetActive(isShown);
    // The streak is spent once its icon has been shown. While the tutorial is unfinished the flag
    // is kept, so a later call can still show the icon.
    if (isShown) _hasActiveIncompleteStreak = false;
}

void LocationCharacterPopup::OnOpen() {
    VelmoraPopupBase::OnOpen();
    // The street's HUD makes way while this popup is open; `OnButtonCloseClickEvent` brings it
    // back.
    Popups().Close<StreetHUD>();
}

void LocationCharacterPopup::OnLanguageChanged() {
    // A popup that is not open is left alone; it may not have a profile yet, and the ally panel
    // needs one.
    if (State == PopupState::Open) UpdateVisualisation();
}

void LocationCharacterPopup::OnButtonCloseClick() {
    // The tutorial can forbid closing, in which case the click is ignored.
    if (FTUEManager::Instance()->GetIsClickAllowed("LocationCharacterPopup", "Close"))
        VelmoraPopupBase::OnButtonCloseClick();
}

void LocationCharacterPopup::OnButtonCloseClickEvent() {
    Close();
    OpenStreetHud();
}

void LocationCharacterPopup::OnButtonContinueClick() {
    // The work is done in a routine because it has to wait for the end of the frame.
    StartRoutine(Continue());
}

Engine::Routine LocationCharacterPopup::Continue() {
    // Whoever else listens to the button, such as the tutorial, comes first.
    co_await Engine::EndOfFrame();
    // Checked after the wait and not before it, as a listener may have closed the popup or changed
    // what it shows in the meantime.
    if (State != PopupState::Open || !OffersBattle()) co_return;
    Close();
    // The mission and the id are copied into the callback, so a later `Init` of this popup can't
    // change which battle the team is chosen for.
    OpenOnTop<TeamSelectionPopup3D>([mission = _soloClueMission, id = _ftueID](TeamSelectionPopup3D& popup) {
        // An empty mission pointer means a tutorial battle, and `OffersBattle` has ensured that
        // its id is then not empty.
        mission ? popup.Init(mission) : popup.Init(id);
    });
}

void LocationCharacterPopup::OnclickAlignmentInfo() {
    OpenOnTop<NotificationPopup>([](NotificationPopup& popup) {
        popup.Init(Texts().GetText("LOC_UI_NOT_IMPLEMENTED_TITLE"), Texts().GetText("LOC_UI_NOT_IMPLEMENTED_BODY"),
                   Texts().GetText("LOC_UI_BUTTON_CONTINUE"));
    });
}

void LocationCharacterPopup::TurnToAlly(int32_t direction) {
    const auto next = LocationController::Instance()->FocusOnNextCharacterWithSoloMission(direction);
    // When no other character is found, the present ally stays on show.
    if (!next) return;
    _playerProfile = next->PlayerProfile.PlayerDiscovery;
    _ally->Show(_playerProfile);
}

}  // namespace Velmora
