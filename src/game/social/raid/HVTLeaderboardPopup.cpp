/*
 * Lists a raid's participants by position, and builds the whole list again whenever the raid's
 * health changes. Init subscribes to that event, and Forget ends the subscription on closing or
 * before another raid is taken. A row writes its scores at once and its name when the player's
 * record arrives.
 */
#include "game/social/raid/HVTLeaderboardPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "model/ModelExtensions.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Velmora {

DESCRIBE(HVTLeaderboardItem) {
    type.Base<Component>().REQUIRED_FIELDS(_position, _name, _score, _topScore, _goals);
}

void HVTLeaderboardItem::UpdateVisuals(const Model::HVTMissionSharedModel& mission, Guid id) {
    _position->SetText(Format("{0}.", mission.GetTopListPosition(id)));
    _score->SetText(ToText(mission.GetContributedAmount(id).ToInt32()));
    _topScore->SetText(ToText(mission.GetTopScore(id).ToInt32()));
    // Marks beyond the raid's goals stay as the row was made: hidden.
    for (int i = 0; i < std::min(_goals.Count(), mission.MissionsGoals.Count()); ++i)
        _goals[i]->SetActive(mission.IsCompletedGoal(i, id));

    // Also marks that no answer has come yet, which the callback tests, so it must be set before
    // the request.
    _name->SetText("...");
    // A cached record is answered at once, and the service's answer after it may come back blank for the same player.
    const auto onPlayer = [this](const Shared<PlayerDataInfoDiscovery>& player) {
        if (!player->PlayerName.empty() || _name->Text() == "...") _name->SetText(player->PlayerName);
    };
    Game().PlayerInfoController->GetPlayerInfo(id.ToString(), Bind(this, onPlayer));
}

DESCRIBE(HVTLeaderboardPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_leaderboardContainer, _leaderboardItemTemplate);
}

void HVTLeaderboardPopup::Init(Shared<Model::HVTMissionSharedModel> mission) {
    Forget();
    _mission = std::move(mission);
    _mission->HealthChanged.Add(this, &HVTLeaderboardPopup::BuildRows);
    BuildRows();
}

void HVTLeaderboardPopup::OnClose() {
    Forget();
    AnimatedPopup::OnClose();
}

void HVTLeaderboardPopup::Forget() {
    // Emptying _mission first makes a repeated call harmless: it finds null and does nothing, as
    // on the first Init.
    if (const auto mission = std::exchange(_mission, {})) mission->HealthChanged.RemoveAll(this);
}

void HVTLeaderboardPopup::BuildRows() {
    List<Guid> ids = _mission->Participants.Keys();
    Model::ModelExtensions::StableSort(
        ids, [this](Guid a, Guid b) { return _mission->GetTopListPosition(a) <=> _mission->GetTopListPosition(b); });
    // Without this, each change of health would add another full set of rows below the old ones.
    _leaderboardContainer->DestroyChildren();
    for (const Guid id : ids)
        Instantiate(_leaderboardItemTemplate, _leaderboardContainer.Get())->UpdateVisuals(*_mission, id);
}

}  // namespace Velmora
