/*
 * Works out which step a timed mission is at and carries that step out through model commands.
 * NextAction derives the step from the mission's flags and the pipeline's time, and stores
 * nothing. SpeedUp, Collect, Escalate and Refresh each put their command to a check first, where a
 * result means refusal, and execute only when there is none. Collect runs the whole end of a
 * mission: it collects, escalates, then returns the earned entries.
 */
#include "game/missions/timed/TimedMissionActions.h"

#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/ux/Prompts.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/missions/raids/CreateHVTMissionCommand.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/timed/TimedMissionModel.h"
#include "model/missions/underfire/CreateUnderfireMissionCommand.h"
#include "model/player/PlayerModel.h"

namespace Velmora::TimedMissionActions {
namespace {

using namespace Model;
using Escalation = TimedMissionProgress::EscalationTypes;

VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

List<Shared<RewardEntry>> Entries(const TimedMissionProgress& mission, bool lowBonus, bool highBonus) {
    List<Shared<RewardEntry>> entries;
    const auto add = [&](int64_t id) {
        // An id without an entry is left out, so the list can be shorter than the flags suggest.
        if (const auto entry = Root().Cashier->GetRewardEntryById(id)) entries.Add(entry);
    };
    add(mission.RewardEntryId);
    if (lowBonus) add(mission.RewardEntryIdLowBonus);
    if (highBonus) add(mission.RewardEntryIdHighBonus);
    return entries;
}

int32_t FreeGuildPlaces(GuildPlaces places) {
    const auto& guilds = Game().GuildController;
    if (places == GuildPlaces::UnlessSwitchedOff && IsKillswitched(GameFeature::Guilds)) return 0;
    if (!guilds || guilds->GuildState() != Velmora::Guilds::GuildState::Normal) return 0;
    // With a cap of 30 and 28 members, 2 places are free. Without a guild in its normal state the
    // answer is 0.
    return GetConfig(Game().Content()).GuildMemberCap - guilds->Guild()->Members.Count();
}

}  // namespace

Step NextAction(const TimedMissionProgress& mission) {
    const int64_t now = Game().Pipeline->Time();
    // The order of these tests matters: each one relies on those above it having failed. A lapsed
    // offer can only be refreshed, while expiry no longer counts once the mission has started.
    if (!mission.IsStarted) return mission.IsExpired(now) ? Step::Refresh : Step::Start;
    // Either the completed flag or a clock that has run out is enough to move on to collecting.
    if (!mission.IsCompleted && mission.TimeRemaining(now) > 0) return Step::SpeedUp;
    if (!mission.IsCollected) return Step::Collect;
    return mission.EscalationResolved ? Step::None : Step::FinishEscalation;
}

int64_t OfferTimeLeft(const TimedMissionProgress& offer) {
    // A time is shown in whole seconds, and less than one would read as nothing.
    return std::max<int64_t>(offer.ExpireTimeRemaining(Game().Pipeline->Time()), 1000);
}

int32_t SpeedUpCost(const TimedMissionProgress& mission) {
    const Config& config = GetConfig(Game().Content());
    return mission.GetSpeedupCost(Game().Pipeline->Time(), config.TimedMissionRushBaseCost,
                                  config.TimedMissionRushMinuteCost);
}

bool CanSpeedUp(const TimedMissionProgress& mission) {
    // A check without a result means that the command would be accepted.
    return !Game().Check<SpeedUpTimedMissionCommand>(mission.RefId, Root().TimedMissionsDynamic, Root().Cashier);
}

List<Shared<RewardEntry>> EarnedRewards(const TimedMissionProgress& mission) {
    // Reaching a target exactly is enough. With targets of 500 and 800, a power of 500 earns the
    // low bonus and 800 earns both.
    return Entries(mission, mission.TeamPower >= mission.LowBonusTarget, mission.TeamPower >= mission.HighBonusTarget);
}

List<Shared<RewardItem>> ShownRewards(const TimedMissionProgress& mission) {
    List<Shared<RewardItem>> items;
    for (const auto& entry : mission.IsStarted ? EarnedRewards(mission) : Entries(mission, true, true)) {
        items.AddRange(entry->Items());
    }
    return items;
}

void SpeedUp(const TimedMissionProgress& mission) {
    if (!CanSpeedUp(mission)) return;
    Game().Execute<SpeedUpTimedMissionCommand>(mission.RefId, Root().TimedMissionsDynamic, Root().Cashier);
}

List<Shared<RewardEntry>> Collect(const Shared<TimedMissionProgress>& mission, GuildPlaces places) {
    const auto collect = New<CollectTimedMissionCommand>(
        mission->RefId, Root().TimedMissionsDynamic, Root().CharacterInventoryDynamic, Root().Cashier, Root().Player,
        Game().PlayerInfoController->GetOwnDiscoveryInfo(), Root().SocialMissonsModelDynamic);
    // The same command object is checked and then executed. A refusal ends here with an empty
    // list, before any escalation.
    if (Game().Check(*collect)) return {};
    Game().Pipeline->ExecuteCommand(collect);
    // Escalation follows the collect because it works on a collected mission. If it is refused,
    // the rewards are still returned, since they were given by the command above.
    Escalate(mission, places);
    return EarnedRewards(*mission);
}

void Escalate(const Shared<TimedMissionProgress>& mission, GuildPlaces places) {
    Shared<ModelCommand> create;
    // At most one shared mission is created. One that escalates to neither kind leaves without a
    // command or a prompt.
    if (mission->IsEscalatingTo(Escalation::Underfire)) {
        create = New<CreateUnderfireMissionCommand>(Root().Player, mission, Root().Cashier,
                                                    Root().CharacterInventoryDynamic);
    } else if (mission->IsEscalatingTo(Escalation::HighValueTarget)) {
        // Only this kind takes the number of free guild places, so the choice of GuildPlaces has
        // no effect on the other.
        create = New<CreateHVTMissionCommand>(Root().Player, mission, Root().Cashier, Root().CharacterInventoryDynamic,
                                              FreeGuildPlaces(places));
    } else {
        return;
    }
    // A refused escalation stays open, and the mission's panel offers to finish it again.
    if (const auto refusal = Game().Check(*create)) return Prompts::Refuse(*refusal);
    Game().Pipeline->ExecuteCommand(create);
}

void Refresh(const TimedMissionProgress& mission) {
    // Unlike a refused escalation, a refused refresh shows no prompt.
    if (Game().Check<RefreshTimedMissionCommand>(mission.RefId, Root().TimedMissionsDynamic, Root().Cashier)) return;
    Game().Execute<RefreshTimedMissionCommand>(mission.RefId, Root().TimedMissionsDynamic, Root().Cashier);
}

}  // namespace Velmora::TimedMissionActions
