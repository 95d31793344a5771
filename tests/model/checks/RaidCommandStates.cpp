/*
 * Lists the states in which the raid commands are tried, on a player fixture that adds timed
 * missions to TestPlayer. Only the creation of a raid has a state that is refused; the other
 * commands are built straight from the fixture's models and one fixed raid id. On wraps each
 * function for the fixture, and Runs makes the one-state list from it.
 */
#include "model/checks/CommandStates.h"
#include "model/missions/TimedMissionPlayer.h"
#include "model/missions/raids/CreateHVTMissionCommand.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {
namespace {

using Player = TimedMissionPlayer<Testing::TestPlayer>;

// Shared by the entries that need a raid id. None of them sets up a raid under it first.
const Guid c_raid = Guid::Parse("00000000-0000-0000-0000-000000000099");

// StateOf takes the fixture type, which lets `make` receive a Player with its wallet, roster and
// social helpers instead of a plain TestPlayer.
CommandState On(std::string refusal, std::function<Shared<ModelCommand>(Player&)> make) {
    return StateOf<Player>(std::move(refusal), std::move(make));
}

List<CommandState> Runs(std::function<Shared<ModelCommand>(Player&)> make) {
    return {On("", std::move(make))};
}

/// A collected timed mission that has yet to become a raid.
Shared<ModelCommand> Create(Player& p) {
    const auto mission = p.Check();
    // The escalation is written straight onto the mission instead of being reached by playing it
    // through. It is what makes the roster matter: the second creation state leaves it out and
    // gets by with an empty inventory.
    mission->EscalationType = TimedMissionProgress::EscalationTypes::HighValueTarget;
    return New<CreateHVTMissionCommand>(p.Root()->Player, mission, p.Wallet(), p.Roster(), 0);
}

}  // namespace

CommandStates RaidCommandStates() {
    return {
        {"CreateHVTMissionCommand",
         {On("A raid needs a roster to be measured by",
             [](Player& p) {
                 // The command is built first, while the roster still has its characters, and the
                 // inventory is emptied afterwards. The command was handed that same roster, so it
                 // finds nobody in it when it runs.
                 const auto command = Create(p);
                 p.Roster()->Inventory.clear();
                 return command;
             }),
          On("",
             [](Player& p) {
                 // Only an open raid escalation is measured by the roster.
                 const auto offer = p.Check();
                 p.Roster()->Inventory.clear();
                 return New<CreateHVTMissionCommand>(p.Root()->Player, offer, p.Wallet(), p.Roster(), 0);
             })}},
        {"TryStartWatchingHVTMissionCommand",
         Runs([](Player& p) { return New<TryStartWatchingHVTMissionCommand>(p.Root()->Player, c_raid, p.Social()); })},
        {"PublishHVTMissionCommand",
         Runs([](Player& p) { return New<PublishHVTMissionCommand>(p.Root()->Player, c_raid); })},
        {"JoinHVTMissionCommand", Runs([](Player&) { return New<JoinHVTMissionCommand>(c_raid); })},
        {"CollectHVTMissionCommand",
         Runs([](Player& p) { return New<CollectHVTMissionCommand>(c_raid, p.Social(), p.Wallet()); })},
        {"StartWatchingHVTMissionCommand",
         Runs([](Player& p) { return New<StartWatchingHVTMissionCommand>(p.Social(), c_raid, 4, 5); })},
        {"ClearHVTMissionCommand",
         Runs([](Player& p) { return New<ClearHVTMissionCommand>(p.Social(), c_raid, true); })},
        {"SetHVTMissionPositionCommand",
         Runs([](Player& p) { return New<SetHVTMissionPositionCommand>(p.Social(), c_raid, 4, 5); })},
        {"LoadHVTMission", Runs([](Player&) { return New<LoadHVTMission>(c_raid); })},
        {"LoadHVTMissions", Runs([](Player& p) { return New<LoadHVTMissions>(p.Social()); })},
        {"SetHVTSearchTimeCommand", Runs([](Player& p) { return New<SetHVTSearchTimeCommand>(p.Social()); })},
    };
}

}  // namespace Velmora::Model
