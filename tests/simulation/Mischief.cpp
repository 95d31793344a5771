/*
 * Sends commands with random and often unfitting arguments, to see that the game copes with them
 * in whatever state it is in. MakeMischief may first let time pass or restart the game, then goes
 * through the collection, the missions, the shared missions and the account. Most methods pick
 * their arguments first and then roll for one command, so a single call touches little and variety
 * comes from many calls. Nearly all commands go through Try, because a refusal is an ordinary
 * outcome here. Do is kept for clearing a battle that has just been begun.
 */
#include "SimulatedPlayer.h"
#include "model/character/CharacterCommands.h"
#include "model/character/memories/MemoryCommands.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/economy/GachaModel.h"
#include "model/economy/RewardCommands.h"
#include "model/economy/SoftSubscriptionsModel.h"
#include "model/guilds/commands/ChatCommands.h"
#include "model/guilds/commands/GuildCommands.h"
#include "model/guilds/commands/InboxCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "model/guilds/commands/MembershipCommands.h"
#include "model/guilds/commands/RankCommands.h"
#include "model/missions/cases/CampaignCommands.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/dungeons/DailyDungeonCommands.h"
#include "model/missions/raids/RaidCommands.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/timed/TimedMissionCommands.h"
#include "model/missions/underfire/UnderfireCommands.h"
#include "model/player/CreatePlayerCommand.h"
#include "model/player/PlayerCommands.h"
#include "model/shop/ShopCommands.h"
#include "model/tutorial/TutorialCommands.h"

// Commands with arguments picked at random. Many are refused.

using namespace Velmora::Model;

