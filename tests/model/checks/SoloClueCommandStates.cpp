/*
 * Lists the states in which the commands for solo clues and location challenges are tried on a
 * TestPlayer. Most take their models straight from the player's root. Continuing a broken streak
 * needs preparation, which Continue does: it breaks the streak and sets the balance, so that its
 * two states differ only in the money held.
 */
#include "model/checks/CommandStates.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueModel.h"

namespace Velmora::Model {
namespace {

using Testing::TestPlayer;

/// The challenge in the Market, whose streak has just been broken; the player holds `held` of the price's currency.
Shared<ModelCommand> Continue(TestPlayer& p, int32_t held) {
    const auto& solo = p.Root()->SoloClueModelDynamic;
    // The set is looked up for the player's current time, and the command below is given this same
    // set, so the change to its last result is what the command sees.
    const auto set = solo->GetMissionSetByLocationId("Market", p.Time);
    set->LastMissionResultSolved = false;
    // Sets the balance outright, so what the player started with has no influence. The two states
    // sit on either side of the limit: with a price of 10, holding 9 is refused and holding
    // exactly 10 is enough.
    p.Cashier().DebugSet(p.Row<ConfigList>().LocationChallengeCurrencyType, p.Time, held);
    return New<ContinueLocationChallengeStreakCommand>(set, solo, p.Root()->Cashier);
}

}  // namespace

CommandStates SoloClueCommandStates() {
    return {
        {"CheckSoloCluesCommand",
         {{"",
           [](TestPlayer& p) {
               // Only shortens the four reads below; the command still gets the root itself as its
               // first argument.
               const VelmoraModel& root = *p.Root();
               return New<CheckSoloCluesCommand>(p.Root(), root.SoloClueModelDynamic, root.Cashier, root.Player,
                                                 root.CaseContainerDynamic, "");
           }}}},
        {"CancelLocationChallengeStreakCommand",
         {{"",
           [](TestPlayer& p) {
               // The set is used as it is found: unlike continuing, cancelling is tried without
               // breaking the streak or touching the balance.
               const auto& solo = p.Root()->SoloClueModelDynamic;
               return New<CancelLocationChallengeStreakCommand>(solo->GetMissionSetByLocationId("Market", p.Time), solo,
                                                                p.Root()->Cashier);
           }}}},
        {"ContinueLocationChallengeStreakCommand",
         {{"Not enough currency",
           [](TestPlayer& p) { return Continue(p, p.Row<ConfigList>().LocationChallengeContinuePrice - 1); }},
          {"", [](TestPlayer& p) { return Continue(p, p.Row<ConfigList>().LocationChallengeContinuePrice); }}}},
        {"ForceRefreshLocationMissionCommand",
         {{"",
           [](TestPlayer& p) {
               return New<ForceRefreshLocationMissionCommand>(p.Root()->SoloClueModelDynamic, p.Root()->Cashier,
                                                              p.Root()->Player, "Streak");
           }}}},
    };
}

}  // namespace Velmora::Model
