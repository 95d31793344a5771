#include "game/missions/timed/TimedMissionListPopup.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/timed/TimedMissionItem.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

DESCRIBE(TimedMissionListPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_missionItemTemplate, _missionItemContainer, _empty);
}

void TimedMissionListPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    StartRoutine(Fill());
}

void TimedMissionListPopup::OnLanguageChanged() {
    if (State == PopupState::Open) StartRoutine(Fill());
}

Engine::Routine TimedMissionListPopup::Fill() {
    const Model::VelmoraModel& root = MissionScreens::Root();
    co_await Game().WhenLoaded(root.TimedMissionsDynamic, root.CharacterInventoryDynamic,
                               root.SocialMissonsModelDynamic);
    Game().Execute<Model::CheckTimedMissionsCommand>(root.TimedMissionsDynamic, root.CharacterInventoryDynamic,
                                                     root.Player->Level, root.Cashier);

    const auto& missions = root.TimedMissionsDynamic->CurrentMissions;
    _empty->SetActive(missions.empty());
    _missionItemContainer->DestroyChildren();
    for (const auto& mission : missions) {
        Instantiate(_missionItemTemplate, _missionItemContainer.Get())->Init(mission, Bind(this, [this] {
                                                                                 StartRoutine(Fill());
                                                                             }));
    }
}

}  // namespace Velmora
