/*
 * Follows timed missions from offer to collection and pins the rule at each step: when offers
 * appear and lapse, which one is drawn, what a team earns, what is refused and when a mission
 * escalates. Time moves only by hand, and Check makes the model catch up with it, so limits can be
 * tried to the millisecond. A test that needs just the outcome uses Play, while one that has to
 * stop in between runs Check, Send and Collect itself.
 */
#include "TimedMissionPlayer.h"
#include "model/character/stats/StatName.h"
#include "model/content/CharacterTables.h"
#include "model/content/Killswitch.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;
using TimedMission = TimedMissionPlayer<Testing::RulesTest>;
using Escalation = TimedMissionProgress::EscalationTypes;

TEST_F(TimedMission, StaysOnOfferForTheLongerOfTheSettingAndTwiceItsDuration) {
    // Twice the 40 minutes is 80, which beats a setting of 60 and loses to one of 90.
    for (const auto& [setting, onOffer] : {std::pair{60, 80}, {90, 90}}) {
        Row<ConfigList>().TimedMissionExpirationMin = setting;
        // A day is enough for the last offer to lapse and the cooldown to pass, so Check returns a
        // new mission.
        Time += Day;
        const auto mission = Check();
        EXPECT_EQ(mission->ExpirationTime, Time + onOffer * Minute) << setting;
        EXPECT_EQ(mission->CreationTime, Time);
    }
}

TEST_F(TimedMission, AppearsAfterEachCooldownUpToThreeAndLapses) {
    const auto first = Check();
    // The cooldown of 15 minutes has to be exceeded: at exactly 15 the count is still 1, and a
    // millisecond later it is 2. The last wait adds nothing, because three is the limit, and the
    // spawn time of 0 then means that no wait is running.
    for (const auto& [wait, count] : {std::pair{15 * Minute, 1}, {1, 2}, {16 * Minute, 3}, {16 * Minute, 3}}) {
        Time += wait;
        Check();
        EXPECT_EQ(Timed()->CurrentMissions.Count(), count);
    }
    EXPECT_EQ(Timed()->NextMissionSpawnTime, 0);

    // An offer still holds at its expiration time itself. It lapses a millisecond later, and its
    // high bonus entry goes with it.
    Time = first->ExpirationTime;
    Check();
    EXPECT_EQ(Refusal<RefreshTimedMissionCommand>(first->RefId, Timed(), Wallet()), "Mission not expired");
    ++Time;
    Run<RefreshTimedMissionCommand>(first->RefId, Timed(), Wallet());
    EXPECT_EQ(Timed()->CurrentMissions.Count(), 2);
    EXPECT_FALSE(Cashier().GetRewardEntryById(first->RewardEntryIdHighBonus));

    const auto running = Timed()->CurrentMissions.front();
    // Once started, even with an empty team, a mission outlives its time on offer, while the idle
    // one beside it gives way to the fresh one.
    Execute(Send(running->RefId, {}));
    Time += Day;
    const auto fresh = Check();
    EXPECT_THAT(Timed()->CurrentMissions, ElementsAre(running, fresh));
}

TEST_F(TimedMission, IsDrawnByWeightAmongThoseThatTheRosterCanDo) {
    auto& rows = Content.Edit<TimedMissionsList>();
    // A copy, because clear takes the row out of the table.
    const TimedMissions stakeout = *rows.First();
    rows.clear();
    for (const auto& [id, weight, rarityMin] : {std::tuple{"First", 0, 1}, {"TooRare", 9, 2}, {"Last", 2, 1}}) {
        rows.Add(New<TimedMissions>(stakeout));
        rows.back()->Id = id;
        rows.back()->Rarity = weight;
        rows.back()->RarityMin = rarityMin;
    }
    for (int i = 0; i < 12; ++i, Time += Day) {
        // Made from the model's random state before Check uses it, so it shows the draw to come.
        // TooRare asks for rarity 2 and stays out together with its weight of 9. That leaves the
        // rolls 0 to 2, of which 0 falls to First in spite of its weight of 0, and 1 and 2 fall to
        // Last.
        const int32_t roll = RandomModel(Timed()->Random).Next(3);
        EXPECT_EQ(Check()->MissionId, roll == 0 ? "First" : "Last");
    }

    // With no character to pursue nothing is on offer, and the next try waits a cooldown as usual.
    for (const auto& character : Content.Edit<CharactersList>()) character->Clone = true;
    // Executed directly, because Check would go on to take the last mission of an empty list.
    Execute(New<CheckTimedMissionsCommand>(Timed(), Roster(), 1, Wallet()));
    EXPECT_TRUE(Timed()->CurrentMissions.empty());
    EXPECT_EQ(Timed()->NextMissionSpawnTime, Time + 15 * Minute);
}

