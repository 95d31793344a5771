/*
 * Builds one card for each current timed mission, from models that are loaded on demand. Opening
 * starts a routine that waits for those models and then calls Fill, which runs the check command
 * before it replaces the cards. Fill runs again after a language change and whenever a card
 * reports a discarded offer.
 */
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
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_missionItemTemplate, _missionItemContainer);
}

void TimedMissionListPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    StartRoutine(WaitForModels());
}

void TimedMissionListPopup::OnLanguageChanged() {
    // Open or not, the list is made again in the new language once its models are there to make it from.
    if (!Game().VelmoraModel) return;
    const Model::VelmoraModel& root = MissionScreens::Root();
    if (root.TimedMissionsDynamic.IsAttached() && root.CharacterInventoryDynamic.IsAttached() &&
        root.SocialMissonsModelDynamic.IsAttached()) {
        Fill();
    }
}

Engine::Routine TimedMissionListPopup::WaitForModels() {
    const Model::VelmoraModel& root = MissionScreens::Root();
    co_await Game().WhenLoaded(root.TimedMissionsDynamic, root.CharacterInventoryDynamic,
                               root.SocialMissonsModelDynamic);
    Fill();
}

void TimedMissionListPopup::Fill() {
    const Model::VelmoraModel& root = MissionScreens::Root();
    // Must come before the loop, so that the cards are made from the missions as the check leaves
    // them.
    Game().Execute<Model::CheckTimedMissionsCommand>(root.TimedMissionsDynamic, root.CharacterInventoryDynamic,
                                                     root.Player->Level, root.Cashier);
    // Without this, a second Fill would add its cards to those of the first.
    _missionItemContainer->DestroyChildren();
    for (const auto& mission : root.TimedMissionsDynamic->CurrentMissions) {
        // The card that makes this call is itself among the children that Fill destroys.
        Instantiate(_missionItemTemplate, _missionItemContainer.Get())->Init(mission, Bind(this, [this] { Fill(); }));
    }
}

}  // namespace Velmora
