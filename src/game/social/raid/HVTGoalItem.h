#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Curve.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
}

class RewardItemHelper;

/// One goal of a raid with its reward. A tap widens it, to show what it asks or who leads.
class HVTGoalItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<HVTGoalItem>& type);

    /// `goalId` is an index into the raid's goals. `onExpand` is asked to widen this row and narrow the others.
    void Init(Shared<Model::HVTMissionSharedModel> mission, int goalId, bool hasFailed, Action<> onExpand);
    void Expand();
    void Shrink();

private:
    void HideAll();
    void HideExpandedStats();
    void ShowExpandedStats();
    void ShowWinner(const List<Guid>& completors);
    void ShowClinchers();
    void ShowScores(bool singleBattle);
    void OnUpdate() override;
    void OnClickExpand();
    /// As the row's own sizing has it: a fixed width.
    float Width() const;
    void SetWidth(float width);

    float _minWidth = 240;
    float _maxWidth = 560;
    /// Of the change from one to the other, in seconds.
    float _expandTime = 0.2f;
    float _shrinkTime = 0.2f;
    /// Over the share of the change's time that has passed, from 0 to 1.
    Engine::Curve _curveExpand = Engine::Curve::EaseInOut(0, 0, 1, 1);
    Engine::Curve _curveShrink = Engine::Curve::EaseInOut(0, 0, 1, 1);
    Handle<Engine::Label> _goalName;
    Handle<Engine::Label> _goalDescription;
    Handle<RewardItemHelper> _rewardContainer;
    Handle<Engine::SceneObject> _goalReachedIndicator;
    Handle<Engine::Label> _narrowModeGoalType;
    Handle<Engine::Label> _narrowModeWinner;
    Handle<Engine::Label> _clincherList;
    /// Each child is a line of three labels: position, name and score.
    Handle<Engine::SceneObject> _scoreListContainer;
    Handle<Engine::SceneObject> _failedBlur;

    Shared<Model::HVTMissionSharedModel> _mission;
    int _goalId = 0;
    Action<> _onExpand;
    bool _isExpanding = false;
    bool _isShrinking = false;
    /// Of the running change, in seconds.
    float _timer = 0;
    float _startWidth = 0;
};

}  // namespace Velmora
