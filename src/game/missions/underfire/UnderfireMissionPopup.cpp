/*
 * Shows one mission in whichever of four views its state calls for, and turns the player's clicks
 * into commands. Init waits for the mission and its models, after which UpdateVisuals hides
 * everything and lets one Show method switch on what it needs. The click handlers check who the
 * player is and how far the mission has come before they execute anything; starting and collecting
 * then wait a limited time for the result and rebuild the view from the mission. The number of the
 * selected support mission and the label of the running clock are kept between these steps.
 */
#include "game/missions/underfire/UnderfireMissionPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Label.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/rewards/RewardItem.h"
#include "game/ux/rewards/RewardItemHelper.h"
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
constexpr float c_replySeconds = 5;

/// How long a mission that has not begun will last, in its largest whole unit: "02h", "60m", "01m", "45s". An hour
/// and no more is still told in minutes.
std::string FormatDuration(int64_t milliseconds) {
    // A negative span counts as none and gives "00s".
    const int64_t span = std::max<int64_t>(milliseconds, 0);
    // The division drops the remainder: 5,400,000 ms, an hour and a half, gives "01h".
    if (span > c_hour) return ToText(span / c_hour, "00") + "h";
    if (span >= c_minute) return ToText(span / c_minute, "00") + "m";
    return ToText(span / c_second, "00") + "s";
}

/// Until the service's answer has come, or it has been awaited long enough to be given up.
Routine WaitForReply(std::function<bool()> isAnswered) {
    // It ends in the same way on an answer and on a timeout, so the caller has to look at the
    // state itself afterwards. An answer that is already there costs no frame.
    for (float waited = 0; !isAnswered() && waited < c_replySeconds; waited += Engine::Time::Delta())
        co_await Engine::NextFrame();
}

}  // namespace

// The lists of cards and places are not marked as required: the views go by the count of each
// list, so one with fewer objects just shows fewer.
DESCRIBE(UnderfireMissionPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_newMissionContent, _mainMissionContent, _finishedMissionContent, _supportMissionContent)
        .REQUIRED_FIELDS(_missionSelectionButtons, _closeButton, _durationText, _supportNotCalled, _supportCalled)
        .REQUIRED_FIELDS(_timeLeftText, _timeLeftTextSupportCalled, _supportMission1Rewards, _supportMission2Rewards)
        .REQUIRED_FIELDS(_supportMissionCreatorName, _supportMissionTeamsSent, _supportMissionTitle)
        .REQUIRED_FIELDS(_supportMissionAvailable, _supportMissionNotAvailable, _timeLeftTextSupportMissionAvailable)
        .REQUIRED_FIELDS(_timeLeftTextSupportMissionNotAvailable, _supportMissionRewardsHolder, _newMissionRewards)
        .REQUIRED_FIELDS(_finishedMissionRewards)
        .FIELDS(_characters, _supportMission1Slots, _supportMission1Filled, _supportMission2Slots)
        .FIELDS(_supportMission2Filled, _supportMissionSlots, _supportMissionFilled)
        .HANDLERS(StartMissionClicked, FleeClicked, CallForSupportClicked, SupportMissionClicked)
        .HANDLERS(SendTeamToSupportMissionClicked, CollectRewardsClicked, CloseClicked);
}

// Puts the popup back to its empty state before it waits, so that nothing of a mission shown
// earlier is left on screen.
void UnderfireMissionPopup::Init(Guid missionId, Action<bool> closedCallback) {
    // A wait left over from an earlier Init would otherwise still finish, and put its own mission
    // in place of this one.
    StopAllRoutines();
    _closedCallback = std::move(closedCallback);
    _mission = {};
    _currentSupportMission = 0;
    Clear();
    HideAll();
    // A mission that never arrives leaves nothing to decide, and so can be left.
    _closeButton->SetActive(true);
    StartRoutine(WaitForMission(missionId));
}

// The mission stays in a local until both models have loaded, and _mission is set right before the
// first view is built. Until then OnUpdate finds no mission and does nothing.
Routine UnderfireMissionPopup::WaitForMission(Guid missionId) {
    co_await Engine::Until([missionId] { return Game().SocialMissionsController->HasUnderfireMission(missionId); });
    const auto mission = Game().SocialMissionsController->GetUnderfireMission(missionId);
    co_await Game().WhenLoaded(Root().CharacterInventoryDynamic, Root().SocialMissonsModelDynamic);
    _mission = mission;
    UpdateVisuals(false);
}

bool UnderfireMissionPopup::IsOwner() const {
    return _mission->OwnerId == OwnId();
}

