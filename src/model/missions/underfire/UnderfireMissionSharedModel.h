#pragma once

#include "model/RandomModel.h"
#include "model/Sdk.h"

namespace Velmora::Model {

namespace Discovery {
struct UnderfireMissionDiscovery;
}

/// An escalated timed mission: the owner's team is pinned down, and other players send characters on two support
/// missions to get it out sooner.
class UnderfireMissionSharedModel : public SharedModel {
public:
    struct Participant {
        Guid PlayerId;
        OptionalText PlayerName;
        /// Reference ids in that player's roster.
        List<int64_t> Characters;
        // Present only for the owner. The last is sent under this spelling.
        Optional<List<std::string>> CharacterIds;
        Optional<List<int32_t>> CharacterLevels;
        Optional<List<int32_t>> CharacterRaritys;
        /// Its number, from 1; 0 for the owner.
        int32_t SupportMission = 0;
        bool RewardsCollected = false;

        static void Describe(TypeBuilder<Participant>& type);
    };

    struct WatchingPlayer {
        Guid PlayerId;
        // Only stored.
        int32_t PositionX = 0;
        int32_t PositionY = 0;
        bool PositionSetted = false;

        static void Describe(TypeBuilder<WatchingPlayer>& type);
    };

    /// It is for the screens to hold a supporter to the slots and the requirements.
    struct SupportMission {
        OptionalText MissionId;
        int32_t Slots = 0;
        int32_t TeamSize = 0;
        int32_t AlignmentRequirement = 0;
        int32_t MinimumRarityRequirement = 0;
        OptionalText RequiredCharacterId;
        int64_t TimeReductionPerParticipant = 0;
        /// For every participant, once all slots are filled.
        Shared<RewardEntry> Rewards;

        static void Describe(TypeBuilder<SupportMission>& type);
    };

    static constexpr int32_t SupportMissionCount = 2;

    /// Empty until the map fills it in on the model's arrival.
    Guid ModelId;
    Guid OwnerId;
    bool IsStarted = false;
    /// No command sets it.
    bool IsCompleted = false;
    /// The owner first.
    List<Participant> Participants;
    List<WatchingPlayer> Watchers;
    List<SupportMission> SupportMissions;
    int32_t MaxParticipants = 0;
    int64_t StartTime = 0;
    /// Without any support.
    int64_t Duration = 0;
    /// Only stored.
    int32_t RarityMin = 0;
    int32_t PositionX = 0;
    int32_t PositionY = 0;
    /// Only stored.
    int32_t ViewSlotsForGuildMembers = 0;
    /// The most watchers.
    int32_t ViewSlotsForOthers = 0;
    bool SupportCalled = false;
    int32_t AlignmentId = 0;
    /// For every participant.
    Shared<RewardEntry> Rewards;
    /// Only stored.
    int64_t TimeReductionPerSupporter = 0;
    RandomModel Random;

    UnderfireMissionSharedModel() = default;
    explicit UnderfireMissionSharedModel(int32_t seed) : Random(seed) {}

    int64_t GetCurrentDuration() const;
    /// 0 before the start.
    int64_t TimeRemaining(int64_t now) const;
    bool IsJoined(Guid playerId) const { return IndexOfParticipant(playerId) >= 0; }
    /// -1 for a player who is none.
    int IndexOfParticipant(Guid playerId) const;
    /// The base reward, then that of each support mission whose slots are filled.
    List<Shared<RewardEntry>> GetEarnedRewards() const;
    Shared<Discovery::UnderfireMissionDiscovery> CreateDiscovery(Guid id) const;

    static void Describe(TypeBuilder<UnderfireMissionSharedModel>& type);
};

}  // namespace Velmora::Model
