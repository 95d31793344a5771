/*
 * Lists the states in which the timed-mission commands are tried, from refusals to the accepted
 * case. Every state starts from a newly made fixture and its newest offer, which On fetches before
 * calling the state's function. That function then moves the mission along by executing earlier
 * commands, shifting the clock or editing the data, and returns the last command without running
 * it.
 */
#include "model/checks/CommandStates.h"
#include "model/economy/CashierModel.h"
#include "model/missions/TimedMissionPlayer.h"
#include "model/player/PlayerModel.h"

namespace Velmora::Model {
namespace {

using Player = TimedMissionPlayer<Testing::TestPlayer>;

/// A state on the timed-mission fixture, from its newest offer.
CommandState On(std::string refusal, std::function<Shared<ModelCommand>(Player&, TimedMissionProgress&)> make) {
    // The third member makes the fixture this state needs. It belongs with the cast in the second:
    // the function may only be called with a player that came from here.
    return {std::move(refusal),
            [make](Testing::TestPlayer& player) {
                // An unchecked downcast, valid only because the player is really a Player. Given a
                // plain TestPlayer, it would be undefined behaviour.
                auto& timed = static_cast<Player&>(player);
                return make(timed, *timed.Check());
            },
            [] { return std::make_shared<Player>(); }};
}

/// The offer, with Ada and Ben sent out on it and the time at its end.
TimedMissionProgress& Finished(Player& p, TimedMissionProgress& mission) {
    // The sending has to be executed before the clock moves, because the mission's time runs from
    // its start. Sent at 1000 with a duration of 600, it leaves the clock at 1600, which is
    // already late enough to collect.
    p.Execute(p.Send(mission.RefId, {p.ada, p.ben}));
    p.Time += mission.Duration;
    // Handing the mission back lets a caller finish it and use its RefId in one expression.
    return mission;
}

Shared<ModelCommand> SpeedUp(Player& p, const TimedMissionProgress& mission) {
    return New<SpeedUpTimedMissionCommand>(mission.RefId, p.Timed(), p.Wallet());
}

Shared<ModelCommand> Refresh(Player& p, const TimedMissionProgress& mission) {
    return New<RefreshTimedMissionCommand>(mission.RefId, p.Timed(), p.Wallet());
}

}  // namespace

CommandStates TimedMissionCommandStates() {
    // Refid 7 is used throughout as an id the player does not have, for missions and characters
    // alike. Repeating Ada in a team is enough to get the "already reserved" refusal, with nobody
    // sent out beforehand.
    return {
        {"CheckTimedMissionsCommand",
         {On("",
             [](Player& p, TimedMissionProgress&) {
                 return New<CheckTimedMissionsCommand>(p.Timed(), p.Roster(), 1, p.Wallet());
             })}},
        {"BeginTimedMissionCommand",
         {On("Feature TimedMissions not unlocked",
             [](Player& p, TimedMissionProgress& m) {
                 // Moves the unlocking of timed missions to this level's row, which the player has
                 // not reached. On has already fetched the offer by then, so there is a mission to
                 // send Ada to and only the lock stands in the way.
                 p.Row<PlayerXPList>("PlayerLevel_03").FeatureUnlocked = LevelupFeature::TimedMissions;
                 return p.Send(m.RefId, {p.ada});
             }),
          On("No mission found with refid=7", [](Player& p, TimedMissionProgress&) { return p.Send(7, {p.ada}); }),
          On("Mission already started",
             [](Player& p, TimedMissionProgress& m) { return p.Send(Finished(p, m).RefId, {p.cleo}); }),
          On("Could not find item with Refid:7",
             [](Player& p, TimedMissionProgress& m) { return p.Send(m.RefId, {p.ada, 7}); }),
          On("Character is already reserved",
             [](Player& p, TimedMissionProgress& m) { return p.Send(m.RefId, {p.ada, p.ben, p.ada}); }),
          On("Character rarity too low for the mission",
             [](Player& p, TimedMissionProgress& m) {
                 // Here the mission's lower limit is raised above Ada. The state for the upper
                 // limit goes the other way: it keeps the mission as offered and gives the player
                 // a rarer character.
                 m.MissionData->RarityMin = 2;
                 return p.Send(m.RefId, {p.ada});
             }),
          On("Character rarity too high for the mission",
             [](Player& p, TimedMissionProgress& m) {
                 return p.Send(m.RefId, {p.GiveCharacter("0004_Dov", 1, 3)->RefId});
             }),
          On("", [](Player& p, TimedMissionProgress& m) { return p.Send(m.RefId, {p.ada, p.ben}); })}},
        {"CollectTimedMissionCommand",
         {On("No mission found with refid=7", [](Player& p, TimedMissionProgress&) { return p.Collect(7); }),
          On("Mission not started", [](Player& p, TimedMissionProgress& m) { return p.Collect(m.RefId); }),
          On("Mission not completed",
             [](Player& p, TimedMissionProgress& m) {
                 // The clock stays where it was, so the mission has started but its duration has
                 // not passed.
                 p.Execute(p.Send(m.RefId, {p.ada}));
                 return p.Collect(m.RefId);
             }),
          On("Mission already collected",
             [](Player& p, TimedMissionProgress& m) {
                 // The first collection must be executed for the second to be refused; the mission
                 // can still be found by its id afterwards.
                 p.Execute(p.Collect(Finished(p, m).RefId));
                 return p.Collect(m.RefId);
             }),
          On("Character was never reserved",
             [](Player& p, TimedMissionProgress& m) {
                 // The list is overwritten after the sending, which reserved Ada and Ben once
                 // each. With Ada listed twice, there is no reservation left for her second entry.
                 // Sending such a team would have been refused at the start.
                 Finished(p, m).Participants = {p.ada, p.ben, p.ada};
                 return p.Collect(m.RefId);
             }),
          On("", [](Player& p, TimedMissionProgress& m) { return p.Collect(Finished(p, m).RefId); })}},
        {"RefreshTimedMissionCommand",
         {On("No mission found with refid=7",
             [](Player& p, TimedMissionProgress&) {
                 // Built directly, because Refresh takes its id from an existing mission.
                 return New<RefreshTimedMissionCommand>(7, p.Timed(), p.Wallet());
             }),
          On("Mission already started", [](Player& p, TimedMissionProgress& m) { return Refresh(p, Finished(p, m)); }),
          On("Mission not expired", [](Player& p, TimedMissionProgress& m) { return Refresh(p, m); }),
          On("",
             [](Player& p, TimedMissionProgress& m) {
                 // One past the expiry, so an offer that expires at 500 is refreshed at 501. The
                 // state before this one leaves the clock alone and is refused.
                 p.Time = m.ExpirationTime + 1;
                 return Refresh(p, m);
             })}},
        {"SpeedUpTimedMissionCommand",
         {On("No mission found with refid=7",
             [](Player& p, TimedMissionProgress&) {
                 return New<SpeedUpTimedMissionCommand>(7, p.Timed(), p.Wallet());
             }),
          On("Mission not started", [](Player& p, TimedMissionProgress& m) { return SpeedUp(p, m); }),
          On("Mission already completed",
             [](Player& p, TimedMissionProgress& m) {
                 p.Execute(p.Send(m.RefId, {p.ada}));
                 // Speeding up completes the mission without moving the clock, so a second, newly
                 // built command finds nothing left to shorten.
                 p.Execute(SpeedUp(p, m));
                 return SpeedUp(p, m);
             }),
          On("Can't afford speedup",
             [](Player& p, TimedMissionProgress& m) {
                 p.Execute(p.Send(m.RefId, {p.ada}));
                 // The balance is emptied only after the sending, so the price of the speedup is
                 // what fails.
                 p.Cashier().DebugSet(CurrencyType::Diamonds, p.Time, 0);
                 return SpeedUp(p, m);
             }),
          On("",
             [](Player& p, TimedMissionProgress& m) {
                 p.Execute(p.Send(m.RefId, {p.ada}));
                 return SpeedUp(p, m);
             })}},
        {"SetTimedMissionLocationCommand",
         {On("No mission found with refid=7",
             [](Player& p, TimedMissionProgress&) { return New<SetTimedMissionLocationCommand>(p.Timed(), 7, 1, 2); }),
          On("",
             [](Player& p, TimedMissionProgress& m) {
                 return New<SetTimedMissionLocationCommand>(p.Timed(), m.RefId, 1, 2);
             })}},
    };
}

}  // namespace Velmora::Model
