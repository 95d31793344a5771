#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
}

/// One participant of a raid: place, scores, and a mark for each goal reached.
class HVTLeaderboardItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<HVTLeaderboardItem>& type);

    void UpdateVisuals(const Model::HVTMissionSharedModel& mission, Guid id);

private:
    Handle<Engine::Label> _position;
    Handle<Engine::Label> _name;
    Handle<Engine::Label> _score;
    Handle<Engine::Label> _topScore;
    List<Handle<Engine::SceneObject>> _goals;
};

/// A raid's participants by the damage that they have done, kept up to date while it is open.
class HVTLeaderboardPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<HVTLeaderboardPopup>& type);

    void Init(Shared<Model::HVTMissionSharedModel> mission);

    void OnClose() override;

private:
    void Forget();
    void BuildRows();

    Handle<Engine::SceneObject> _leaderboardContainer;
    Handle<HVTLeaderboardItem> _leaderboardItemTemplate;
    Shared<Model::HVTMissionSharedModel> _mission;
};

}  // namespace Velmora
