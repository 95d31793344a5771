#pragma once

#include "core/Core.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class HVTMissionSharedModel;
}

namespace Velmora {

class MissionEndGoalItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MissionEndGoalItem>& type);

    Handle<Engine::Label> HvtGoalTitle;
};

/// How a raid stands after a battle, and what the player has achieved in it.
class MissionEndRaidPanel final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MissionEndRaidPanel>& type);

    void Show(const Model::HVTMissionSharedModel& raid, Guid player, bool victory);

private:
    void ShowTopScore(const Model::HVTMissionSharedModel& raid, Guid player);
    void ShowGoals(const Model::HVTMissionSharedModel& raid, Guid player);

    /// A raid's result stands here, in place of the banners of other battles.
    Handle<Engine::SceneObject> _hvtVictoryContainer;
    Handle<Engine::SceneObject> _hvtDefeatContainer;
    Handle<Engine::Label> _hvtHealthAmount;
    Handle<Engine::Image> _hvtHealthBar;
    Handle<Engine::SceneObject> _hvtTopScoreContainer;
    Handle<Engine::Label> _hvtTopScoreTitle;
    Handle<Engine::Label> _hvtTopScoreAmount;
    Handle<Engine::SceneObject> _hvtGoalContainer;
    Handle<MissionEndGoalItem> _hvtGoalTemplate;
    /// Stands in while no goal is reached.
    Handle<Engine::SceneObject> _hvtStoryBit;

    List<Handle<MissionEndGoalItem>> _goalItems;
};

}  // namespace Velmora
