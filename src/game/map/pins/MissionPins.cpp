/*
 * Ties the mission pins to the models behind them: timed missions, the current case's target and
 * the two kinds of shared mission. A pin holds its model or position record, reads its spot from
 * there in StoredSpot and writes it back through a command in StoreSpot. Init must come first,
 * since these methods use the held pointer unchecked. On a refresh, MapPins drops the pins whose
 * IsStale is true before it adds or places others. Between refreshes, OnUpdate turns the mission's
 * state and remaining time into what a countdown pin shows.
 */
#include "game/map/pins/MissionPins.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/map/SocialMissionsController.h"
#include "game/shell/GameManager.h"
#include "game/ux/Localization.h"
#include "game/ux/animation/UIAnimation.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using namespace Model;

VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

int64_t Now() {
    return Game().Pipeline->Time();
}

}  // namespace

DESCRIBE(AreaOfInterest) {
    type.Base<CountdownPin>().REQUIRED_FIELDS(EscalationAnim, EscalationOutroAnim, _lockedRoot, _unlockedAt);
}

// Runs again on an existing pin when a reload has replaced the mission's model; the pin then keeps
// its object and follows the new model.
void AreaOfInterest::Init(Shared<TimedMissionProgress> mission) {
    _mission = std::move(mission);
    Identify(_mission->MissionId);
    // Brings the look and the name in line at once, without waiting for the next update.
    OnUpdate();
}

bool AreaOfInterest::IsStale() const {
    // Compares by RefId and not by pointer, so a pin outlives the replacement of its model and
    // MapPins can hand it the new one.
    return !Root().TimedMissionsDynamic->GetMissionProgressByRefId(_mission->RefId);
}

void AreaOfInterest::UpdateLockedState() {
    // One constant serves both the test and the level shown, which keeps them about the same
    // feature.
    constexpr auto feature = LevelupFeature::TimedMissions;
    const bool isLocked = !PlayerLevelFeatures::IsFeatureAvailable(Game().Content(), feature, Root().Player->Level);
    _lockedRoot->SetActive(isLocked);
    _unlockedAt->Owner().Parent()->SetActive(isLocked);
    _unlockedAt->SetText(ToText(PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), feature)));
}

MissionPin::Spot AreaOfInterest::StoredSpot() const {
    return {_mission->MapCoordinateX, _mission->MapCoordinateY};
}

// Can be const because the spot is kept in the model, which the command changes; the pin itself
// only moves when MapPins moves it.
void AreaOfInterest::StoreSpot(Spot spot) const {
    Game().Execute<SetTimedMissionLocationCommand>(Root().TimedMissionsDynamic, _mission->RefId, spot.X, spot.Y);
}

void AreaOfInterest::OnUpdate() {
    if (!_mission || !Game().VelmoraModel) return;
    const int64_t remaining = _mission->TimeRemaining(Now());
    if (_mission->IsStarted) {
        ShowProgress(remaining, _mission->Duration);
    } else {
        // Expiry is asked about only for a mission that hasn't been started; a started one that
        // runs out shows as progress with 0 remaining.
        Show(_mission->IsExpired(Now()) ? Look::Expired : Look::Available);
    }
    // Only a started mission with no time left reads as completed. One that expired without being
    // started keeps its name.
    _locationTypeText->SetText(_mission->IsStarted && remaining == 0
                                   ? Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED")
                                   : Texts().GetTimedMissionName(_mission->MissionId));
}

DESCRIBE(MapCaseTarget) {
    type.Base<MissionPin>().REQUIRED_FIELDS(_targetImage);
}

// With a next requirement of 50, an intel of 49 gives null and 50 gives the case. MapPins makes
// the pin from this and IsStale compares with it, so the pin goes when the case closes, gives way
// to another, or asks for more intel than there is.
Shared<CaseProgressionModel> MapCaseTarget::DueCase() {
    const auto file = Root().CaseContainerDynamic->GetCurrentCase();
    const bool isDue = file && !file->CaseClosed && file->Intel >= file->GetNextIntelRequirement(Game().Content());
    return isDue ? file : nullptr;
}

