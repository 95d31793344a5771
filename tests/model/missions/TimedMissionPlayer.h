/*
 * Sets up one player with a roster and a single kind of timed mission, and turns each step of a
 * mission's life into one call. Check asks for offers, Send and Collect build the commands that
 * start and finish a mission, and Play runs all of them in that order while moving Time on. The
 * base decides the use: over a test fixture the members serve its tests directly, and over a plain
 * test player they make one of several players around a shared mission.
 */
#pragma once

#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/content/MissionTables.h"
#include "model/content/ProgressionTables.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/social/Discovery.h"
#include "support/model/TestPlayer.h"

namespace Velmora::Model {

/// Gives a player Ada, Ben and Cleo, and a timed mission of 40 minutes that favours Ada's alignment. Level 4 unlocks
/// the escalation under fire and level 5 the raid, and from then on every mission escalates if it can.
template <class Base>
class TimedMissionPlayer : public Base {
public:
    // These initializers run after the base is built and before the constructor's body, in the
    // order of declaration. The members come from a template parameter, so they need this-> to be
    // found.
    int64_t ada = this->GiveCharacter("0001_Ada")->RefId;
    int64_t ben = this->GiveCharacter("0002_Ben")->RefId;
    int64_t cleo = this->GiveCharacter("0003_Cleo")->RefId;

    template <class... Args>
    explicit TimedMissionPlayer(Args... args) : Base(args...) {
        // Through a reference of a known type the calls below need neither this-> nor the template
        // keyword.
        Testing::TestPlayer& player = *this;
        player.AddRows<TimedMissionsList>(R"(
            Id       Rarity  CharacterAmount  LowBonus  HighBonus  BonusAlignmentId  AlignmentBonusAmount  RarityMax
            Stakeout 1       2                50        100        1                 50                    2)");
        TimedMissions& row = player.Row<TimedMissionsList>();
        row.RarityMin = 1;
        row.CompletionTimeMin = 40;
        row.EscalationTimeMins = 120;
        row.RewardBox = row.LowBonusRewardBox = row.HighBonusRewardBox = row.EscalationBaseRewardBox = "Cash";
        player.Row<PlayerXPList>("PlayerLevel_04").FeatureUnlocked = LevelupFeature::EscalationsUnderFire;
        player.Row<PlayerXPList>("PlayerLevel_05").FeatureUnlocked = LevelupFeature::EscalationsHighValueTarget;
        // The player's model carries a current chance of its own beside the configured one, so
        // both are set.
        Timed()->CurrentEscalationChange = player.Row<ConfigList>().EscalationChance = 100;
    }

    ModelRef<TimedMissionModel> Timed() { return this->Root()->TimedMissionsDynamic; }
    ModelRef<SocialMissionsModel> Social() { return this->Root()->SocialMissonsModelDynamic; }
    ModelRef<CharacterInventoryModel> Roster() { return this->Root()->CharacterInventoryDynamic; }
    ModelRef<CashierModel> Wallet() { return this->Root()->Cashier; }
    bool IsReserved(int64_t refId) { return Roster()->GetItemByModelRef(refId)->IsReserved; }

    /// Returns the newest mission.
    Shared<TimedMissionProgress> Check() {
        // Needs a mission in the list afterwards, as back has nothing to return from an empty one.
        // If the command adds none, the result is the last mission already there.
        this->Execute(New<CheckTimedMissionsCommand>(Timed(), Roster(), 1, Wallet()));
        return Timed()->CurrentMissions.back();
    }
    Shared<ModelCommand> Send(int64_t mission, List<int64_t> team) {
        return New<BeginTimedMissionCommand>(this->Root()->Player, mission, team, Timed(), Roster(), Wallet());
    }
    Shared<ModelCommand> Collect(int64_t mission) {
        return New<CollectTimedMissionCommand>(mission, Timed(), Roster(), Wallet(), this->Root()->Player,
                                               New<Discovery::PlayerDataInfoDiscovery>(), Social());
    }
    /// Plays a new mission from its offer to its collection.
    Shared<TimedMissionProgress> Play(List<int64_t> team) {
        const auto mission = Check();
        this->Execute(Send(mission->RefId, team));
        // A mission is complete at exactly its duration; a millisecond earlier Collect is refused.
        this->Time += mission->Duration;
        this->Execute(Collect(mission->RefId));
        return mission;
    }
};

}  // namespace Velmora::Model
