/*
 * Runs the HUD over the street and the map. Opening it chooses which widgets show, fills them from
 * the player, location, case and event models, and puts a pending level-up before the case. Models
 * that may still be loading are subscribed to, and their callbacks fill the widgets in later. Each
 * update compares the player's level with the one last shown and counts towards the next look at
 * the events. _showLimitedWidgets and _specificCaseContext are notes for the next opening, which
 * uses them up, so callers have to set them beforehand.
 */
#include "game/ux/hud/StreetHUD.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/LayoutGroups.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/ChatTicker.h"
#include "game/ux/hud/StreetHudCaseButton.h"
#include "game/ux/hud/StreetHudGuildButton.h"
#include "game/ux/hud/StreetHudMissionInfo.h"
#include "game/ux/hud/TopHud.h"
#include "game/ux/popups/Tooltip.h"
#include "game/ux/rewards/LevelupPopup.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

constexpr float c_eventsNotificationUpdateInterval = 5;
constexpr int32_t c_firstCase = 1;

// Dereferences the model without a check, so code that may run before it exists tests
// Game().VelmoraModel first, as OnUpdate and OnFocus do.
Model::VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

}  // namespace

DESCRIBE(StreetHUD) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(ChatTickerPosition, _topHud, _caseProgressButton, _guildButton, _missionInfo)
        .REQUIRED_FIELDS(_missionButtons, _timedMissionsButton, _dailyDungeonsButton)
        .REQUIRED_FIELDS(_eventsButtonNotifications, _locationName, _mapButtonText, _graphicRaycaster)
        .REQUIRED_FIELDS(_shopButtonHolder, _settingsButtonHolder, _bottomLeftHolder, _bottomBar)
        .HANDLERS(OnRecruitButtonClick, OnRosterButtonClick, OnMissionChainButtonClick, OnTimedMissiondButtonClick)
        .HANDLERS(OnTeamSelectionButtonClick, OnDailyDungeonButtonClick, OnMapButtonClick, OnShopClicked)
        .HANDLERS(CaseProgressionClicked, OnLeaderboardClicked, OnEventsButtonClick, ButtonChatClick)
        .HANDLERS(OnLockedButtonClick);
}

void StreetHUD::OnOpen() {
    PopupBase::OnOpen();
    // The bottom-left row gives its places to the buttons it shows before they are toggled: at the first opening, to
    // all those that the scene has, which they keep while the tutorial runs and the row's layout is off.
    _bottomLeftHolder->GetComponent<Engine::Widget>()->LayOutNow();
    // The general switch comes first, as it turns the settings button on with the rest; the call
    // after it can then hide that button again over the map. Both precede ShowLevelupOrCase, whose
    // case button depends on _areWidgetsShown.
    ToggleWidgets(!_showLimitedWidgets);
    ToggleWidgetsBasedOnSpecificConditions();

    UpdateCurrencies();
    UpdateGuildNotificationAmount();
    ShowLevelGates();
    ShowLocation();
    PrepareEvents();
    ShowLevelupOrCase();

    // ToggleWidgets may just have switched this on with the other widgets. It starts hidden
    // instead, and OnUpdate refreshes it from then on.
    _missionInfo->Owner().SetActive(false);
    Game().SubscribeToModelLoading(Root().FTUEModelDynamic, [](const auto&) {});
    Game().SubscribeToModelLoading(Root().SoloClueModelDynamic, Bind(this, [this](const auto&) {
                                       if (StreetHudMissionInfo::ChainNeedsAttention()) OnMissionChainButtonClick();
                                   }));
}

void StreetHUD::OnLanguageChanged() {
    // A HUD that is not open can skip this, since its next opening writes the location, the guild
    // state and the map caption anew anyway.
    if (State != PopupState::Open || !Game().VelmoraModel) return;
    ShowLocation();
    CheckGuildState();
    ShowMapCaption();
    UpdateCaseButton();
}

bool StreetHUD::Covers(const Engine::Rect& screenRect) {
    // The first question in a frame gathers the rectangles and later ones reuse them, so a control
    // that moves after that is noticed only in the next frame.
    if (_coversGatheredInFrame != Engine::Time::FrameCount()) GatherCovers();
    return _covers.Any([&](const Engine::Rect& cover) { return cover.Overlaps(screenRect); });
}

/// Every control shown beside the street, the chat's among them, but none of the top bar: that runs above the heads of
/// the street's people in each of its views, where no name rises.
void StreetHUD::GatherCovers() {
    // Noted before the early return below, so that a closed or hidden HUD counts as gathered too:
    // it covers nothing, and the list stays cleared for the rest of the frame.
    _coversGatheredInFrame = Engine::Time::FrameCount();
    _covers.clear();
    const Handle<Engine::Canvas> canvas = _graphicRaycaster->GetComponent<Engine::Canvas>();
    if (State != PopupState::Open || !canvas->IsActiveAndEnabled()) return;
    for (const Handle<Engine::Control>& control : GetComponentsInChildren<Engine::Control>())
        if (!control->Owner().IsWithin(_topHud->Owner())) _covers.Add(control->GetWidget().ScreenRect());
}