void MapCaseTarget::Init(Shared<CaseProgressionModel> file) {
    _case = std::move(file);
    const std::string target = _case->GetCurrentTarget(Game().Content());
    // Without a target the image stays as it was, but the case is already held, so the spot and
    // IsStale still work.
    if (target.empty()) return;
    CharacterRosterIconHolder::AsyncSetIcon(_targetImage, CharacterHelpers::GetCharacterVisualId(target));
}

MissionPin::Spot MapCaseTarget::StoredSpot() const {
    return {_case->MapTargetCoordinateX, _case->MapTargetCoordinateY};
}

void MapCaseTarget::StoreSpot(Spot spot) const {
    // The command gets no case id. Refresh removes a pin whose case is no longer due before it
    // stores any spots.
    Game().Execute<SetCaseTargetPositionCommand>(Root().CaseContainerDynamic, spot.X, spot.Y);
}

DESCRIBE(SocialMissionPin) {
    type.Base<CountdownPin>().REQUIRED_FIELDS(EscalateIntroAnim);
}

void SocialMissionPin::Init(Shared<SocialMissionPosition> position) {
    _position = std::move(position);
    // Only the position is known here, not the mission itself; the OnUpdate of the derived pins
    // replaces the blank look later.
    Show(Look::Blank);
}

Guid SocialMissionPin::MissionId() const {
    return _position->Id;
}

MissionPin::Spot SocialMissionPin::StoredSpot() const {
    return {_position->MapCoordinateX, _position->MapCoordinateY};
}

DESCRIBE(MapHVTMission) {
    type.Base<SocialMissionPin>();
}

// Looked up by id on each call and not kept, so the pin picks the mission up once the controller
// has it. The result may be null until then.
Shared<HVTMissionSharedModel> MapHVTMission::MissionModel() const {
    return Game().SocialMissionsController->GetHVTMission(MissionId());
}

bool MapHVTMission::IsStale() const {
    // Compares the records themselves, unlike the timed pin: a new record under the same id makes
    // this pin stale, and Refresh can then make another from the new record.
    return Root().SocialMissonsModelDynamic->GetHVTById(MissionId()) != _position;
}

void MapHVTMission::StoreSpot(Spot spot) const {
    Game().Execute<SetHVTMissionPositionCommand>(Root().SocialMissonsModelDynamic, MissionId(), spot.X, spot.Y);
}

void MapHVTMission::OnUpdate() {
    const auto raid = Game().VelmoraModel ? MissionModel() : nullptr;
    if (!raid) return;
    if (!raid->IsStarted()) return Show(Look::Available);
    // A completed raid counts as having no time left, even if it ended early: completed with 300
    // remaining, it is still shown with 0.
    ShowProgress(raid->IsCompleted() ? 0 : raid->TimeRemaining(Now()), raid->Duration, Look::Over);
}

DESCRIBE(MapUnderfireMission) {
    type.Base<SocialMissionPin>();
}

Shared<UnderfireMissionSharedModel> MapUnderfireMission::MissionModel() const {
    return Game().SocialMissionsController->GetUnderfireMission(MissionId());
}

bool MapUnderfireMission::IsStale() const {
    return Root().SocialMissonsModelDynamic->GetUnderFireById(MissionId()) != _position;
}

void MapUnderfireMission::StoreSpot(Spot spot) const {
    Game().Execute<SetUnderfireMissionPositionCommand>(Root().SocialMissonsModelDynamic, MissionId(), spot.X, spot.Y);
}

void MapUnderfireMission::OnUpdate() {
    const auto mission = Game().VelmoraModel ? MissionModel() : nullptr;
    // A mission that has arrived but not started returns here too, so its pin keeps the blank look
    // from Init, where the HVT pin would show as available.
    if (!mission || !mission->IsStarted) return;
    const int64_t remaining = mission->IsCompleted ? 0 : mission->TimeRemaining(Now());
    ShowProgress(remaining, mission->Duration, Look::Over);
    // Has to follow `remaining` and not the clock, so that a mission completed early also gets the
    // text. Before that, this method leaves the label alone.
    if (remaining == 0) _locationTypeText->SetText(Texts().GetText("LOC_UI_TIMED_MISSION_COMPLETED"));
}

}  // namespace Velmora
