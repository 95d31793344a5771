#include "game/missions/dungeons/DailyDungeonListPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/dungeons/DailyDungeonItem.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/ux/Popups.h"
#include "model/economy/CashierModel.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using MissionScreens::Root;

DESCRIBE(DailyDungeonListPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_missionItemTemplate, _missionItemContainer, _confirmMissionButton)
        .FIELDS(_weeklyCycleItems)
        .HANDLERS(OnStartClick, OnButtonCloseClick);
}

void DailyDungeonListPopup::Init(Action<bool> closeCallback, Shared<Model::DailyDungeonMission> preselected) {
    _closeCallback = std::move(closeCallback);
    _selectedMission = std::move(preselected);
}

void DailyDungeonListPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    StartRoutine(Fill());
}

void DailyDungeonListPopup::OnClose() {
    _closeCallback = {};
    _selectedMission = {};
    AnimatedPopup::OnClose();
}

void DailyDungeonListPopup::OnLanguageChanged() {
    if (State == PopupState::Open) StartRoutine(Fill());
}

Engine::Routine DailyDungeonListPopup::Fill() {
    _confirmMissionButton->SetActive(false);
    co_await Game().WhenLoaded(Root().DailyDungeonDynamic);
    Game().Execute<Model::CheckDailyDungeonsCommand>(Root().DailyDungeonDynamic, Root().Player, Root().Cashier);

    const Model::DailyDungeonModel& dungeons = *Root().DailyDungeonDynamic;
    const List<std::string>& materials = dungeons.DailyEvolutionMaterials.value();
    for (int32_t day = 0; day < _weeklyCycleItems.Count(); ++day)
        _weeklyCycleItems[day]->Init(day, day == dungeons.CurrentDay, materials[day]);

    _missionItemContainer->DestroyChildren();
    _dailyDungeonItems.clear();
    for (const auto& mission : dungeons.Missions) {
        _dailyDungeonItems.Add(Instantiate(_missionItemTemplate, _missionItemContainer.Get()));
        _dailyDungeonItems.back()->Init(mission, materials[dungeons.CurrentDay],
                                        Bind(this, [this, mission] { SetSelectedMission(mission); }));
    }
    SetSelectedMission(_selectedMission);
}

void DailyDungeonListPopup::SetSelectedMission(Shared<Model::DailyDungeonMission> mission) {
    _selectedMission = {};
    for (const auto& card : _dailyDungeonItems) {
        const bool isSelected = card->GetMission() == mission && card->CanBeStarted();
        card->SetVisualState(isSelected);
        if (isSelected) _selectedMission = mission;
    }
    _confirmMissionButton->SetActive(bool(_selectedMission));
}

void DailyDungeonListPopup::OnStartClick() {
    OpenOnTop<TeamSelectionPopup3D>([mission = _selectedMission](TeamSelectionPopup3D& popup) { popup.Init(mission); });
}

void DailyDungeonListPopup::OnButtonCloseClick() {
    if (const Action<bool> callback = _closeCallback) callback(false);
    Close();
}

}  // namespace Velmora
