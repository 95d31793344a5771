#pragma once

#include "engine/routines/RoutineHandle.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
}

class HVTGoalItem;

/// A raid: its target, its goals, and one button that starts it, joins it, claims its rewards or clears it away.
class HVTPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<HVTPopup>& type);

    /// Shows nothing until that raid has arrived. The callback receives false when the player closes the popup.
    void Init(Guid missionId, Action<bool> popupClosedCallback = {});

    void OnClose() override;

private:
    /// After a failure, results still come in until the clear delay has passed.
    enum class Phase { NotStarted, Running, Completed, WaitingForResults, Failed };

    Engine::Routine WaitForModel(Guid id);
    void Clear();
    Phase CurrentPhase() const;
    bool IsPastClearDelay() const;
    bool IsOver() const;
    void UpdateVisuals();
    void UpdateTimeLeft();
    void UpdateStartButton();
    void UpdateGoals();
    void OnHealthChanged();
    void ExpandGoal(int index);
    Engine::Routine CollectRewards();
    void OnUpdate() override;

    void OnStartClick();
    void OnClickShowTop();
    void OnCloseClick();

    Handle<Engine::SceneObject> _missionView;
    Handle<Engine::Image> _targetImage;
    Handle<Engine::Label> _targetName;
    Handle<Engine::Label> _targetHealth;
    Handle<Engine::Image> _targetHealthBar;
    Handle<Engine::Label> _timeLeft;
    Handle<Engine::Label> _attemptsLeft;
    Handle<Engine::Button> _startButton;
    Handle<Engine::Label> _startButtonLabel;
    Handle<Engine::SceneObject> _missionGoalContainer;
    Handle<HVTGoalItem> _missionGoalTemplate;
    Handle<Engine::Label> _statusInfo;
    Handle<Engine::SceneObject> _missionFailedIndicator;

    Guid _missionId;
    Shared<Model::HVTMissionSharedModel> _mission;
    Action<bool> _closedCallback;
    List<Handle<HVTGoalItem>> _goalItems;
    Engine::RoutineHandle _waiting;
    Phase _shownPhase = Phase::NotStarted;
};

}  // namespace Velmora
