#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
class ScrollView;
}  // namespace Engine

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
    Engine::Routine WaitForModels();
    /// Today's dungeons, after the check that brings them up to date, and the week.
    void Fill();
    void ShowEnergy();
    /// Selects the card of that mission, if it is among today's, and scrolls to it.
    void Preselect(const Shared<Model::DailyDungeonMission>& mission);
    void SetSelectedMission(Shared<Model::DailyDungeonMission> mission);
    void OnStartClick();
    void OnButtonCloseClick();

    Handle<DailyDungeonItem> _missionItemTemplate;
    Handle<Engine::SceneObject> _missionItemContainer;
    Handle<Engine::SceneObject> _confirmMissionButton;
    Handle<Engine::Label> _energyMeter;
    Handle<Engine::ScrollView> _scroll;
    List<Handle<WeeklyCycleItem>> _weeklyCycleItems;
    /// Of the day's name and of its icons, today and on the other days.
    Engine::Color _selectedTextColor, _notSelectedTextColor;
    Engine::Color _selectedImageColor, _notSelectedImageColor;

    List<Handle<DailyDungeonItem>> _dailyDungeonItems;
    Shared<Model::DailyDungeonMission> _selectedMission;
    Shared<Model::DailyDungeonMission> _externallySelected;
    Action<bool> _closeCallback;
};

}  // namespace Velmora