// Ada rates 342, Ben 335 and Cleo 224, and a percent is 655 raw.
TEST_F(TimedMission, PaysTheBonusesThatTheTeamReaches) {
    for (const auto& [team, low, high] :
         {std::tuple<List<int64_t>, bool, bool>{{ben}, false, false}, {{ada}, true, false}, {{ben, ada}, true, true}}) {
        const auto mission = Play(team);
        // Her alignment lifts Ada to 342 * 1.5 = 513, and with Ben's 335 the high target is 848.
        // The low one is half of that, 424: Ben alone stays below it, Ada alone passes it, and
        // both together meet the high target exactly.
        EXPECT_EQ(mission->HighBonusTarget.Value, (342 * 150 + 335 * 100) * 655);
        EXPECT_TRUE(Cashier().GetRewardEntryById(mission->RewardEntryId)->AvailableToPlayer);
        for (const auto& [id, isEarned] :
             {std::pair{mission->RewardEntryIdLowBonus, low}, {mission->RewardEntryIdHighBonus, high}}) {
            // A bonus that is not earned leaves no entry at all, instead of one that is
            // unavailable.
            const auto entry = Cashier().GetRewardEntryById(id);
            EXPECT_TRUE(isEarned ? entry && entry->AvailableToPlayer : !entry);
        }
        EXPECT_FALSE(IsReserved(team.front()));
        SaveAndReload();
    }

    auto& row = Row<TimedMissionsList>();
    row.BonusClassId = 1;
    row.ClassBonusAmount = 7;
    row.BonusStatId = static_cast<int32_t>(StatName::Attack);
    row.BonusStatRequiredAmount = 100;
    row.StatBonusAmount = 11;
    row.CharacterBonus = "0001_Ada";
    // The percentages are added, not multiplied. Ada gets 7 for her class, 50 for her alignment,
    // 11 for the stat and 50 as the named character, which makes 218 with the base of 100. Cleo
    // gets only the 7. The sum is 342 * 218 + 224 * 107 = 98,524 before the factor of 655.
    EXPECT_EQ(Play({ada, cleo})->TeamPower.Value, (342 * (100 + 7 + 50 + 11 + 50) + 224 * 107) * 655);
}

TEST_F(TimedMission, RefusesATeamAsAWhole) {
    const int64_t mission = Check()->RefId;
    const int64_t legend = GiveCharacter("0004_Dov", 1, 3)->RefId;
    // Dov's rarity of 3 is above the mission's limit of 2. Ada is not left reserved by the
    // refusal, as the same mission takes her below.
    EXPECT_EQ(RefusalOf(Send(mission, {ada, legend})), "Character rarity too high for the mission");
    EXPECT_EQ(RefusalOf(Send(mission, {ada, ben, ada})), "Character is already reserved");
    EXPECT_EQ(RefusalOf(Collect(mission)), "Mission not started");

    Execute(Send(mission, {ada, ben}));
    EXPECT_EQ(RefusalOf(Send(mission, {cleo})), "Mission already started");
    // One millisecond short of completion, so the team is still away.
    Time += 40 * Minute - 1;
    EXPECT_EQ(RefusalOf(Send(Check()->RefId, {cleo, ben})), "Character is already reserved");
    EXPECT_EQ(RefusalOf(Collect(mission)), "Mission not completed");

    ++Time;
    // At level 5 the mission escalates when it is collected. An escalating mission stays in the
    // list, so the last Collect still finds it and can report it as collected.
    Player().Level = 5;
    Roster()->GetItemByModelRef(ben)->IsReserved = false;
    EXPECT_EQ(RefusalOf(Collect(mission)), "Character was never reserved");
    Roster()->GetItemByModelRef(ben)->IsReserved = true;
    // A reference into the mission itself, so the assignments below change the stored team.
    List<int64_t>& team = Timed()->GetMissionProgressByRefId(mission)->Participants;
    team = {ada, ben, ada};
    EXPECT_EQ(RefusalOf(Collect(mission)), "Character was never reserved") << "reserved once, listed twice";
    team = {ada, ben};
    // Succeeds only because the refused tries have left both characters reserved.
    Execute(Collect(mission));
    EXPECT_EQ(RefusalOf(Collect(mission)), "Mission already collected");
}

TEST_F(TimedMission, ThatIsGoneIsRefusedByEveryCommand) {
    // Check makes a single offer, so the message lists one id, and the comma after it belongs to
    // the text.
    const std::string message = Format("No mission found with refid=7 from Available ids:{0},", Check()->RefId);
    EXPECT_EQ(RefusalOf(Send(7, {})), message);
    EXPECT_EQ(RefusalOf(Collect(7)), message);
    EXPECT_EQ(Refusal<RefreshTimedMissionCommand>(7, Timed(), Wallet()), message);
    EXPECT_EQ(Refusal<SpeedUpTimedMissionCommand>(7, Timed(), Wallet()), message);
    EXPECT_EQ(Refusal<SetTimedMissionLocationCommand>(Timed(), 7, 1, 2), message);
}

