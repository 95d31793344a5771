#pragma once

#include "game/ux/VelmoraPopupBase.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class TimedMissionProgress;
struct MapLocations;
}  // namespace Model

namespace UX {
class ButtonAnalytics;
}

class CharacterRosterItem;
class MapPopup;
class RewardItemHelper;
class SoloMissionChainProgressBar;

/// The map's side panel, with a face for a street, for the case's target and for a timed mission. It reads the models
/// that the map has loaded. The closed callback is told whether the panel has changed what the map shows.
class MapInfoPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<MapInfoPopup>& type);

    void InitLocation(const Model::MapLocations& location, bool isCurrentLocation, Action<> travel,
                      Action<bool> closedCallback);
    void InitCaseTarget(Action<bool> closedCallback);
    void InitAreaOfInterest(Shared<Model::TimedMissionProgress> mission, Action<bool> closedCallback,
                            Handle<MapPopup> map);
    /// Shows the timed mission as it is now.
    void UpdateVisuals();

    void OnTravelClick();
    void OnCaseTargetClicked();
    /// Whatever comes next for the timed mission: sending a team, a rush, collecting, or dropping a lapsed offer.
    void OnTimedMissionButtonClick();
    void OnButtonCloseClickEvent() override;

private:
    void ShowFace(const Handle<Engine::SceneObject>& face, std::string title, Action<bool> closedCallback);
    void Finish(bool updateMap);

    // MapInfoTimedMission.cpp
    void OnUpdate() override;
    void ShowTeam();
    void ShowCountdown();
    void ShowRewards();
    void RewardsCollected();

    Handle<Engine::Label> _title;

    Handle<Engine::SceneObject> _regularLocation;
    Handle<Engine::Image> _locationMoodImage;
    Handle<Engine::Label> _enemyLevelText;
    Handle<SoloMissionChainProgressBar> _locationChallengeBar;
    Handle<UX::ButtonAnalytics> _travelButton;
    Handle<Engine::Label> _buttonText;

    Handle<Engine::SceneObject> _caseTargetContainer;
    Handle<Engine::Image> _caseTargetIcon;
    Handle<Engine::Label> _caseTargetName;
    Handle<RewardItemHelper> _caseTargetRewardsHolder;

    Handle<Engine::SceneObject> _timedMission;
    Handle<RewardItemHelper> _timedMissionRewardsHolder;
    Handle<Engine::SceneObject> _timedMissionAvailable;
    Handle<Engine::Label> _timedMissionAvailableTime;
    Handle<Engine::SceneObject> _timedMissionInProgress;
    Handle<Engine::SceneObject> _timedMissionCharactersHolder;
    Handle<CharacterRosterItem> _characterTemplate;
    Handle<Engine::SceneObject> _timedMissionNotFinished;
    Handle<Engine::Label> _timedMissionTime;
    Handle<Engine::Label> _timedMissionTimeCaption;
    Handle<Engine::Button> _timedMissionButton;
    Handle<Engine::Label> _speedupCost;
    Handle<Engine::Image> _speedupIcon;
    Engine::Color _canAffordText;
    Engine::Color _cantAffordText;
    Handle<Engine::SceneObject> _timedMissionFinished;
    Handle<Engine::Button> _timedMissionClaimButton;

    Action<> _travel;
    Action<bool> _closedCallback;
    /// Empty on the other faces.
    Shared<Model::TimedMissionProgress> _timedMissionProgress;
    Handle<MapPopup> _mapPopup;
    /// The rewards are flying off, after which the panel closes itself.
    bool _isClaiming = false;
};

}  // namespace Velmora
