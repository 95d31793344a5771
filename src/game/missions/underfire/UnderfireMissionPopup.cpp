#include "game/missions/underfire/UnderfireMissionPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/missions/underfire/UnderfireSupportCard.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItem.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/economy/CashierModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using namespace MissionScreens;
using Engine::Routine;

namespace {

constexpr int64_t c_second = 1000;
constexpr int64_t c_minute = 60 * c_second;
constexpr int64_t c_hour = 60 * c_minute;

/// How long a mission that has not begun will last, in its largest whole unit: "02h", "60m", "01m", "45s". An hour
/// and no more is still told in minutes.
std::string FormatDuration(int64_t milliseconds) {
    const int64_t span = std::max<int64_t>(milliseconds, 0);
    if (span > c_hour) return ToText(span / c_hour, "00") + "h";
    if (span >= c_minute) return ToText(span / c_minute, "00") + "m";
    return ToText(span / c_second, "00") + "s";
}

}  // namespace

DESCRIBE(UnderfireMissionPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_content, _waiting, _closeButton, _situation, _timeLeftText, _rewardsHolder, _supportMissions)
        .REQUIRED_FIELDS(_start, _flee, _call, _collect)
        .FIELDS(_characters, _rewards, _supportCards)
        .HANDLERS(StartMissionClicked, FleeClicked, CallForSupportClicked, SendTeamToSupportMissionClicked)
        .HANDLERS(CollectRewardsClicked, CloseClicked);
}

void UnderfireMissionPopup::Init(Guid missionId, Action<bool> closedCallback) {
    StopAllRoutines();
    _closedCallback = std::move(closedCallback);
    _mission = {};
    _hasCalled = false;
    UpdateVisuals();
    StartRoutine(WaitForMission(missionId));
}

Routine UnderfireMissionPopup::WaitForMission(Guid missionId) {
    co_await Game().WhenLoaded(Root().CharacterInventoryDynamic, Root().SocialMissonsModelDynamic);
    co_await Engine::Until([missionId] { return Game().SocialMissionsController->HasUnderfireMission(missionId); });
    _mission = Game().SocialMissionsController->GetUnderfireMission(missionId);
    OnUpdate();
}

UnderfireMissionPopup::Standing UnderfireMissionPopup::Present() const {
    if (!_mission) return {};
    const bool isOver = _mission->IsCompleted || _mission->TimeRemaining(Now()) == 0;
    const Phase started = isOver ? Phase::Finished : Phase::Running;
    return {_mission->IsStarted ? started : Phase::New, _mission->SupportCalled || _hasCalled,
            _mission->Participants.Count()};
}

bool UnderfireMissionPopup::IsOwner() const {
    return _mission->OwnerId == OwnId();
}

bool UnderfireMissionPopup::IsParticipant() const {
    return _mission->IsJoined(OwnId());
}

void UnderfireMissionPopup::OnUpdate() {
    if (!_mission || !Game().VelmoraModel) return;
    if (Present() != _shown) UpdateVisuals();
    _timeLeftText->SetText(_shown.Stage == Phase::Finished ? Texts().GetText("LOC_UI_EVENTS_FINISHED")
                           : _mission->IsStarted           ? UXHelpers::FormatTime(_mission->TimeRemaining(Now()))
                                                           : FormatDuration(_mission->GetCurrentDuration()));
}