TEST_F(TimedMission, CountsItsAreaAlsoBeforeThePlayersRecordHasCome) {
    const auto mission = Check();
    Execute(Send(mission->RefId, {ada}));
    Time += mission->Duration;
    // Kept in a variable, because the record that the command makes for itself is read back from
    // it.
    const auto collect =
        New<CollectTimedMissionCommand>(mission->RefId, Timed(), Roster(), Wallet(), Root()->Player, nullptr, Social());
    Execute(collect);
    ASSERT_TRUE(collect->PlayerInfo) << "the command carries a blank record";
    EXPECT_EQ(collect->PlayerInfo->SAreasInvestigated, 1);
    EXPECT_TRUE(mission->IsCollected);
}

TEST_F(TimedMission, IsRushedAtAPriceAndDoublesTheWaitForTheNext) {
    const auto mission = Check();
    Execute(Send(mission->RefId, {ada}));
    Time += 5 * Minute;
    // With 35 minutes left the price is 5. A second later the command asks for 4, so 3 diamonds
    // are refused and 6 leave 2.
    EXPECT_EQ(mission->GetSpeedupCost(Time, 1, 10), 5);
    Time += Second;
    Cashier().DebugSet(CurrencyType::Diamonds, Time, 3);
    EXPECT_EQ(Refusal<SpeedUpTimedMissionCommand>(mission->RefId, Timed(), Wallet()), "Can't afford speedup");
    Cashier().DebugSet(CurrencyType::Diamonds, Time, 6);
    Run<SpeedUpTimedMissionCommand>(mission->RefId, Timed(), Wallet());
    EXPECT_EQ(Balance(CurrencyType::Diamonds), 2);
    EXPECT_EQ(Refusal<SpeedUpTimedMissionCommand>(mission->RefId, Timed(), Wallet()), "Mission already completed");

    // A spawn time of 0 means that no wait is running, so collecting sets one. It is 30 minutes
    // instead of the usual 15, because the mission was rushed.
    Timed()->NextMissionSpawnTime = 0;
    Execute(Collect(mission->RefId));
    EXPECT_EQ(Timed()->NextMissionSpawnTime, Time + 30 * Minute);

    Time = Timed()->NextMissionSpawnTime + 1;
    const auto next = Play({ada});
    EXPECT_EQ(Timed()->NextMissionSpawnTime, next->CreationTime + 15 * Minute) << "a wait under way is left alone";
}

TEST_F(TimedMission, EscalatesBothWaysInTurnButOneAtATime) {
    Player().Level = 5;
    const auto raid = Play({ada});
    EXPECT_TRUE(raid->IsEscalatingTo(Escalation::HighValueTarget) && !IsReserved(ada));

    // The raid is still open, so this mission does not escalate and counts as resolved at once.
    EXPECT_TRUE(Play({ada})->EscalationResolved);
    EXPECT_EQ(Social()->EscalatedCount, 1);
    EXPECT_EQ(Timed()->NextMissionSpawnTime, Time + 15 * Minute);

    // Clearing the count makes room for another escalation. It is of the other kind this time, and
    // unlike the raid it keeps Ada reserved.
    Social()->EscalatedCount = 0;
    Time += Hour;
    const auto underfire = Play({ada});
    EXPECT_TRUE(underfire->IsEscalatingTo(Escalation::Underfire) && IsReserved(ada));
    // The mission between the two did not escalate and has left the list.
    EXPECT_THAT(Timed()->CurrentMissions, ElementsAre(raid, underfire));
}

TEST_F(TimedMission, GrowsLikelierToEscalateButOnlyIntoWhatIsAllowed) {
    // The chance starts at 0 and grows by 100, so one mission that could escalate and does not
    // makes the next one certain to.
    Timed()->CurrentEscalationChange = Row<ConfigList>().EscalationChance = 0;
    Row<ConfigList>().EscalationCumulativeChance = 100;
    Play({});
    EXPECT_EQ(Timed()->CurrentEscalationChange, 0) << "nothing is unlocked";

    Player().Level = 5;
    Content.Edit<Killswitch::KillswitchConfig>().FeatureSet = {{.Feature = "HVT"}};
    // The first mission raises the chance from 0 to 100, and the second escalates and brings it
    // back to 0. With HVT in the killswitch it comes under fire, although at level 5 the raid
    // would otherwise be first.
    EXPECT_EQ(Play({})->EscalationType, Escalation::None);
    EXPECT_EQ(Play({})->EscalationType, Escalation::Underfire);
    EXPECT_EQ(Timed()->CurrentEscalationChange, 0);
}

}  // namespace

}  // namespace Velmora::Model
