/*
 * Lets the player pick one of today's dungeons and go on to choose a team for it. Opening starts a
 * routine that waits for the models, builds the cards and then applies the selection that was
 * handed in, if there is one. Picks go through SetSelectedMission, which matches the mission to a
 * card and decides whether the start button shows. Fill makes new cards, so a selection has to be
 * applied again after it.
 */
#include "game/missions/dungeons/DailyDungeonListPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/dungeons/DailyDungeonItem.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using MissionScreens::Root;

DESCRIBE(DailyDungeonListPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_missionItemTemplate, _missionItemContainer, _confirmMissionButton, _energyMeter, _scroll)
        .FIELDS(_weeklyCycleItems, _selectedTextColor, _notSelectedTextColor, _selectedImageColor)
        .FIELDS(_notSelectedImageColor)
        .HANDLERS(OnStartClick, OnButtonCloseClick);
}

void DailyDungeonListPopup::Init(Action<bool> closeCallback, Shared<Model::DailyDungeonMission> preselected) {
    _closeCallback = std::move(closeCallback);
    _externallySelected = std::move(preselected);
}

void DailyDungeonListPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    StartRoutine(WaitForModels());
}

// Drops the callback and both missions, so that the next opening starts without them. A callback
// that has not been called by then is not called any more.
void DailyDungeonListPopup::OnClose() {
    _closeCallback = {};
    _selectedMission = {};
    _externallySelected = {};
    AnimatedPopup::OnClose();
}

void DailyDungeonListPopup::OnLanguageChanged() {
    // Open or not, the list is made again in the new language once its models are there to make it from.
    if (!Game().VelmoraModel || !Root().DailyDungeonDynamic.IsAttached() ||
        !Root().CharacterInventoryDynamic.IsAttached())
        return;
    Fill();
    SetSelectedMission(_selectedMission);
}

Engine::Routine DailyDungeonListPopup::WaitForModels() {
    _confirmMissionButton->SetActive(false);
    co_await Game().WhenLoaded(Root().DailyDungeonDynamic, Root().CharacterInventoryDynamic);
    Fill();
    if (!_externallySelected) co_return SetSelectedMission({});

    // The cards have their places after a frame.
    co_await Engine::NextFrame();
    Preselect(std::exchange(_externallySelected, {}));
}

void DailyDungeonListPopup::Fill() {
    // Has to come before the reads below, which take the missions, the day and the materials as
    // the check leaves them.
    Game().Execute<Model::CheckDailyDungeonsCommand>(Root().DailyDungeonDynamic, Root().Player, Root().Cashier);

    const Model::DailyDungeonModel& dungeons = *Root().DailyDungeonDynamic;
    // One string of ids per weekday, at the same index as the weekly items; today's cards all get
    // the entry of CurrentDay.
    const List<std::string>& materials = dungeons.DailyEvolutionMaterials.value();
    for (int32_t day = 0; day < _weeklyCycleItems.Count(); ++day) {
        const bool isToday = day == dungeons.CurrentDay;
        _weeklyCycleItems[day]->Init(day, isToday ? _selectedTextColor : _notSelectedTextColor,
                                     isToday ? _selectedImageColor : _notSelectedImageColor, materials[day]);
    }

    // The handles go along with the cards they point to. The new ones stand in the order of
    // Missions, and Preselect takes its scroll position from that order.
    _missionItemContainer->DestroyChildren();
    _dailyDungeonItems.clear();
    for (const auto& mission : dungeons.Missions) {
        _dailyDungeonItems.Add(Instantiate(_missionItemTemplate, _missionItemContainer.Get()));
        _dailyDungeonItems.back()->Init(mission, materials[dungeons.CurrentDay],
                                        Bind(this, [this, mission] { SetSelectedMission(mission); }));
    }
    ShowEnergy();
}

void DailyDungeonListPopup::ShowEnergy() {
    const auto& cashier = *Root().Cashier;
    const int64_t now = Game().Pipeline->Time();
    _energyMeter->SetText(Texts().GetText("LOC_UI_ENERGY_COUNT",
                                          cashier.GetCurrencyAmount(Model::CurrencyType::Gas, now),
                                          cashier.GetCurrencyMax(Model::CurrencyType::Gas)));
}

void DailyDungeonListPopup::Preselect(const Shared<Model::DailyDungeonMission>& mission) {
    const int index = _dailyDungeonItems.FindIndex([&](const auto& card) { return card->GetMission() == mission; });
    if (index < 0) return SetSelectedMission({});
    SetSelectedMission(mission);
    const int last = _dailyDungeonItems.Count() - 1;
    // The third of five cards gives 2 / 4 = 0.5. A single card would divide by zero, and gets 0.
    _scroll->SetHorizontalPosition(last > 0 ? float(index) / float(last) : 0);
}

void DailyDungeonListPopup::SetSelectedMission(Shared<Model::DailyDungeonMission> mission) {
    // The parameter is a copy, so the member can be cleared first even when OnLanguageChanged
    // passes that very member.
    _selectedMission = {};
    for (const auto& card : _dailyDungeonItems) {
        // A mission that cannot be started is treated like none: picking a locked or completed
        // card clears the selection and hides the button.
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
    // Called through a copy, because a callback that closes the popup would have OnClose empty the
    // member during the call.
    if (const Action<bool> callback = _closeCallback) callback(false);
    Close();
}

}  // namespace Velmora