void UnderfireMissionPopup::UpdateVisuals() {
    _shown = Present();
    _waiting->SetActive(!_mission);
    _content->SetActive(bool(_mission));
    _closeButton->SetActive(true);
    if (!_mission) return;

    const bool isNew = _shown.Stage == Phase::New;
    const bool isRunning = _shown.Stage == Phase::Running;
    _start->SetActive(isNew && IsOwner());
    _flee->SetActive(isNew && IsOwner());
    _call->SetActive(isRunning && IsOwner() && !_shown.IsSupportCalled);
    _collect->SetActive(_shown.Stage == Phase::Finished && IsParticipant());
    _closeButton->SetActive(!_start->IsActiveSelf() && !_call->IsActiveSelf() && !_collect->IsActiveSelf());

    const std::string owner = _mission->Participants.front().PlayerName;
    _situation->SetText(_shown.Stage == Phase::Finished ? Texts().GetText("LOC_UI_UNDERFIRE_SAFE")
                        : IsOwner()                     ? Texts().GetText("LOC_UI_UNDERFIRE_OWN_TEAM")
                                                        : Texts().GetText("LOC_UI_UNDERFIRE_TEAM_OF", owner));
    FillCreatorCharacters();
    _rewardsHolder->SetActive(!isRunning);
    FillRewards();
    _supportMissions->SetActive(isRunning);
    for (int i = 0; i < _supportCards.Count(); ++i)
        _supportCards[i]->Show(*_mission, i + 1, _shown.IsSupportCalled && !IsOwner() && !IsParticipant());
}

void UnderfireMissionPopup::FillCreatorCharacters() {
    const auto& owner = _mission->Participants.front();
    for (int i = 0; i < _characters.Count(); ++i) {
        const bool isThere = owner.CharacterIds && owner.CharacterIds->HasIndex(i);
        _characters[i]->Owner().Parent()->SetActive(isThere);
        if (!isThere) continue;
        _characters[i]->InitAsFriend((*owner.CharacterIds)[i], {}, 0, owner.CharacterLevels.value()[i],
                                     owner.CharacterRaritys.value()[i], {});
    }
}

void UnderfireMissionPopup::FillRewards() {
    if (_shown.Stage == Phase::Finished) return ShowRewards(_rewards, ItemsOf(_mission->GetEarnedRewards()));
    auto items = _mission->Rewards->Items();
    for (const auto& support : _mission->SupportMissions) items.AddRange(support.Rewards->Items());
    ShowRewards(_rewards, items);
}

void UnderfireMissionPopup::StartMissionClicked() {
    Game().Execute<Model::StartUnderfireMissionCommand>(_mission->ModelId);
}

void UnderfireMissionPopup::FleeClicked() {
    Game().Execute<Model::CancelUnderfireMissionCommand>(Root().CharacterInventoryDynamic,
                                                         Root().SocialMissonsModelDynamic, _mission->ModelId);
    CloseClicked(true);
}

void UnderfireMissionPopup::CallForSupportClicked() {
    _hasCalled = true;
    Game().Execute<Model::CallForHelpUnderfireMissionCommand>(Root().Player, _mission->ModelId);
}

void UnderfireMissionPopup::SendTeamToSupportMissionClicked(int number) {
    const auto mission = _mission;
    CloseClicked(false);
    if (!UnderfireSupportCard::HasRoom(*mission, number)) return;
    OpenOnTop<TeamSelectionPopup3D>([=](TeamSelectionPopup3D& popup) { popup.Init(mission, number - 1); });
}

void UnderfireMissionPopup::CollectRewardsClicked() {
    if (!_collecting.IsRunning()) _collecting = StartRoutine(Collect());
}

Routine UnderfireMissionPopup::Collect() {
    const Guid id = _mission->ModelId;
    const auto followed = Root().SocialMissonsModelDynamic.Ref();
    Game().PlayerInfoController->UpdatePlayerInfo([](auto& record) { ++record.SUnderFireMissionsWon; }, true);
    Game().Execute<Model::CollectUnderfireMissionCommand>(id, Root().CharacterInventoryDynamic, followed,
                                                          Root().Cashier);
    co_await Engine::While([=] { return bool(followed->GetUnderFireById(id)); });

    const auto entries = followed->UnderfireRewardEntries.ValueOr(id).Select(
        [](int64_t entryId) { return Root().Cashier->GetRewardEntryById(entryId); });
    // First, so that what the map opens again does not cover the rewards.
    CloseClicked(true);
    OpenOnTop<RewardPopup>([entries](RewardPopup& popup) { popup.Init(entries); });
}

void UnderfireMissionPopup::CloseClicked(bool updateMap) {
    const Action<bool> callback = std::exchange(_closedCallback, {});
    Close();
    if (callback) callback(updateMap);
}

}  // namespace Velmora