bool UnderfireMissionPopup::IsParticipant() const {
    return _mission->IsJoined(OwnId());
}

// The names come in the order of the participants. Their count also serves as the number of places
// taken, both for the filled marks and for the check that a place is free.
List<std::string> UnderfireMissionPopup::SendersTo(int32_t number) const {
    List<std::string> names;
    for (const auto& participant : _mission->Participants) {
        if (participant.SupportMission == number) names.Add(participant.PlayerName);
    }
    return names;
}

// Writes only the text of the clock. When the time runs out the view stays as it is until
// something calls UpdateVisuals.
void UnderfireMissionPopup::OnUpdate() {
    if (_mission && _mission->IsStarted && _currentTimeLeftText)
        _currentTimeLeftText->SetText(UXHelpers::FormatTime(_mission->TimeRemaining(Now())));
}

// Chooses the view from the mission's state alone, apart from the forced call for support and the
// selected number. HideAll and Clear come first because the Show methods switch on their own parts
// and don't switch off those of another view.
void UnderfireMissionPopup::UpdateVisuals(bool forceCallForSupport) {
    HideAll();
    Clear();
    if (!_mission->IsStarted) return ShowNewMission();
    // Either sign ends the running views: a mission marked as completed counts as finished with
    // time left, and so does one whose time is up without the mark.
    if (!_mission->IsCompleted && _mission->TimeRemaining(Now()) > 0) {
        const bool isCalled = _mission->SupportCalled || forceCallForSupport;
        // The buttons that lead to the support missions appear only once support has been called,
        // in the main view and in the support view alike.
        if (isCalled) _missionSelectionButtons->SetActive(true);
        return _currentSupportMission > 0 ? ShowSupportMission(_currentSupportMission) : ShowMainView(isCalled);
    }
    ShowFinishedMission();
}

// The close button goes too, so each view has to decide anew whether the player may leave.
void UnderfireMissionPopup::HideAll() {
    for (const auto& view : {_newMissionContent, _mainMissionContent, _finishedMissionContent, _supportMissionContent,
                             _missionSelectionButtons, _closeButton})
        view->SetActive(false);
}

// Without a label the clock has nothing to write to, so a view without a countdown is left alone
// by OnUpdate.
void UnderfireMissionPopup::Clear() {
    _currentTimeLeftText = {};
    // The parent is switched, not the card, which matches how FillCreatorCharacters brings it
    // back.
    for (const auto& card : _characters) card->Owner().Parent()->SetActive(false);
    for (const auto& rewards : {_newMissionRewards, _finishedMissionRewards}) rewards->ClearHolder();
    for (const auto& tile : {_supportMission1Rewards, _supportMission2Rewards, _supportMissionRewardsHolder})
        tile->Owner().SetActive(false);
}

void UnderfireMissionPopup::FillCreatorCharacters() {
    // A mission that arrives without its owner, or with a card only in part, shows no card for it.
    if (_mission->Participants.empty()) return;
    // The first participant is taken to be the owner, as it is in the support view.
    const auto& owner = _mission->Participants.front();
    for (int i = 0; i < _characters.Count(); ++i) {
        // The three lists may be absent or differ in length, and a card needs its entry in each.
        // With three ids but two levels, the third card stays hidden.
        const bool isThere = owner.CharacterIds && owner.CharacterIds->HasIndex(i) && owner.CharacterLevels &&
                             owner.CharacterLevels->HasIndex(i) && owner.CharacterRaritys &&
                             owner.CharacterRaritys->HasIndex(i);
        _characters[i]->Owner().Parent()->SetActive(isThere);
        if (!isThere) continue;
        _characters[i]->InitAsFriend((*owner.CharacterIds)[i], {}, 0, owner.CharacterLevels.value()[i],
                                     owner.CharacterRaritys.value()[i], {});
    }
}

// Shows what can be won altogether: the mission's own rewards followed by those of its support
// missions. The duration is written once and no countdown is set, since no time runs before the
// start.
void UnderfireMissionPopup::ShowNewMission() {
    _newMissionContent->SetActive(true);
    FillCreatorCharacters();
    // Only the owner has the choice to make; anybody else could not otherwise leave.
    _closeButton->SetActive(!IsOwner());
    auto items = ItemsOf({_mission->Rewards});
    for (const auto& support : _mission->SupportMissions) items.AddRange(ItemsOf({support.Rewards}));
    _newMissionRewards->SetRewards(items);
    _durationText->SetText(FormatDuration(_mission->GetCurrentDuration()));
}

