/*
 * Declares the commands that act on timed missions, from refreshing the board to collecting the
 * rewards. They carry ids and model references, and leave the rules of generation and payout to
 * TimedMissionModel. Where a command declares a Check, that is a const test which returns a
 * Refusal or nothing, and its Execute insists on acceptance before it changes anything. A mission
 * is begun, optionally sped up and then collected, whereas refreshing applies only to one that was
 * never begun.
 */
#pragma once

#include "model/missions/timed/TimedMissionProgress.h"

namespace Velmora::Model {

/// Brings the timed missions up to date; the screens run it before they show any.
class CheckTimedMissionsCommand : public ModelCommand {
public:
    // The member takes the name of its type, which hides the type inside the class. The word
    // `class` keeps naming the type, here and in the constructor's parameters; without it the name
    // would mean the member.
    ModelRef<class TimedMissionModel> TimedMissionModel;
    ModelRef<CharacterInventoryModel> CharacterInventoryDynamic;
    // Needed even for a mere update: new missions have their rewards drawn at once, and dropped
    // ones have theirs cancelled.
    ModelRef<class CashierModel> CashierModel;
    /// Sent, but not read.
    int32_t PlayerLevel = 0;

    CheckTimedMissionsCommand() = default;
    CheckTimedMissionsCommand(ModelRef<class TimedMissionModel> missions, ModelRef<CharacterInventoryModel> roster,
                              int32_t playerLevel, ModelRef<class CashierModel> cashier)
        : TimedMissionModel(missions),
          CharacterInventoryDynamic(roster),
          CashierModel(cashier),
          PlayerLevel(playerLevel) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CheckTimedMissionsCommand>& type);
};

/// Sends a team of any size, which stays reserved until the mission is collected.
class BeginTimedMissionCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    int64_t SelectedMissionRefId = 0;
    // Model ids of characters in Inventory. A repeated id is refused, and the accepted list
    // becomes the mission's Participants, from which collecting later frees the team.
    List<int64_t> PlayerCharacterRefIds;
    ModelRef<class TimedMissionModel> TimedMissionModel;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;

    BeginTimedMissionCommand() = default;
    BeginTimedMissionCommand(ModelRef<PlayerModel> player, int64_t missionRefId, List<int64_t> team,
                             ModelRef<class TimedMissionModel> missions, ModelRef<CharacterInventoryModel> roster,
                             ModelRef<CashierModel> cashier)
        : Player(player),
          SelectedMissionRefId(missionRefId),
          PlayerCharacterRefIds(std::move(team)),
          TimedMissionModel(missions),
          Inventory(roster),
          Cashier(cashier) {}

    // Tests the player's level first, then the mission, then each character in turn, and returns
    // the first refusal met.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<BeginTimedMissionCommand>& type);
};

/// Pays a finished mission out, and rolls whether it escalates into a social mission.
class CollectTimedMissionCommand : public ModelCommand {
public:
    int64_t SelectedMissionRefId = 0;
    ModelRef<class TimedMissionModel> TimedMissionModel;
    ModelRef<CharacterInventoryModel> Inventory;
    ModelRef<CashierModel> Cashier;
    ModelRef<class PlayerModel> PlayerModel;
    ModelRef<class SocialMissionsModel> SocialMissionsModel;
    /// The caller's record, whose statistics are updated in place; a blank one before the player's own has come.
    Shared<Discovery::PlayerDataInfoDiscovery> PlayerInfo;

    CollectTimedMissionCommand() = default;
    CollectTimedMissionCommand(int64_t missionRefId, ModelRef<class TimedMissionModel> missions,
                               ModelRef<CharacterInventoryModel> roster, ModelRef<CashierModel> cashier,
                               ModelRef<class PlayerModel> player,
                               Shared<Discovery::PlayerDataInfoDiscovery> playerInfo,
                               ModelRef<class SocialMissionsModel> socialMissions);

    // The mission must be started, have no time remaining and not be collected yet, and its whole
    // team must still be held and reserved.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CollectTimedMissionCommand>& type);

private:
    // Returns the kind of escalation, or None, and advances the state that decides the next roll,
    // so a second call for the same mission would count as another mission.
    TimedMissionProgress::EscalationTypes RollEscalation(const IContentManager& content);
};

/// Discards an offer that has lapsed.
class RefreshTimedMissionCommand : public ModelCommand {
public:
    int64_t SelectedMissionRefId = 0;
    ModelRef<class TimedMissionModel> TimedMissionModel;
    ModelRef<class CashierModel> CashierModel;

    RefreshTimedMissionCommand() = default;
    RefreshTimedMissionCommand(int64_t missionRefId, ModelRef<class TimedMissionModel> missions,
                               ModelRef<class CashierModel> cashier)
        : SelectedMissionRefId(missionRefId), TimedMissionModel(missions), CashierModel(cashier) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    // Only removes the offer. A replacement comes from a later CheckTimedMissionsCommand, once the
    // spawn time allows it.
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<RefreshTimedMissionCommand>& type);
};

/// Pays to finish a mission at once.
class SpeedUpTimedMissionCommand : public ModelCommand {
public:
    int64_t SelectedMissionRefId = 0;
    ModelRef<class TimedMissionModel> TimedMissionModel;
    ModelRef<CashierModel> Cashier;

    SpeedUpTimedMissionCommand() = default;
    SpeedUpTimedMissionCommand(int64_t missionRefId, ModelRef<class TimedMissionModel> missions,
                               ModelRef<CashierModel> cashier)
        : SelectedMissionRefId(missionRefId), TimedMissionModel(missions), Cashier(cashier) {}

    // Refuses a mission that is not started or already completed, and a price that the player
    // cannot pay.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SpeedUpTimedMissionCommand>& type);

private:
    /// Of the mission's remaining time at `now`.
    int32_t Price(int64_t now, const IContentManager& content) const;
};

/// Remembers where the map put a mission's pin.
class SetTimedMissionLocationCommand : public ModelCommand {
public:
    ModelRef<class TimedMissionModel> TimedMissionModel;
    int64_t MissionRefId = 0;
    int32_t X = 0;
    int32_t Y = 0;

    SetTimedMissionLocationCommand() = default;
    // The model comes before the id here, the other way round from RefreshTimedMissionCommand and
    // SpeedUpTimedMissionCommand.
    SetTimedMissionLocationCommand(ModelRef<class TimedMissionModel> missions, int64_t missionRefId, int32_t x,
                                   int32_t y)
        : TimedMissionModel(missions), MissionRefId(missionRefId), X(x), Y(y) {}

    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetTimedMissionLocationCommand>& type);
};

}  // namespace Velmora::Model
