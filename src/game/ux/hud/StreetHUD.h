#pragma once

#include "client/ui/popups/PopupBase.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Maths.h"

namespace Engine {
class Button;
class Label;
class Raycaster;
}  // namespace Engine

namespace Velmora::Model {
class CaseContainerModel;
enum class LevelupFeature : int32_t;
}  // namespace Velmora::Model

namespace Velmora {

class GachaRevealPopup;
class NumberNotificationBadge;
class StreetHudCaseButton;
class StreetHudGuildButton;
class StreetHudMissionInfo;
class TopHud;

/// What lies over the street and the map: the player's bar, the case, and the buttons to every main screen.
class StreetHUD final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static constexpr const char* CaseContextMapOpen = "MapOpen";
    static constexpr const char* CaseContextMapClose = "MapClose";

    static void Describe(TypeBuilder<StreetHUD>& type);

    Handle<Engine::SceneObject> ChatTickerPosition;

    void UpdateName();
    void UpdateCurrencies();
    void UpdateEventsCount();
    /// Starts the first case for a player who has none.
    void UpdateCaseButton();
    void UpdateGuildNotificationAmount();
    void CheckGuildState();
    bool IsFeatureUnlocked(Model::LevelupFeature feature) const;
    /// Whether one of the controls that stand beside the street, as shown in this frame, lies over part of that
    /// rectangle of the screen: what the street shows there lies behind the HUD.
    bool Covers(const Engine::Rect& screenRect);

    /// For every button at once.
    void SetInputState(bool state);
    void ToggleWidgets(bool visible);
    void ToggleBottomBar(bool visible);
    /// The next opening shows no buttons.
    void ToggleLimitedWidgets(bool limited) { _showLimitedWidgets = limited; }
    /// Notes that the map has opened or closed, for the call below or the next opening to act on.
    void ToggleWidgetsForSpecificCases(bool pending, std::string context);
    void ToggleWidgetsBasedOnSpecificConditions();

    void OnOpen() override;
    /// Back on top, it shows a level reached meanwhile, such as by a reward claimed on a screen over it.
    void OnFocus() override;
    void OnLanguageChanged() override;

    // The buttons (StreetHudButtons.cpp)
    void OnRecruitButtonClick();
    void OnRosterButtonClick();
    void OnMissionChainButtonClick();
    void OnTimedMissiondButtonClick();
    void OnTeamSelectionButtonClick();
    void OnDailyDungeonButtonClick();
    void OnMapButtonClick();
    void OnShopClicked();
    void CaseProgressionClicked();
    void OnLeaderboardClicked();
    void OnEventsButtonClick();
    void ButtonChatClick();
    /// The cover of a button whose feature opens at a later level: it says which.
    void OnLockedButtonClick(Handle<Engine::Button> cover);

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void ShowLocation();
    void ShowLevelupOrCase();
    /// False when no level is pending.
    bool ShowLevelup();
    void ShowCase(const Shared<Model::CaseContainerModel>& cases);
    void ShowMapCaption();
    /// What the player's level opens, and what it keeps locked: as the level changes, by any way.
    void ShowLevelGates();
    /// Those whose feature opens at a later level are shown locked.
    void ShowMissionButtons();
    /// Each with the feature that opens it.
    List<std::pair<Handle<Engine::Button>, Model::LevelupFeature>> MissionButtons() const;
    void PrepareEvents();
    void BlockInputUntilClosed(PopupBase& popup);
    void GatherCovers();
    static Engine::Routine CoOpenGachaSelection(Handle<StreetHUD> hud, Handle<GachaRevealPopup> stage);
    Engine::Routine CoOpenShop();

    Handle<TopHud> _topHud;
    Handle<StreetHudCaseButton> _caseProgressButton;
    Handle<StreetHudGuildButton> _guildButton;
    Handle<StreetHudMissionInfo> _missionInfo;
    Handle<Engine::SceneObject> _missionButtons;
    Handle<Engine::Button> _timedMissionsButton;
    Handle<Engine::Button> _dailyDungeonsButton;
    Handle<NumberNotificationBadge> _eventsButtonNotifications;
    Handle<Engine::Label> _locationName;
    Handle<Engine::Label> _mapButtonText;
    Handle<Engine::SceneObject> _shopButtonHolder;
    Handle<Engine::SceneObject> _settingsButtonHolder;
    Handle<Engine::SceneObject> _bottomLeftHolder;
    Handle<Engine::SceneObject> _bottomBar;
    Handle<Engine::Raycaster> _graphicRaycaster;

    bool _showLimitedWidgets = false;
    bool _areWidgetsShown = true;
    bool _isOverMap = false;
    int32_t _shownLevel = 0;
    /// Empty unless a request is pending.
    std::string _specificCaseContext;
    float _eventsNotificationUpdateTimer = 0;
    /// What `Covers` compares with, gathered once a frame for all the street's names.
    List<Engine::Rect> _covers;
    std::int64_t _coversGatheredInFrame = -1;
    /// A press on the shop that waits for its configuration.
    Engine::RoutineHandle _shopOpening;
};

}  // namespace Velmora
