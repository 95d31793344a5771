/*
 * Derives what an Underfire mission does not store: its shortened duration, the time left, the
 * rewards earned and the record by which others discover it. All of it is worked out afresh from
 * Participants and SupportMissions on each call, so a join counts at once. The link between the
 * two lists is Participant::SupportMission, a number from 1 that has to be lowered by 1 to index
 * SupportMissions.
 */
#include "model/missions/underfire/UnderfireMissionSharedModel.h"

#include "model/economy/RewardEntry.h"
#include "model/missions/WireNames.h"
#include "model/social/Discovery.h"

namespace Velmora::Model {

DESCRIBE(UnderfireMissionSharedModel::Participant) {
    InMissions(type).FIELDS(PlayerId, PlayerName, Characters, CharacterIds, CharacterLevels, CharacterRaritys,
                            SupportMission, RewardsCollected);
}

DESCRIBE(UnderfireMissionSharedModel::WatchingPlayer) {
    InMissions(type).FIELDS(PlayerId, PositionX, PositionY, PositionSetted);
}

DESCRIBE(UnderfireMissionSharedModel::SupportMission) {
    InMissions(type).FIELDS(MissionId, Slots, TeamSize, AlignmentRequirement, MinimumRarityRequirement,
                            RequiredCharacterId, TimeReductionPerParticipant, Rewards);
}

DESCRIBE(UnderfireMissionSharedModel) {
    InMissions(type).Base<SharedModel>().FIELDS(ModelId, OwnerId, IsStarted, IsCompleted, Participants, Watchers,
                                                SupportMissions, MaxParticipants, StartTime, Duration, RarityMin,
                                                PositionX, PositionY, ViewSlotsForGuildMembers, ViewSlotsForOthers,
                                                SupportCalled, AlignmentId, Rewards, TimeReductionPerSupporter, Random);
}

// Each supporter takes off the share of the support mission joined: from 3,600,000 ms, two
// supporters at 600,000 each leave 2,400,000.
int64_t UnderfireMissionSharedModel::GetCurrentDuration() const {
    int64_t duration = Duration;
    for (const Participant& participant : Participants) {
        // The owner's 0 becomes -1, which is no index and so takes nothing off. Widening before
        // the subtraction keeps even the lowest int32_t from overflowing.
        const int64_t index = int64_t{participant.SupportMission} - 1;
        if (SupportMissions.HasIndex(index)) duration -= SupportMissions[index].TimeReductionPerParticipant;
    }
    return duration;
}

// Support moves the end forward, possibly to before `now`; the lower bound of 0 then makes the
// mission read as over.
int64_t UnderfireMissionSharedModel::TimeRemaining(int64_t now) const {
    return std::max<int64_t>(StartTime + GetCurrentDuration() - now, 0);
}

int UnderfireMissionSharedModel::IndexOfParticipant(Guid playerId) const {
    return Participants.FindIndex([&](const Participant& participant) { return participant.PlayerId == playerId; });
}

List<Shared<RewardEntry>> UnderfireMissionSharedModel::GetEarnedRewards() const {
    List<Shared<RewardEntry>> earned{Rewards};
    for (int i = 0; i < SupportMissions.Count(); ++i) {
        // Numbers start at 1, hence i + 1. With 3 slots, 2 supporters earn nothing extra and the
        // third adds the reward.
        const int supporters =
            Participants.Count([&](const Participant& participant) { return participant.SupportMission == i + 1; });
        if (supporters >= SupportMissions[i].Slots) earned.Add(SupportMissions[i].Rewards);
    }
    return earned;
}

// Takes the id from the caller because ModelId may still be empty. Both participant counts include
// the owner, and the duration is a snapshot that already has the support taken off.
Shared<Discovery::UnderfireMissionDiscovery> UnderfireMissionSharedModel::CreateDiscovery(Guid id) const {
    const auto record = New<Discovery::UnderfireMissionDiscovery>();
    record->ModelId = id;
    record->CreatorPlayerId = OwnerId;
    record->Participants = Participants.Count();
    record->ParticipantsMax = MaxParticipants;
    record->StartTime = StartTime;
    record->Duration = GetCurrentDuration();
    record->Watchers = Watchers.Count();
    record->WatchersMax = ViewSlotsForOthers;
    record->SupportCalled = SupportCalled;
    record->BucketId = Discovery::DefaultBucket;
    return record;
}

}  // namespace Velmora::Model
