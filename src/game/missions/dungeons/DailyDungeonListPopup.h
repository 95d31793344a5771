#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

namespace Model {
class DailyDungeonMission;
}

class DailyDungeonItem;
class WeeklyCycleItem;

/// Today's dungeons to choose from, over what the rest of the week brings.
class DailyDungeonListPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<DailyDungeonListPopup>& type);

    /// Optional, and for this opening only. The callback hears false when the player closes the list.
    void Init(Action<bool> closeCallback, Shared<Model::DailyDungeonMission> preselected);

    void OnOpen() override;
    void OnClose() override;
    void OnLanguageChanged() override;

private:
    Engine::Routine Fill();
    void SetSelectedMission(Shared<Model::DailyDungeonMission> mission);
    void OnStartClick();
    void OnButtonCloseClick();

    Handle<DailyDungeonItem> _missionItemTemplate;
    Handle<Engine::SceneObject> _missionItemContainer;
    Handle<Engine::SceneObject> _confirmMissionButton;
    List<Handle<WeeklyCycleItem>> _weeklyCycleItems;

    List<Handle<DailyDungeonItem>> _dailyDungeonItems;
    Shared<Model::DailyDungeonMission> _selectedMission;
    Action<bool> _closeCallback;
};

}  // namespace Velmora