void UnderfireMissionPopup::ShowMainView(bool isCalled) {
    _mainMissionContent->SetActive(true);
    FillCreatorCharacters();
    // Also for an owner who has not called for help: the call is a choice, and the mission may run for hours.
    _closeButton->SetActive(true);
    _supportCalled->SetActive(isCalled);
    _supportNotCalled->SetActive(!isCalled);
    ShowCountdown(isCalled ? _timeLeftTextSupportCalled : _timeLeftText);

    const auto& supports = _mission->SupportMissions;
    const std::array<const Objects*, 2> slots{&_supportMission1Slots, &_supportMission2Slots};
    const std::array<const Objects*, 2> filled{&_supportMission1Filled, &_supportMission2Filled};
    for (int32_t k = 0; k < 2; ++k) {
        // A support mission that the mission lacks has 0 places, so its row is empty.
        const int32_t places = supports.HasIndex(k) ? supports[k].Slots : 0;
        // The screen may hold fewer objects than there are places: 5 places with 3 objects show 3.
        UXHelpers::ShowFirst(*slots[k], std::min(places, slots[k]->Count()));
        // The index k counts from 0, while senders are recorded under numbers from 1.
        UXHelpers::ShowFirst(*filled[k], std::min(SendersTo(k + 1).Count(), filled[k]->Count()));
    }
    // Clear has hidden both tiles, so the tile of an absent support mission stays hidden.
    for (int32_t k = 0; k < supports.Count(); ++k) {
        auto items = ItemsOf({supports[k].Rewards});
        // There is one tile for each support mission, so only the first reward is shown.
        if (!items.empty()) items.resize(1);
        ShowRewards({k == 0 ? _supportMission1Rewards : _supportMission2Rewards}, items);
    }
}

// The number must be from 1 to the count of support missions; SupportMissionClicked checks this
// before it stores the number.
void UnderfireMissionPopup::ShowSupportMission(int32_t number) {
    const auto& terms = _mission->SupportMissions.at(number - 1);
    const List<std::string> senders = SendersTo(number);
    _supportMissionContent->SetActive(true);
    _closeButton->SetActive(true);
    // The owner stands here by name alone, without the cards of the other views.
    _supportMissionCreatorName->SetText(_mission->Participants.empty() ? ""
                                                                       : _mission->Participants.front().PlayerName);

    std::string sentBy = "Teams sent by";
    // The first name follows a space and the later ones a comma: two senders A and B give "Teams
    // sent by A, B".
    for (int i = 0; i < senders.Count(); ++i) sentBy += (i > 0 ? ", " : " ") + senders[i];
    _supportMissionTeamsSent->SetText(sentBy);

    // The title below uses this limited number too, so it agrees with the places on screen.
    const int32_t shown = std::min(terms.Slots, _supportMissionSlots.Count());
    UXHelpers::ShowFirst(_supportMissionSlots, shown);
    UXHelpers::ShowFirst(_supportMissionFilled, std::min(senders.Count(), _supportMissionFilled.Count()));
    _supportMissionTitle->SetText(Texts().GetText("LOC_UI_INSTRUCTION_SUPPORT_MISSION", shown));

    // A team can be sent by a player who neither owns the mission nor has joined it, while a place
    // is free: 2 senders for 3 places leave one, 3 leave none.
    const bool isAvailable = !IsOwner() && senders.Count() < terms.Slots && !IsParticipant();
    _supportMissionAvailable->SetActive(isAvailable);
    _supportMissionNotAvailable->SetActive(!isAvailable);
    ShowCountdown(isAvailable ? _timeLeftTextSupportMissionAvailable : _timeLeftTextSupportMissionNotAvailable);

    auto items = ItemsOf({terms.Rewards});
    if (!items.empty()) items.resize(1);
    ShowRewards({_supportMissionRewardsHolder}, items);
}

void UnderfireMissionPopup::ShowFinishedMission() {
    _finishedMissionContent->SetActive(true);
    FillCreatorCharacters();
    // One who did not take part has nothing to collect, and could not otherwise leave.
    _closeButton->SetActive(!IsParticipant());
    _finishedMissionRewards->SetRewards(ItemsOf(_mission->GetEarnedRewards()));
}

// Besides writing a first text, it remembers the label, which OnUpdate then overwrites with the
// time remaining.
void UnderfireMissionPopup::ShowCountdown(const Handle<Engine::Label>& label) {
    _currentTimeLeftText = label;
    label->SetText(UXHelpers::FormatTime(_mission->GetCurrentDuration()));
}

