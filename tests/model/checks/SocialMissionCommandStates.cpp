/*
 * Lists the states in which raid and Underfire commands are tried, in one table for each kind of
 * mission. Both tables use the same fixture, the same fixed mission id and the same On and Runs
 * wrappers. The helpers above the tables prepare a mission or a team, and return a command that
 * has not been run, so a refusal shows only when the caller executes it.
 */
#include "model/checks/CommandStates.h"
#include "model/missions/TimedMissionPlayer.h"
#include "model/missions/raids/CreateHVTMissionCommand.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/underfire/CreateUnderfireMissionCommand.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/player/PlayerModel.h"

// The missions shared with other players: raids and Underfire missions.

namespace Velmora::Model {
namespace {

using Player = TimedMissionPlayer<Testing::TestPlayer>;

// Stands in for a shared mission in both tables. No state creates a mission under it beforehand,
// so these entries build their commands without one.
const Guid c_mission = Guid::Parse("00000000-0000-0000-0000-000000000099");

// Turns a function on the timed-mission fixture into a general state; StateOf is told the fixture
// type so that `make` gets the Player it expects.
CommandState On(std::string refusal, std::function<Shared<ModelCommand>(Player&)> make) {
    return StateOf<Player>(std::move(refusal), std::move(make));
}

// For a command with a single state and no refusal text.
List<CommandState> Runs(std::function<Shared<ModelCommand>(Player&)> make) {
    return {On("", std::move(make))};
}

/// A collected timed mission that has yet to become a raid.
Shared<ModelCommand> CreateRaid(Player& p) {
    const auto mission = p.Check();
    // Set by hand, so no mission has to be sent out and collected to reach this point. With the
    // type left as offered, the creation does not look at the roster.
    mission->EscalationType = TimedMissionProgress::EscalationTypes::HighValueTarget;
    return New<CreateHVTMissionCommand>(p.Root()->Player, mission, p.Wallet(), p.Roster(), 0);
}

// Only the team varies between the joining states, so whatever is refused comes from its members
// and not from the mission id or the other arguments.
Shared<ModelCommand> Join(Player& p, List<int64_t> team) {
    return New<JoinUnderfireMissionCommand>(p.Root()->Player, p.Roster(), p.Social(), c_mission, std::move(team), 1,
                                            New<Discovery::PlayerDataInfoDiscovery>());
}

/// A collected timed mission of `team` that has yet to come under fire.
Shared<ModelCommand> CreateUnderfire(Player& p, List<int64_t> team) {
    const auto mission = p.Check();
    // The team is written directly onto the mission. Sending it out the usual way would check the
    // characters first, and an unknown one such as 7 could not get this far.
    mission->Participants = std::move(team);
    // Needed for the team to be looked up at all. With {ada, 7} and this type, Ada is found and 7
    // is refused; a mission left as offered is accepted without that search.
    mission->EscalationType = TimedMissionProgress::EscalationTypes::Underfire;
    return New<CreateUnderfireMissionCommand>(p.Root()->Player, mission, p.Wallet(), p.Roster());
}

}  // namespace

CommandStates RaidCommandStates() {
    return {
        {"CreateHVTMissionCommand",
         {On("A raid needs a roster to be measured by",
             [](Player& p) {
                 // Order matters here: the mission is checked and the command built with the
                 // roster intact, then the inventory is emptied. The command works on the same
                 // roster, so it meets the empty one when it is run.
                 const auto command = CreateRaid(p);
                 p.Roster()->Inventory.clear();
                 return command;
             }),
          On("",
             [](Player& p) {
                 // Only an open raid escalation is measured by the roster.
                 const auto offer = p.Check();
                 // The roster is as empty as in the refused state; the only difference is that the
                 // escalation type was not set.
                 p.Roster()->Inventory.clear();
                 return New<CreateHVTMissionCommand>(p.Root()->Player, offer, p.Wallet(), p.Roster(), 0);
             })}},
        {"TryStartWatchingHVTMissionCommand", Runs([](Player& p) {
             return New<TryStartWatchingHVTMissionCommand>(p.Root()->Player, c_mission, p.Social());
         })},
        {"PublishHVTMissionCommand",
         Runs([](Player& p) { return New<PublishHVTMissionCommand>(p.Root()->Player, c_mission); })},
        {"JoinHVTMissionCommand", Runs([](Player&) { return New<JoinHVTMissionCommand>(c_mission); })},
        {"CollectHVTMissionCommand",
         Runs([](Player& p) { return New<CollectHVTMissionCommand>(c_mission, p.Social(), p.Wallet()); })},
        {"StartWatchingHVTMissionCommand",
         Runs([](Player& p) { return New<StartWatchingHVTMissionCommand>(p.Social(), c_mission, 4, 5); })},
        {"ClearHVTMissionCommand",
         Runs([](Player& p) { return New<ClearHVTMissionCommand>(p.Social(), c_mission, true); })},
        {"SetHVTMissionPositionCommand",
         Runs([](Player& p) { return New<SetHVTMissionPositionCommand>(p.Social(), c_mission, 4, 5); })},
        {"LoadHVTMission", Runs([](Player&) { return New<LoadHVTMission>(c_mission); })},
        {"LoadHVTMissions", Runs([](Player& p) { return New<LoadHVTMissions>(p.Social()); })},
        {"SetHVTSearchTimeCommand", Runs([](Player& p) { return New<SetHVTSearchTimeCommand>(p.Social()); })},
    };
}

// The joining states differ by one team member each: Ada with the unknown 7, Ada with the reserved
// Ben, and Ada with Cleo, who is free.
CommandStates UnderfireCommandStates() {
    return {
        {"JoinUnderfireMissionCommand",
         {On("Could not find item with Refid:7 from inventory", [](Player& p) { return Join(p, {p.ada, 7}); }),
          On("Character is already reserved",
             [](Player& p) {
                 // Ben is sent on an ordinary timed mission first, and the sending has to be
                 // executed, since building the command reserves nobody. Ada is still free, so the
                 // refusal is down to Ben, and it shows that a reservation made by a timed mission
                 // also counts for an Underfire one.
                 p.Execute(p.Send(p.Check()->RefId, {p.ben}));
                 return Join(p, {p.ada, p.ben});
             }),
          On("", [](Player& p) { return Join(p, {p.ada, p.cleo}); })}},
        {"CreateUnderfireMissionCommand",
         {On("Could not find item with Refid:7 from inventory",
             [](Player& p) { return CreateUnderfire(p, {p.ada, 7}); }),
          On("",
             [](Player& p) {
                 // Only an open escalation under fire looks for its team.
                 return New<CreateUnderfireMissionCommand>(p.Root()->Player, p.Check(), p.Wallet(), p.Roster());
             })}},
        {"CollectUnderfireMissionCommand", Runs([](Player& p) {
             return New<CollectUnderfireMissionCommand>(c_mission, p.Roster(), p.Social(), p.Wallet());
         })},
        {"CancelUnderfireMissionCommand",
         Runs([](Player& p) { return New<CancelUnderfireMissionCommand>(p.Roster(), p.Social(), c_mission); })},
        {"StartUnderfireMissionCommand", Runs([](Player&) { return New<StartUnderfireMissionCommand>(c_mission); })},
        {"StartWatchingUnderfireMissionCommand",
         Runs([](Player& p) { return New<StartWatchingUnderfireMissionCommand>(p.Social(), c_mission); })},
        {"CallForHelpUnderfireMissionCommand",
         Runs([](Player& p) { return New<CallForHelpUnderfireMissionCommand>(p.Root()->Player, c_mission); })},
        {"LoadUnderFireMission", Runs([](Player&) { return New<LoadUnderFireMission>(c_mission); })},
        {"LoadUnderFireMissions", Runs([](Player& p) { return New<LoadUnderFireMissions>(p.Social()); })},
        {"PruneUnderfireMissionsCommand",
         Runs([](Player& p) { return New<PruneUnderfireMissionsCommand>(p.Social(), c_mission); })},
        {"SetUnderfireMissionPositionCommand",
         Runs([](Player& p) { return New<SetUnderfireMissionPositionCommand>(p.Social(), c_mission, 4, 5); })},
    };
}

}  // namespace Velmora::Model