namespace Testing {

void SimulatedPlayer::MakeMischief() {
    // Time passes in one call out of four, half of these by up to an hour and half by up to three
    // days, so that both short timers and daily ones run out.
    if (OneIn(4)) Game.Wait(OneIn(2) ? Roll(c_hour) : Roll(3 * c_day));
    // Comes before the meddling, so that the commands then meet a state that has just been loaded.
    if (OneIn(10)) Game.Restart();
    // Each round sends about one command per method, so these two get three chances per call and
    // the account one.
    for (int i = 0; i < 3; ++i) {
        MeddleWithCollection();
        MeddleWithMissions();
    }
    MeddleWithSharedMissions();
    MeddleWithAccount();
}

void SimulatedPlayer::MeddleWithCollection() {
    const auto root = Root();
    const auto& roster = root->CharacterInventoryDynamic;
    const auto& loose = root->MemoryInventoryDynamic;
    const Character character = AnyOf(roster->Inventory);
    // Half the time a loose memory, otherwise one worn by some character, who need not be the one
    // picked above. A removal may thus name the wrong wearer. The roster must not be empty, as the
    // pick is used at once.
    const auto memory =
        AnyOf(OneIn(2) ? loose->Inventory : AnyOf(roster->Inventory)->MemoryContainer->GetAllMemories());
    const auto item = AnyOf(root->XpItemInventoryDynamic->Inventory);
    const auto product = AnyOf(root->ShopModelDynamic->Items);

    // Cases 6 to 9 need a memory. Without one the roll covers only 0 to 5.
    switch (Roll(memory ? 10 : 6)) {
        case 0:
            // An id of -1 stands in when there is no item, so the command is also tried with one
            // that does not exist.
            Try<UpgradeCharacterCommand>(List<int64_t>{item ? item->RefId : -1}, character,
                                         root->XpItemInventoryDynamic, root->Cashier);
            break;
        case 1: Try<EvolveCharacterCommand>(character, root->EvolutionMaterialsDynamic); break;
        case 2:
            // The screens offer nobody who is away.
            if (!character->IsReserved) Try<ScrapCharacterCommand>(roster, root->Cashier, character);
            break;
        case 3:
            // Without a product, an id that the shop does not know is sent.
            Try<BuyShopItemCommand>(root, root->ShopModelDynamic, root->Cashier, product ? product->Id : "x");
            break;
        case 4: Try<BuyGachaCommand>(root->Cashier, root->Gacha, AnyOf(Game.Content().Table<GachaList>())); break;
        // With 5 entries the roll gives 0 to 6, which reaches past the number of entries and also
        // hits those already consumed.
        case 5: Try<ConsumeRewardCommand>(root, Roll(root->Cashier->RewardEntryCount + 2), Profile()); break;
        case 6: Try<ChooseMemoryCommand>(character, memory, loose); break;
        case 7: Try<RemoveMemoryCommand>(memory, character, loose, root->Cashier); break;
        case 8: Try<ScrapMemoryCommand>(memory, loose); break;
        case 9: Try<UpgradeMemoryCommand>(memory, root->Cashier, roster, loose); break;
    }
}

void SimulatedPlayer::MeddleWithMissions() {
    const auto root = Root();
    const auto& cases = root->CaseContainerDynamic;
    const auto& errands = root->TimedMissionsDynamic;
    const auto& roster = root->CharacterInventoryDynamic;
    const auto& patrols = root->SoloClueModelDynamic;
    const auto set = AnyOf(patrols->MissionSets);
    const auto errand = AnyOf(errands->CurrentMissions);
    // Without an errand the commands below get -1 and are still sent.
    const int64_t errandId = errand ? errand->RefId : -1;
    // Two independent picks, so the same character can appear twice. In one case out of five the
    // second id is -1.
    const List<int64_t> team{AnyOf(roster->Inventory)->RefId, OneIn(5) ? -1 : AnyOf(roster->Inventory)->RefId};

    switch (Roll(12)) {
        case 0:
            // The extra roll makes this rare, at 1 in 48 calls. Case ids run from 0 to 5, whether
            // or not the player may open them.
            if (OneIn(4)) Try<SelectCaseCommand>(Roll(6), cases, root->Cashier);
            break;
        // Sent whatever the state of the current case, so it often comes too early.
        case 1: Try<SelectVerdictConclusionCommand>(cases, root->FTUEModelDynamic, root->Cashier, OneIn(2)); break;
        case 2: Try<BeginTimedMissionCommand>(root->Player, errandId, team, errands, roster, root->Cashier); break;
        case 3: Try<SpeedUpTimedMissionCommand>(errandId, errands, root->Cashier); break;
        case 4: Try<RefreshTimedMissionCommand>(errandId, errands, root->Cashier); break;
        case 5: Try<SetTimedMissionLocationCommand>(errands, errandId, 100, -100); break;
        case 6:
            Try<CollectTimedMissionCommand>(errandId, errands, roster, root->Cashier, root->Player, Profile(),
                                            root->SocialMissonsModelDynamic);
            break;
        case 7: Try<ContinueLocationChallengeStreakCommand>(set, patrols, root->Cashier); break;
        case 8: Try<CancelLocationChallengeStreakCommand>(set, patrols, root->Cashier); break;
        case 9:
            // The team may hold a repeated or unknown id, as above, and the index of -1 is out of
            // range as well.
            Try<BeginDailyMissionCommand>(root, team, root->DailyDungeonDynamic, -1, roster, root->Cashier, "");
            break;
        case 10:
            // A battle that is dropped before its scene is shown.
            if (Try<BeginCampaignMissionCommand>(root, List<int64_t>{team.back()}, cases, roster, root->Cashier, ""))
                Do<ClearCombatCommand>(root);
            // Sent whether or not the mission began. After a successful start the battle has just
            // been cleared, so there is none to advance.
            Try<AdvanceCombatCommand>(root);
            break;
        // Only for a set that does not exist: a set that has lost its rewards is rebuilt on the device alone.
        case 11: Try<ForceRefreshLocationMissionCommand>(patrols, root->Cashier, root->Player, "Set_Nowhere"); break;
    }
}

void SimulatedPlayer::MeddleWithSharedMissions() {
    const auto root = Root();
    const auto& social = root->SocialMissonsModelDynamic;
    // Every known mission gets the whole series, whether or not the player has joined it. On later
    // visits the same commands are therefore repeated on a mission that is already joined.
    for (const auto& [id, mission] : Game.Mirrors<UnderfireMissionSharedModel>()) {
        Try<CallForHelpUnderfireMissionCommand>(root->Player, id);
        Try<SetUnderfireMissionPositionCommand>(social, id, 200, 200);
        // Team() is built anew for each mission, so characters reserved by an earlier join are
        // left out.
        Try<JoinUnderfireMissionCommand>(root->Player, root->CharacterInventoryDynamic, social, id, Team(), Roll(4),
                                         Profile());
        // Rare, so that joined missions mostly live long enough to run their course.
        if (OneIn(20)) Try<CancelUnderfireMissionCommand>(root->CharacterInventoryDynamic, social, id);
        // As the map does with a call that ended unanswered.
        if (mission->TimeRemaining(Game.Now()) == 0 && !mission->IsJoined(Game.PlayerId()))
            Try<PruneUnderfireMissionsCommand>(social, id);
    }
    // All four commands go to each raid without a look at its state, so a raid is also joined
    // twice, or collected before it is over.
    for (const Guid id : Game.Mirrors<Raid>().Keys()) {
        Try<JoinHVTMissionCommand>(id);
        Try<SetHVTMissionPositionCommand>(social, id, 300, 300);
        Try<TryStartWatchingHVTMissionCommand>(root->Player, id, social);
        Try<CollectHVTMissionCommand>(id, social, root->Cashier);
    }
}

void SimulatedPlayer::MeddleWithAccount() {
    const auto root = Root();
    const Guid guild = root->Player->GuildId;
    // One command, or one small group, per call. The cases that need a guild do nothing without
    // one.
    switch (Roll(16)) {
        // The empty name is sent as often as the proper one.
        case 0: Try<SetNameCommand>(root->Player, OneIn(2) ? "Marlin" : ""); break;
        case 1: Try<SetAudioCommand>(root->Settings, OneIn(2), true); break;
        case 2: Try<SetLanguageCommand>(root->Settings, "en-US"); break;
        case 3: Try<StoreTeamCompositionCommand>(root->Blackboard, Roll(4), Team()); break;
        case 4: Try<AcceptTermsPrivacyCommand>(root->Player, OneIn(2)); break;
        case 5: Try<MarkForDeletionCommand>(root->Player, OneIn(2)); break;
        case 6: Try<SelectPlayerCharacterCommand>(root, "0084_Character_TemlowF"); break;
        case 7: Try<CheckSubscriptionsCommand>(root->Cashier, root->SoftSubscriptionsModelDynamic); break;
        case 8: Try<SetHVTSearchTimeCommand>(root->SocialMissonsModelDynamic); break;
        case 9:
            // Sends details left at their defaults, as a form with nothing filled in would.
            if (!guild.IsEmpty()) Try<Guilds::EditGuildCommand>(root->Player, Guilds::GuildDetails{});
            break;
        case 10: Try<SetOpeningTextSeenCommand>(root->Blackboard); break;
        case 11: Try<ResetPostFTUEUnconsumedRewardConsumeCommand>(root->FTUEModelDynamic); break;
        // Alone in a guild, there is nobody else to rank, kick or ask.
        case 12:
            if (guild.IsEmpty()) break;
            // Both commands name the player as their own target.
            Try<Guilds::PromoteDemoteGuildRankCommand>(root->Player, Game.PlayerId(), OneIn(2));
            Try<Guilds::KickGuildMemberCommand>(root->Player, Game.PlayerId(), root->Player->InboxId, OneIn(2));
            break;
        case 13:
            if (guild.IsEmpty()) break;
            // Asks to join the guild that the player is already in, then withdraws the request.
            Try<Guilds::RequestJoinGuildCommand>(root->Player, guild, Game.PlayerId());
            Try<Guilds::CancelRequestJoinGuildCommand>(root->Player, guild, true);
            break;
        case 14:
            Try<Guilds::SetLastMessageTimeCommand>(root->Player, Game.Now());
            Try<Guilds::ClearKickNotificationsCommand>(root->Player);
            Try<Guilds::ClearBanNotificationsCommand>(root->Player);
            break;
        case 15:
            // The extra roll brings this down to 1 in 160 calls, so that a guild lasts long enough
            // for the cases above to use it.
            if (OneIn(10) && !guild.IsEmpty()) Try<Guilds::LeaveGuildCommand>(root->Player);
            break;
    }
}

}  // namespace Testing