void StreetHUD::OnUpdate() {
    if (!Game().VelmoraModel) return;
    // The level may change under the HUD: by a reward claimed on a screen over it, or by the developer menu's cheat.
    if (Root().Player->Level != _shownLevel) ShowLevelGates();
    _missionInfo->Refresh(_isOverMap);
    _eventsNotificationUpdateTimer += Engine::Time::Delta();
    // UpdateEventsCount sets the timer back to zero itself, so a count made for another reason,
    // such as event models that have loaded, also starts a new interval.
    if (_eventsNotificationUpdateTimer >= c_eventsNotificationUpdateInterval) UpdateEventsCount();
}

void StreetHUD::OnLateUpdate() {
    HideWhileADialoguePlays(*_graphicRaycaster->GetComponent<Engine::Canvas>());
}

void StreetHUD::UpdateName() {
    _topHud->UpdatePlayer();
}

void StreetHUD::UpdateCurrencies() {
    _topHud->UpdateCurrencies();
}

void StreetHUD::UpdateGuildNotificationAmount() {
    _guildButton->UpdateGuildNotificationAmount();
}

void StreetHUD::CheckGuildState() {
    _guildButton->CheckGuildState();
}

bool StreetHUD::IsFeatureUnlocked(Model::LevelupFeature feature) const {
    return Model::PlayerLevelFeatures::HasUnlockedFeature(Game().Content(), feature, Root().Player->Level);
}

void StreetHUD::ShowLocation() {
    // Blank until the location model is there, so that no former name stands in its place
    // meanwhile.
    _locationName->SetText({});
    Game().SubscribeToModelLoading(Root().LocationModelDynamic, Bind(this, [this](const auto& location) {
                                       _locationName->SetText(Texts().GetMapLocationName(location->CurrentLocationId));
                                   }));
}

void StreetHUD::ShowLevelGates() {
    // OnUpdate compares with this value. With 4 shown and the player at 5, the next update comes
    // here once, and the one after finds them equal.
    _shownLevel = Root().Player->Level;
    UpdateName();
    CheckGuildState();
    ShowMissionButtons();
}

// ShowMissionButtons and OnLockedButtonClick both walk this list, so a button added here gets its
// lock and its tooltip together.
List<std::pair<Handle<Engine::Button>, Model::LevelupFeature>> StreetHUD::MissionButtons() const {
    return {{_timedMissionsButton, Model::LevelupFeature::TimedMissions},
            {_dailyDungeonsButton, Model::LevelupFeature::DailyDungeon1}};
}

// A locked button takes no click, so its cover takes it instead.
void StreetHUD::ShowMissionButtons() {
    for (const auto& [button, feature] : MissionButtons()) {
        const bool isUnlocked = IsFeatureUnlocked(feature);
        button->SetInteractable(isUnlocked);
        // Both names are looked for and neither is required; whichever is found shows only while
        // the button is locked.
        for (const char* mark : {"Lock", "Locked"}) {
            if (const Handle<Engine::SceneObject> child = button->Owner().FindDescendant(mark))
                child->SetActive(!isUnlocked);
        }
    }
}

void StreetHUD::OnLockedButtonClick(Handle<Engine::Button> cover) {
    for (const auto& [button, feature] : MissionButtons()) {
        // The press tells only which cover was hit, so its button is found by looking for the one
        // that contains it. A cover outside all of them shows no tooltip.
        if (!cover->Owner().IsWithin(button->Owner())) continue;
        const int32_t level = Model::PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), feature);
        // Over the buttons it would hide the street's challenge, so it goes under them where the street leaves room.
        Tooltip::Show(&cover->Owner(), Texts().GetText("LOC_UI_MAP_OPENS_AT_LEVEL", level), {},
                      {_missionInfo->GetComponent<Engine::Widget>()});
    }
}

void StreetHUD::OnFocus() {
    // A level-up popup that is already open is left alone, so coming back into focus does not ask
    // for a second one.
    if (Game().VelmoraModel && !Popups().IsOpen<LevelupPopup>()) ShowLevelup();
}

void StreetHUD::ShowLevelupOrCase() {
    // While a level is pending the case has to wait: ShowLevelup hands UpdateCaseButton to the
    // popup as a callback instead of it being called here.
    if (!ShowLevelup()) UpdateCaseButton();
}

