/*
 * Plays whole games through OfflineGame by sending the commands of a player, with all choices
 * drawn from one seeded generator. PlayRound is the loop's body: it refreshes the models, does the
 * upkeep that costs no battle, and then gives the round to the first of case, raid, foundry and
 * patrol that takes it. Battles go through Fight under a name for their kind, and that name also
 * keys the tallies, the milestones and the shyness after a defeat. Since draws come from one
 * sequence, adding or moving a draw changes every later choice of the same seed.
 */
#include "SimulatedPlayer.h"

#include "model/combat/commands/BeginCommands.h"
#include "model/guilds/GuildModel.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/EvidenceCommands.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/raids/CreateHVTMissionCommand.h"
#include "model/missions/raids/RaidBattleCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/underfire/CreateUnderfireMissionCommand.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/shop/ShopCommands.h"
#include "model/tutorial/TutorialCommands.h"
#include "model/world/LocationModel.h"

using namespace Velmora::Model;

namespace Testing {
namespace {

constexpr int64_t c_epoch = 1'800'000'000'000;
/// Enough for any battle.
constexpr int32_t c_energyToFight = 10;
constexpr const char* c_arena = "Arena_Docks";

}  // namespace

// The seed also shifts the start: seed 2 begins two days and 15,838 milliseconds after c_epoch, so
// players differ in the time of day as well as in their draws. Game is declared before _start and
// _invariants, which need it to be constructed.
SimulatedPlayer::SimulatedPlayer(uint32_t seed, Temper temper)
    : Game(c_epoch + seed * (c_day + 7'919)), _temper(temper), _random(seed), _start(Game.Now()) {
    // The commands of the constructor have been replayed on the service by now; for a sensible
    // player the replay and the comparison end here.
    Game.Compares = IsWild();
    Enlist();
}

/// The tutorial is the screens' business, and is only ticked off here.
void SimulatedPlayer::Enlist() {
    const auto root = Root();
    Do<SelectPlayerCharacterCommand>(root, AnyOf(GetConfig(Game.Content()).GetPlayerCharacters()));
    // Ends when no step is current, so each command has to move the tutorial on to another step.
    while (const auto step = root->FTUEModelDynamic->CurrentStep())
        Do<MarkFTUEStepCompleteCommand>(root->FTUEModelDynamic, root->Combat, step->Id);
}

void SimulatedPlayer::PlayRound() {
    if (IsWild()) MakeMischief();
    Refresh();
    RunErrands();
    AnswerCallsForSupport();
    KeepHouse();
    FoundGuild();
    if (TriesLastBattles) TryLastBattlesOfNewCases();
    // TryAdd keeps the first time. A player who rises from level 3 to 5 within one round gets the
    // same time for levels 4 and 5.
    for (int level = 1; level <= Root()->Player->Level; ++level)
        Milestones.TryAdd(Format("level {0}", level), TimePlayed());
    // Counted down before the battle is chosen. A count of 2 set by this round's battle is 1 in
    // the next round, which still avoids that kind, and 0 in the one after, which allows it again.
    for (auto& [kind, rounds] : _shyness) rounds = std::max(rounds - 1, 0);

    const bool canFight = Balance(CurrencyType::Gas) >= c_energyToFight && !Team().empty();
    // The order is the order of preference, and a method that returns false leaves the round to
    // the next. Patrol always takes it, so the wait happens only for want of gas or of a team.
    if (!canFight || !(WorkOnCase() || JoinRaid() || VisitFoundry() || Patrol())) Game.Wait(4 * c_minute);
}

void SimulatedPlayer::Refresh() {
    const auto root = Root();
    Do<CheckAvailableCasesCommand>(root->CaseContainerDynamic);
    Do<CheckSoloCluesCommand>(root, root->SoloClueModelDynamic, root->Cashier, root->Player, root->CaseContainerDynamic,
                              "");
    Do<CheckDailyDungeonsCommand>(root->DailyDungeonDynamic, root->Player, root->Cashier);
    Do<RefreshShopCommand>(root->ShopModelDynamic);
    Do<CheckEvidencePlacementsCommand>(root->EvidenceModelDynamic, root->Cashier, root->CaseContainerDynamic);
    // One random piece a round at most. The draw is made even when no case is current, and an
    // empty list gives null.
    if (const auto item = AnyOf(root->EvidenceModelDynamic->Evidences);
        item && root->CaseContainerDynamic->CurrentCaseId) {
        // The collecting command is given the location model, so the player is first put where the
        // piece lies.
        Do<SetLocationCommand>(root->LocationModelDynamic, item->MapLocationId);
        Do<CollectEvidenceCommand>(root->EvidenceModelDynamic, item, root->Cashier, root->LocationModelDynamic);
    }
}

// True means that the round was spent on a battle, won or lost. False can still follow a change of
// case, as when the newly selected one is being avoided.
bool SimulatedPlayer::WorkOnCase() {
    auto root = Root();
    const CaseContainerModel& cases = *root->CaseContainerDynamic;
    if (const auto closed = cases.GetCurrentCase(); !closed || closed->CaseClosed) {
        // With every case begun, they are reopened in turn.
        const int32_t next = cases.AvailableCaseIds.empty() ? cases.CurrentCaseId % cases.CurrentCases.Count() + 1
                                                            : cases.AvailableCaseIds.front();
        // Selecting may be refused, in which case the round is left to the other kinds of battle.
        if (!Try<SelectCaseCommand>(next, root->CaseContainerDynamic, root->Cashier)) return false;
    }
    const auto file = cases.GetCurrentCase();
    // A reopened case has a name of its own, so its battles are tallied apart and the milestone
    // "case 2" stays the first closing.
    const std::string kind = Format("case {0}{1}", file->CaseId, file->Difficulty > 0 ? " reopened" : "");
    if (file->CurrentMissionMapLocationId.empty() || _shyness.ValueOr(kind) > 0) return false;

    Do<SetCaseTargetPositionCommand>(root->CaseContainerDynamic, Roll(900), Roll(500));
    Do<BeginCampaignMissionCommand>(root, Team(), root->CaseContainerDynamic, root->CharacterInventoryDynamic,
                                    root->Cashier, c_arena);
    if (!Fight(kind)) return true;

    // A restart replaces the models, so the root is fetched anew after the battle; cases and file
    // still refer to the earlier one.
    root = Root();
    // Must come before the test below, which reads the state of the case after the victory.
    Do<SetupCaseStatusCommand>(root->CaseContainerDynamic, CaseProgressionModel::CaseStatus::None);
    if (root->CaseContainerDynamic->GetCurrentCase()->CaseClosed) {
        Do<SelectVerdictConclusionCommand>(root->CaseContainerDynamic, root->FTUEModelDynamic, root->Cashier, OneIn(2));
        Milestones.TryAdd(kind, TimePlayed());
    }
    return true;
}

void SimulatedPlayer::TryLastBattlesOfNewCases() {
    const auto root = Root();
    // Brings the list of available cases up to date before it is read.
    Do<CheckAvailableCasesCommand>(root->CaseContainerDynamic);
    const CaseContainerModel& cases = *root->CaseContainerDynamic;
    // The next case opens as the last one closes.
    if (cases.AvailableCaseIds.empty() || !(cases.CurrentCases.empty() || cases.NeedToUnlockNewCase())) return;
    const int32_t caseId = cases.AvailableCaseIds.front();
    // The table holds the routes of all cases, so those of others are skipped. A case can stay
    // available for several rounds, and the lookup by name keeps each route to a single battle.
    for (const auto& route : Game.Content().Table<StoryMissionsList>()) {
        const std::string name = Format("case {0} route {1}", caseId, route->Route);
        if (route->CaseFile == caseId && !LastBattles.Contains(name))
            LastBattles.Add(name, FightLastBattle(caseId, route->Route));
    }
}

/// In the dialogue after a victory, if it offers a choice.
void SimulatedPlayer::ChooseRoute() {
    const auto root = Root();
    const auto file = root->CaseContainerDynamic->GetCurrentCase();
    const List<int32_t> dialogues = file->GetAllowedNarrativeIds(Game.Content(), false, true);
    const auto choice = AnyOf(Game.Content().Table<NarrativeList>().Where(
        [&](const auto& line) { return line->Choice > 0 && dialogues.Contains(line->NarrativeId); }));
    // Without a line that offers a choice, AnyOf returns null and the story goes on by itself.
    if (!choice || file->CaseClosed) return;
    Do<SelectCaseRouteCommand>(root->CaseContainerDynamic, root->Combat, choice->Choice);
    // The name leaves out the case, so this is the first time that this choice was made in any of
    // them.
    Milestones.TryAdd(Format("route {0}", choice->Choice), TimePlayed());
}

bool SimulatedPlayer::VisitFoundry() {
    // Takes the first open mission in the list. If that one is being avoided, the round goes
    // elsewhere, not to a later mission.
    const auto dungeon = Root()->DailyDungeonDynamic->Missions.Find([&](const auto& mission) {
        return !mission->IsCompleted && mission->Data->PlayerLevelRequirement <= Root()->Player->Level;
    });
    if (!dungeon || _shyness.ValueOr(Format("dungeon {0}", dungeon->Data->Difficulty)) > 0) return false;
    EnterDungeon(dungeon->Data->Difficulty, Team());
    return true;
}

bool SimulatedPlayer::EnterDungeon(int32_t difficulty, const List<int64_t>& team) {
    const auto root = Root();
    // Looks by difficulty alone, whatever the player's level; a mission of that difficulty has to
    // be on the list.
    const auto dungeon = root->DailyDungeonDynamic->Missions.Find(
        [&](const auto& mission) { return mission->Data->Difficulty == difficulty; });
    Do<BeginDailyMissionCommand>(root, team, root->DailyDungeonDynamic, dungeon->RefId, root->CharacterInventoryDynamic,
                                 root->Cashier, dungeon->Data->SceneName);
    return Fight(Format("dungeon {0}", difficulty));
}

/// In the hardest street that is said to suit the player's level.
bool SimulatedPlayer::Patrol() {
    const auto root = Root();
    Shared<SoloClueMissionSet> best;
    for (const auto& set : root->SoloClueModelDynamic->MissionSets) {
        const bool suits = std::stoi(set->DisplayedDifficulty[0]) <= root->Player->Level;
        // Among the streets that suit, the highest lower bound of power wins, and the earlier one
        // on a tie. At level 5, with streets marked 3, 5 and 8, the last is out and the first two
        // are compared by power. At least one must suit, as best is used without a test.
        if (suits && (!best || set->PowerRange[0] > best->PowerRange[0])) best = set;
    }
    if (best->LastMissionFailed && OneIn(2))
        Try<ContinueLocationChallengeStreakCommand>(best, root->SoloClueModelDynamic, root->Cashier);
    // The flag is read again: it is still set if continuing was refused or not tried, and then the
    // streak is given up before the next battle begins.
    if (best->LastMissionFailed)
        Do<CancelLocationChallengeStreakCommand>(best, root->SoloClueModelDynamic, root->Cashier);

    Do<BeginCombatCommand>(root, Team(), best->NextMission, root->CharacterInventoryDynamic, root->SoloClueModelDynamic,
                           root->Cashier, c_arena);
    // Patrols do not look at the shyness, so there is always a battle to fall back on.
    Fight(Format("patrol {0} {1}", best->MapLocationId, best->NextMission->Difficulty));
    return true;
}

void SimulatedPlayer::RunErrands() {
    if (!Has(LevelupFeature::TimedMissions)) return;
    const auto root = Root();
    const auto& errands = root->TimedMissionsDynamic;
    const auto& roster = root->CharacterInventoryDynamic;
    Do<CheckTimedMissionsCommand>(errands, roster, root->Player->Level, root->Cashier);

    // Goes over a copy, because the commands in the loop can change the list of current missions.
    for (const auto& errand : List(errands->CurrentMissions)) {
        const List<Character> available = Available();
        // Asked anew for each errand, as the one before may have taken somebody. With a largest
        // team of 4, the fifth and weakest may leave; with 4 at hand, all stay for the battles.
        if (!errand->IsStarted && available.Count() > GetConfig(Game.Content()).CampaignTeamSizeMax) {
            // It is refused where the one who is left over is of too low a rarity.
            Try<BeginTimedMissionCommand>(root->Player, errand->RefId, List<int64_t>{available.back()->RefId}, errands,
                                          roster, root->Cashier);
        } else if (errand->IsStarted && !errand->IsCollected && errand->TimeRemaining(Game.Now()) == 0) {
            Do<CollectTimedMissionCommand>(errand->RefId, errands, roster, root->Cashier, root->Player, Profile(),
                                           root->SocialMissonsModelDynamic);
        }
        // Not part of the branches above, so an escalation that the collecting brings about is
        // seen in the same pass.
        if (errand->IsEscalatingTo(TimedMissionProgress::EscalationTypes::Underfire)) {
            Do<CreateUnderfireMissionCommand>(root->Player, errand, root->Cashier, roster);
            // The command does not return the id. The new model has arrived by the time Do
            // returns, and taking the last key counts on the mirrors keeping the order of arrival.
            const Guid id = Game.Mirrors<UnderfireMissionSharedModel>().Keys().back();
            Do<StartWatchingUnderfireMissionCommand>(root->SocialMissonsModelDynamic, id);
        } else if (errand->IsEscalatingTo(TimedMissionProgress::EscalationTypes::HighValueTarget)) {
            Do<CreateHVTMissionCommand>(root->Player, errand, root->Cashier, roster, 0);
            Do<StartWatchingHVTMissionCommand>(root->SocialMissonsModelDynamic, Game.Mirrors<Raid>().Keys().back(), 0,
                                               0);
        }
    }
}

void SimulatedPlayer::AnswerCallsForSupport() {
    const auto root = Root();
    // Mirrors returns a map of its own, so forgetting a mission inside the loop does not disturb
    // it.
    for (const auto& [id, mission] : Game.Mirrors<UnderfireMissionSharedModel>()) {
        if (!mission->IsStarted) {
            Do<StartUnderfireMissionCommand>(id);
        } else if (mission->TimeRemaining(Game.Now()) == 0) {
            Do<CollectUnderfireMissionCommand>(id, root->CharacterInventoryDynamic, root->SocialMissonsModelDynamic,
                                               root->Cashier);
            // Otherwise the next round would find the mission again and collect it a second time.
            Game.Forget(id);
            Milestones.TryAdd("under fire", TimePlayed());
        }
    }
}

bool SimulatedPlayer::JoinRaid() {
    const auto root = Root();
    for (const auto& [id, raid] : Game.Mirrors<Raid>()) {
        // Published first, so that a raid created by an errand can be fought in the same round.
        if (!raid->IsStarted()) Do<PublishHVTMissionCommand>(root->Player, id);
        if (!raid->HasEnded(Game.Now()) && raid->GetRemainingAttempts(Game.PlayerId()) > 0) {
            Do<BeginHVTCombatCommand>(root, id, Team(), root->CharacterInventoryDynamic, root->Cashier,
                                      raid->LocationID);
            Fight("raid", raid);
            // One battle a round; the raids behind this one wait until it has ended or its
            // attempts are used up.
            return true;
        }
        if (raid->IsCompleted()) Milestones.TryAdd("raid", TimePlayed());
        // Rewards are claimed before the raid is cleared, and clearing follows whether there were
        // any or not.
        if (raid->HasRewardsToClaim(Game.PlayerId()))
            Do<CollectHVTMissionCommand>(id, root->SocialMissonsModelDynamic, root->Cashier);
        Do<ClearHVTMissionCommand>(root->SocialMissonsModelDynamic, id, true);
        Game.Forget(id);
    }
    return false;
}

void SimulatedPlayer::FoundGuild() {
    const auto root = Root();
    if (!Has(LevelupFeature::Guilds) || !root->Player->GuildId.IsEmpty()) return;
    // Tested beforehand because Do throws on a refusal; until there is enough cash, each round
    // comes back here.
    if (Balance(CurrencyType::Cash) < GetConfig(Game.Content()).GuildCreationCost) return;
    Guilds::GuildDetails details;
    details.Name = "Night Shift";
    Do<Guilds::CreateGuildCommand>(root->Player, root->Cashier, details, 1);
    // Creating does not make the player a member: the founder joins like anyone else, by the id of
    // the guild that has just arrived.
    Do<Guilds::JoinOpenGuildCommand>(root->Player, Game.Mirrors<Guilds::GuildModel>().Keys().back());
    Milestones.TryAdd("guild", TimePlayed());
}

bool SimulatedPlayer::Has(LevelupFeature feature) const {
    return PlayerLevelFeatures::IsFeatureAvailable(Game.Content(), feature, Root()->Player->Level);
}

int32_t SimulatedPlayer::Balance(CurrencyType currency) const {
    return Root()->Cashier->GetCurrencyAmount(currency, Game.Now());
}

Shared<Discovery::PlayerDataInfoDiscovery> SimulatedPlayer::Profile() {
    return New<Discovery::PlayerDataInfoDiscovery>();
}

}  // namespace Testing
