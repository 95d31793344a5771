#pragma once

#include "model/Sdk.h"
#include "model/economy/EconomyTypes.h"

namespace Velmora::Model {

struct StatOverride;

namespace Discovery {
struct HVTMissionDiscovery;
}

/// A raid on three high-value targets whose health all its participants wear down together, each in battles of their
/// own. Its four goals pay every player who completes them, once.
class HVTMissionSharedModel : public SharedModel {
public:
    enum class GoalId : int32_t {
        None,
        // The tables name these as they stand.
        // NOLINTBEGIN(readability-identifier-naming)
        Raid_FinalBlow,
        Raid_Wound,
        Raid_MostDamage,
        Raid_FirstAttack,
        Raid_MostDamageSingle,
        Raid_Stun,
        Raid_Confuse,
        Raid_Slow,
        Raid_DoT,
        Raid_Convict,
        // NOLINTEND(readability-identifier-naming)
    };

    struct Contribution {
        FixedPoint Amount;

        static void Describe(TypeBuilder<Contribution>& type);
    };

    struct Target {
        OptionalText CharacterID;
        int32_t Rarity = 0;
        int32_t Level = 0;
        FixedPoint MaxHealth;
        FixedPoint PhysicalDamage;
        FixedPoint PhysicalDefence;
        /// The damage dealt, by player.
        OrderedMap<Guid, Contribution> Contributions;

        FixedPoint GetCurrentHealth() const;

        static void Describe(TypeBuilder<Target>& type);
    };

    struct MissionGoal {
        GoalId GoalID = GoalId::None;
        OptionalText GachaBox;
        int32_t GachaPulls = 0;
        /// Pulled in the creator's ledger, and the same for everybody.
        Shared<RewardEntry> Rewards;
        int32_t RandomState = 0;
        bool Exclusive = false;
        /// Only stored.
        OrderedMap<Guid, Contribution> Contributions;
        Optional<List<Guid>> Claimed;

        bool IsClaimedBy(Guid playerId) const { return Claimed && Claimed->Contains(playerId); }

        static void Describe(TypeBuilder<MissionGoal>& type);
    };

    struct Participant : Object {
        int32_t MapCoordinateX = 0;
        int32_t MapCoordinateY = 0;
        bool IsMapCoordinatesSet = false;
        /// The battles started.
        int32_t Attempts = 0;
        /// The damage of each finished battle.
        Optional<List<FixedPoint>> TopScores;
        Optional<List<GoalId>> SpecialGoalsCompleted;

        static void Describe(TypeBuilder<Participant>& type);
    };

    Guid Creator;
    Guid CreatorGuild;
    int32_t CreatorGuildSpacesLeft = 0;
    int64_t CreationTime = 0;
    /// 0 until the creator starts the raid.
    int64_t StartTime = 0;
    // These three and `Expiry` are for the service.
    int32_t EscalationsMaxPopNoGuild = 0;
    int32_t EscalationsMinPop = 0;
    int32_t EscalationsMaxPopWithGuild = 0;
    int32_t MaxParticipants = 0;
    int32_t MaxWatchers = 0;
    int64_t Expiry = 0;
    FixedPoint HealthMultiplier;
    /// By target.
    List<FixedPoint> HealthMultiplierSpread;
    FixedPoint DamageMultiplier;
    int64_t BattleTimeLimit = 0;
    int32_t BattleTurnLimit = 0;
    List<Target> Targets;
    /// The battle scene.
    OptionalText LocationID;
    int64_t Duration = 0;
    /// A player must have the cost to start a battle, but does not pay it.
    CurrencyType CostType = CurrencyType::None;
    int32_t Cost = 0;
    int32_t MaxAttempts = 0;
    /// In the order of joining, which decides ties. One who joins brings their watcher's record along.
    OrderedMap<Guid, Shared<Participant>> Participants;
    OrderedMap<Guid, Shared<Participant>> Watchers;
    List<MissionGoal> MissionsGoals;

    Event<> HealthChanged;

    bool IsStarted() const { return StartTime != 0; }
    /// The whole duration before the start.
    int64_t TimeRemaining(int64_t now) const;
    /// Less than one point of health is left.
    bool IsCompleted() const;
    bool HasFailed(int64_t now) const;
    bool HasEnded(int64_t now) const { return IsCompleted() || HasFailed(now); }

    FixedPoint GetCurrentHealth() const;
    FixedPoint GetMaxHealth() const;
    FixedPoint GetMaxHealth(int32_t target) const { return Targets[target].MaxHealth; }

    int32_t GetRemainingAttempts(Guid playerId) const;
    FixedPoint GetContributedAmount(Guid playerId) const;
    /// From 1; equals share a place.
    int32_t GetTopListPosition(Guid playerId) const;
    // These two, about single battles, throw for a player who is no participant.
    FixedPoint GetTopScore(Guid playerId) const;
    int32_t GetTopListPositionSingle(Guid playerId) const;

    /// Without a player, by anybody.
    bool IsCompletedGoal(int32_t goal, Guid playerId = {}) const;
    /// A goal for the best player lists the empty id while nobody has done damage.
    List<Guid> GetCompletors(int32_t goal) const;
    bool CanClaim(int32_t goal, Guid playerId) const;
    bool HasRewardsToClaim(Guid playerId) const;

    /// Books damage by target position. The list may be shorter than `Targets`; a longer one fails once the targets
    /// that there are have taken their changes.
    void ContributeToMission(Guid senderId, const List<FixedPoint>& enemyHealthChange);

    /// What makes a character enter a battle as that target, with the health that it has left.
    static List<StatOverride> GetStatOverrides(const Target& target);
    Shared<Discovery::HVTMissionDiscovery> CreateDiscovery(Guid id) const;

    static void Describe(TypeBuilder<HVTMissionSharedModel>& type);

private:
    using Score = FixedPoint (HVTMissionSharedModel::*)(Guid) const;

    int32_t PositionBy(Score score, Guid playerId) const;
    Guid BestBy(Score score) const;
};
ENUM_NAMES(HVTMissionSharedModel::GoalId, None, Raid_FinalBlow, Raid_Wound, Raid_MostDamage, Raid_FirstAttack,
           Raid_MostDamageSingle, Raid_Stun, Raid_Confuse, Raid_Slow, Raid_DoT, Raid_Convict);

}  // namespace Velmora::Model