bool StreetHUD::ShowLevelup() {
    if (Root().Player->PendingLevels < 1) return false;
    OpenOnTop<LevelupPopup>(Bind(this, [this](LevelupPopup& popup) {
        popup.Init(Root().Player->Level, Bind(this, &StreetHUD::UpdateCaseButton));
    }));
    return true;
}

void StreetHUD::UpdateCaseButton() {
    // Hidden until the cases have loaded; ShowCase brings it back if there is a case to show.
    _caseProgressButton->Owner().SetActive(false);
    Game().SubscribeToModelLoading(Root().CaseContainerDynamic, Bind(this, &StreetHUD::ShowCase));
}

void StreetHUD::ShowCase(const Shared<Model::CaseContainerModel>& cases) {
    if (!cases->GetCurrentCase()) {
        Game().Execute<Model::CheckAvailableCasesCommand>(cases);
        Game().Execute<Model::SelectCaseCommand>(c_firstCase, cases, Root().Cashier);
    }
    // Asked for again, since the commands above may have selected a case. If there is still none,
    // the button stays hidden as UpdateCaseButton left it.
    const auto currentCase = cases->GetCurrentCase();
    if (!currentCase) return;

    // Has to come before the refresh: the button starts to ring for a call only while it is
    // active. With the widgets hidden it is still refreshed, but silently.
    _caseProgressButton->Owner().SetActive(_areWidgetsShown);
    _caseProgressButton->UpdateVisualisation(cases, currentCase);
    if (currentCase->Status == Model::CaseProgressionModel::CaseStatus::MissionJustCompleted) CaseProgressionClicked();
}

void StreetHUD::SetInputState(bool state) {
    // The buttons' own interactable states are not touched, so the level locks outlast a block.
    // Blocks are not counted either: a single true undoes any number of earlier false calls.
    _graphicRaycaster->SetEnabled(state);
}

void StreetHUD::ToggleWidgets(bool visible) {
    // Kept for ShowCase, which may run long after this, when the cases arrive, and must not bring
    // the case button up on a HUD opened without its widgets.
    _areWidgetsShown = visible;
    _guildButton->Owner().SetActive(visible && !IsKillswitched(GameFeature::Guilds));
    _shopButtonHolder->SetActive(visible && !IsKillswitched(GameFeature::Shop));
    _settingsButtonHolder->SetActive(visible);
    _caseProgressButton->Owner().SetActive(visible);
    _missionInfo->Owner().SetActive(visible);
    _missionButtons->SetActive(visible);
    _bottomBar->SetActive(visible);
    UXHelpers::SceneObjectSetActive(Game().ChatTicker, visible);

    // Used up here, so the limit holds for one opening. Any call of ToggleWidgets before that
    // opening uses it up as well.
    _showLimitedWidgets = false;
    // Follows the switches above, so that they do not overwrite what the tutorial sets on this
    // HUD.
    FTUEManager::Instance()->ToggleFTUESpecificWidgets(*this);
    ToggleBottomBar(visible);
}

void StreetHUD::ToggleBottomBar(bool visible) {
    // While the tutorial decides which of the row's buttons show, its layout is off: each keeps its place instead of
    // the row closing up around those shown.
    _bottomLeftHolder->SetActive(true);
    if (const Handle<Engine::Row> row = _bottomLeftHolder->GetComponent<Engine::Row>()) {
        row->SetEnabled(FTUEManager::Instance()->IsFTUEComplete());
        row->GetWidget().LayOutNow();
    }
    // Set last, because the row is laid out on an active holder even when the holder is to end up
    // hidden.
    _bottomLeftHolder->SetActive(visible);
}

void StreetHUD::ToggleWidgetsForSpecificCases(bool pending, std::string context) {
    // A call that is not pending withdraws a note not yet acted on, and a second pending one
    // replaces the first.
    _specificCaseContext = pending ? std::move(context) : "";
}

void StreetHUD::ToggleWidgetsBasedOnSpecificConditions() {
    // With a limited opening still to come, the note is left for it. OnOpen itself gets past this
    // line, because ToggleWidgets has cleared the flag by then.
    if (_showLimitedWidgets) return;
    const std::string context = std::exchange(_specificCaseContext, {});
    const bool hasChanged = context == CaseContextMapOpen || context == CaseContextMapClose;
    if (hasChanged) _isOverMap = context == CaseContextMapOpen;
    // Without a new note _isOverMap keeps its value, so a HUD reopened over the map hides the
    // settings button again after ToggleWidgets has shown it. Off the map and with no change, the
    // button is left as it is.
    if (hasChanged || _isOverMap) _settingsButtonHolder->SetActive(!_isOverMap);
    ShowMapCaption();
}

void StreetHUD::ShowMapCaption() {
    _mapButtonText->SetText(Texts().GetText(_isOverMap ? "LOC_PLAYER_LOCATION_INDICATION" : "LOC_UI_BUTTON_MAP"));
}

}  // namespace Velmora