// A second click while the first start still waits for its answer is ignored.
void UnderfireMissionPopup::StartMissionClicked() {
    if (IsOwner() && !_mission->IsStarted && !_starting.IsRunning()) _starting = StartRoutine(Start());
}

Routine UnderfireMissionPopup::Start() {
    const auto mission = _mission;
    Game().Execute<Model::StartUnderfireMissionCommand>(mission->ModelId);
    // A start that the service never confirms can be asked for again.
    co_await WaitForReply([mission] { return mission->IsStarted; });
    // A confirmed start leads to a running view here, and an unconfirmed one back to the view with
    // the choice.
    UpdateVisuals(false);
}

void UnderfireMissionPopup::FleeClicked() {
    if (!IsOwner() || _mission->IsStarted) return;
    Game().Execute<Model::CancelUnderfireMissionCommand>(Root().CharacterInventoryDynamic,
                                                         Root().SocialMissonsModelDynamic, _mission->ModelId);
    // The mission has been cancelled, so the map is told to refresh.
    CloseClicked(true);
}

void UnderfireMissionPopup::CallForSupportClicked() {
    if (!IsOwner() || _mission->SupportCalled) return;
    Game().Execute<Model::CallForHelpUnderfireMissionCommand>(Root().Player, _mission->ModelId);
    UpdateVisuals(true);
}

void UnderfireMissionPopup::SupportMissionClicked(int32_t number) {
    // A mission may come with fewer support missions than the screen has buttons for.
    // The overview is number 0.
    if (number > 0 && !_mission->SupportMissions.HasIndex(number - 1)) return;
    // Kept in a field so that a later UpdateVisuals comes back to the same support mission.
    _currentSupportMission = number;
    UpdateVisuals(false);
}

void UnderfireMissionPopup::SendTeamToSupportMissionClicked() {
    if (_mission->TimeRemaining(Now()) == 0 || IsParticipant() || IsOwner()) return;
    // Both are copied because the popup closes before the team selection opens, and the callback
    // below carries them along by value.
    const auto mission = _mission;
    const int32_t number = _currentSupportMission;
    if (!mission->SupportMissions.HasIndex(number - 1)) return;
    CloseClicked(false);
    if (SendersTo(number).Count() >= mission->SupportMissions.at(number - 1).Slots) return;
    // The team selection takes an index from 0, so support mission 1 is passed as 0.
    OpenOnTop<TeamSelectionPopup3D>([=](TeamSelectionPopup3D& popup) { popup.Init(mission, number - 1); });
}

// Only a participant may collect, and only when the time is up; a collect already under way is not
// started twice.
void UnderfireMissionPopup::CollectRewardsClicked() {
    if (_mission->TimeRemaining(Now()) > 0 || !IsParticipant()) return;
    if (!_collecting.IsRunning()) _collecting = StartRoutine(Collect());
}

Routine UnderfireMissionPopup::Collect() {
    // The id and the model are held in locals for the whole wait, which goes on over many frames.
    const Guid id = _mission->ModelId;
    const auto followed = Root().SocialMissonsModelDynamic.Ref();
    // The player can't close the popup by this button while the answer is awaited.
    _closeButton->SetActive(false);
    Game().Execute<Model::CollectUnderfireMissionCommand>(id, Root().CharacterInventoryDynamic, followed,
                                                          Root().Cashier);
    // A collect that the service never answers leaves the mission to be collected again, and the win uncounted.
    co_await WaitForReply([=] { return !followed->GetUnderFireById(id); });
    // The mission's absence from the model is the sign of success. If it is still there the wait
    // has run out, and the rebuilt view lets the player try again.
    if (followed->GetUnderFireById(id)) {
        UpdateVisuals(false);
        co_return;
    }
    Game().PlayerInfoController->UpdatePlayerInfo([](auto& record) { ++record.SUnderFireMissionsWon; }, true);

    // The ids are turned into entries before the popup closes, and the reward popup gets its own
    // copy of the list.
    const auto entries = followed->UnderfireRewardEntries.ValueOr(id).Select(
        [](int64_t entryId) { return Root().Cashier->GetRewardEntryById(entryId); });
    // First, so that what the map opens again does not cover the rewards.
    CloseClicked(true);
    OpenOnTop<RewardPopup>([entries](RewardPopup& popup) { popup.Init(entries); });
}

// The callback is taken out of its field first, so it runs once at most, even if closing is asked
// for again. It is called after Close, so whatever it opens comes after this popup has gone.
void UnderfireMissionPopup::CloseClicked(bool updateMap) {
    const Action<bool> callback = std::exchange(_closedCallback, {});
    Close();
    if (callback) callback(updateMap);
}

}  // namespace Velmora
