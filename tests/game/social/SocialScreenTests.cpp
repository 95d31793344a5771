/*
 * Drives the game's social screens through their controls and checks both what they show and the
 * state behind them. SocialOffline tests run with the player alone, while SocialOnline tests add
 * other players as GuildClient objects that act on the same test service. A test brings the player
 * to a starting state, opens a popup by a tap or by Open, and then waits on a condition before it
 * reads rows and texts, because answers come some frames after they are asked for. Game(), Root(),
 * Controller() and Popups() reach shared state without the fixture, so the steps of a test build
 * on one another and can't be reordered freely.
 */
#include <gmock/gmock.h>

#include "RaidBattle.h"
#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/InboxController.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/InventedCharacters.h"
#include "game/map/MapPopup.h"
#include "game/map/SocialMissionsController.h"
#include "game/missions/street/AllyPanel.h"
#include "game/missions/street/LocationCharacterPopup.h"
#include "game/missions/team/TeamSelectionPopup3D.h"
#include "game/shell/LeaderboardController.h"
#include "game/social/LeaderboardPopup.h"
#include "game/social/chat/ChatListItems.h"
#include "game/social/chat/ChatPopup.h"
#include "game/social/guild/GuildBrowsingPopup.h"
#include "game/social/guild/GuildCreationPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/social/guild/InboxPopup.h"
#include "game/social/profile/PlayerInfoPopup.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "game/social/raid/HVTPopup.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"
#include "game/ux/hud/StreetHUD.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/CharacterTables.h"
#include "model/content/ProgressionTables.h"
#include "model/content/SocialMissionTables.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"
#include "model/guilds/commands/CommandChain.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/player/PlayerCommands.h"
#include "model/social/SharedLeaderboardModel.h"
#include "service/serialization/JsonSerializer.h"
#include "support/game/OnlineGameTest.h"
#include "support/game/service/GuildClient.h"

namespace Velmora {
namespace {

using namespace Model;
using Social::Controller;
using Testing::GuildClient;
using testing::HasSubstr;
using testing::Not;

// Gathers the components of type Row below the popup's object. Rows in hidden parts are left out,
// because the call does not pass Engine::Inactive::Include. The list is a snapshot, so a test that
// waits for a change has to call this again inside its condition.
template <class Row>
List<Handle<Row>> RowsOf(const Handle<PopupBase>& popup) {
    return popup->Owner().GetComponentsInChildren<Row>();
}

using SocialOffline = Testing::GameTest;

namespace GuildModels = ::Velmora::Model::Guilds;

/// Tells the player's inbox that a guild that no longer exists has banned them.
class BanByAGoneGuildCommand final : public GuildModels::WithPlayer<Lumo::Sdk::ModelCommand> {
public:
    // Fixed, and no test founds a guild under it, so a lookup of this id finds no guild.
    Guid GuildId = Guid::Parse("0b6f8a54-3c1e-4d7a-9f2b-6e5d4c3b2a19");

    using WithPlayer::WithPlayer;

    // Publishes to the player's inbox instead of changing the model here, so the notice is not
    // there when Execute returns and the caller has to wait for the ban count. The last argument,
    // true, makes it a ban; the test that runs this command waits for GetBanAmount and not for
    // GetKickAmount.
    void Execute(Lumo::Sdk::ModelCommandContext& context) override {
        context.PublishCommand(Player->InboxId,
                               GuildModels::AddGuildKickNotificationSharedCommand(GuildId, context.Time, true));
    }
    static void Describe(TypeBuilder<BanByAGoneGuildCommand>& type);
};

// The description names the fields by hand, so a field added to the command has to be added to
// FIELDS too. The registered name differs from the class name, and renaming the class does not
// change it.
DESCRIBE(BanByAGoneGuildCommand) {
    type.Base<Lumo::Sdk::ModelCommand>().Name("Velmora.Model.TestBanByAGoneGuildCommand").FIELDS(Player, GuildId);
}

// The row of the level cap is the one whose XPRequired is -1. The test takes that mark away and
// expects the browser's level slider to end at the highest level in the table, which is still the
// same row's.
TEST_F(SocialOffline, ContentWithoutTheRowOfTheLevelCapTopsTheLevelFilterAtItsHighestLevel) {
    StartPastTutorial();
    const auto cap = Game().Content().Table<PlayerXPList>().Find([](const auto& row) { return row->XPRequired == -1; });
    ASSERT_TRUE(cap);
    // Changes the row in the content table itself, through the handle that Find returned. It has
    // to happen before the browser is opened, so that the slider is set up from a table without
    // the mark.
    cap->XPRequired = 1'000'000;
    Ui.Tap("StreetHUD/GuildButton");
    WaitForPopup<GuildBrowsingPopup>();
    EXPECT_EQ(Ui.Get<Engine::Slider>("GuildBrowsingPopup/Level/LevelSelector")->MaxValue(), float(cap->Level));
    // Puts the mark back for whatever reads the same table later. The check above is an EXPECT and
    // not an ASSERT, so this line is still reached when the check fails.
    cap->XPRequired = -1;
}

// Takes one guild through its whole life in a single session: a refused founding, the founding, an
// edit, a chat and the leaving. Each stage needs the guild that the one before it left behind.
TEST_F(SocialOffline, AGuildIsFoundedEditedChattedInAndLeft) {
    StartPastTutorial();
    Ui.Tap("StreetHUD/GuildButton");
    WaitForPopup<GuildBrowsingPopup>();
    Picture("GuildBrowsingPopup-Empty");
    Ui.Tap("GuildBrowsingPopup/CreateGuildButton");
    WaitForPopup<GuildCreationPopup>();

    // With a two-letter name and no description yet, saving brings up a notice instead of a guild.
    // The notice has to be closed before the form beneath it can be used again, and the form stays
    // open for the second try.
    Ui.Type("GuildCreationPopup/Name", "No");
    Ui.Tap("GuildCreationPopup/SaveButton");
    WaitForPopup<NotificationPopup>()->OnButtonCloseClick();
    EXPECT_TRUE(Social::IsWithoutGuild());

    Ui.Type("GuildCreationPopup/Name", "Night Watch");
    Ui.Type("GuildCreationPopup/Description", "We keep the lamps lit.");
    Ui.Tap("GuildCreationPopup/RequestOnly");
    Ui.Tap("GuildCreationPopup/EditBadge");
    // The number in each path is the index of the choice, and it ends up as the id in the guild's
    // record: Colors/3 gives BadgeColorId 3, Icons/10 gives BadgeIconId 10 and Styles/5 gives
    // BadgeStyleId 5.
    for (const std::string choice : {"Colors/3", "Icons/10", "Styles/5"}) Ui.Tap("GuildCreationPopup/" + choice);
    Picture("GuildCreationPopup-Badge");
    Ui.Tap("GuildCreationPopup/Done");
    Picture("GuildCreationPopup");
    Ui.Tap("GuildCreationPopup/SaveButton");
    WaitForPopup<GuildInfoPopup>();
    // Read only right after the founding. The checks after the edit ask the controller again, so
    // they do not depend on whether an edit changes this record or puts another in its place.
    const Velmora::Guilds::GuildDetails& guild = *Controller().Guild();
    EXPECT_EQ(std::tuple(guild.BadgeColorId, guild.BadgeIconId, guild.BadgeStyleId), std::tuple(3, 10, 5));
    EXPECT_EQ(guild.JoinType, GuildJoinType::RequestOnly);

    Ui.Tap("GuildInfoPopup/Menu");
    Ui.Tap("GuildInfoPopup/Edit");
    WaitForPopup<GuildCreationPopup>();
    Ui.Type("GuildCreationPopup/Name", "Day Watch");
    Ui.Tap("GuildCreationPopup/SaveButton");
    // Saving only sends the edit, so the test waits until the controller's record bears the new
    // name.
    WaitUntil([] { return Controller().Guild()->Name == "Day Watch"; }, "the edit");
    // Only the name was typed anew. The icon is still 10 because the form, opened for an edit,
    // starts from the guild's own values and not from blank ones.
    EXPECT_EQ(Controller().Guild()->BadgeIconId, 10);

    const auto chat = Open<ChatPopup>(&ChatPopup::Init);
    // Before anybody has written, only the guild's own news.
    EXPECT_EQ(RowsOf<ChatListItem>(chat).size(), 1);
    Picture("ChatPopup-Empty");
    Ui.Type("ChatPopup/ChatInput", "Anybody there?");
    Ui.PressKey(Engine::Key::Return);
    Headless.RunFor(1);
    // New lines are added at the end, so the line just sent is the last row and the guild's news
    // stands before it.
    EXPECT_EQ(RowsOf<ChatListItem>(chat).back()->Message().Message->Message, "Anybody there?");
    // Escape first leaves the field, keeping what it held before, and then does what the close button does.
    Ui.Type("ChatPopup/ChatInput", "Hello?");
    Ui.PressKey(Engine::Key::Escape);
    EXPECT_TRUE(IsOpen<ChatPopup>());
    // Sending the first line emptied the field, so the text that Escape goes back to is the empty
    // one and "Hello?" is dropped.
    EXPECT_EQ(Ui.Get<Engine::TextField>("ChatPopup/ChatInput")->Text(), "");
    Ui.PressKey(Engine::Key::Escape);
    Headless.RunFor(1);
    EXPECT_FALSE(IsOpen<ChatPopup>());

    GuildInfoPopup::Open(Controller().GuildId());
    WaitForPopup<GuildInfoPopup>();
    // The label carries more text after the name and a # sign, so the check is for a part of it
    // and not for the whole.
    EXPECT_THAT(Ui.TextOf("GuildInfoPopup/GuildView/Name"), HasSubstr("Day Watch#"));
    Ui.Tap("GuildInfoPopup/Menu");
    Ui.Tap("GuildInfoPopup/Leave");
    // The popup closes by itself once the player has left, which makes its closing the sign that
    // the leaving is done.
    WaitUntil([] { return !IsOpen<GuildInfoPopup>(); }, "the leaving");
    EXPECT_TRUE(Social::IsWithoutGuild());
}

// ExpectGoneOnceClosed has to close the popup as well as watch it go, since no step here taps a
// close button. It therefore comes last for the popup it names.
TEST_F(SocialOffline, TheGuildFormStandsStillAsItComesAndGoes) {
    StartPastTutorial();
    Ui.Tap("StreetHUD/GuildButton");
    WaitForPopup<GuildBrowsingPopup>();
    Ui.Tap("GuildBrowsingPopup/CreateGuildButton");
    ExpectWholeOnceShown("GuildCreationPopup");
    ExpectGoneOnceClosed("GuildCreationPopup");
}

// The guild's screens, the profiles, the chat and the leaderboard come and go without a motion of their own.
TEST_F(SocialOffline, TheGuildScreensTheProfilesTheChatAndTheLeaderboardStandStillAsTheyComeAndGo) {
    StartPastTutorial();
    Ui.Tap("StreetHUD/GuildButton");
    ExpectWholeOnceShown("GuildBrowsingPopup");
    // The button may come later than the popup itself, so it is waited for before the tap.
    Ui.WaitFor("GuildBrowsingPopup/InboxButton");
    Ui.Tap("GuildBrowsingPopup/InboxButton");
    ExpectWholeOnceShown("InboxPopup");
    // Popups are closed from the top down, the inbox first and then the browser it was opened
    // from.
    ExpectGoneOnceClosed("InboxPopup");
    ExpectGoneOnceClosed("GuildBrowsingPopup");

    // Brings the player's discovery record up to date from the model before the member row and the
    // profile are opened, since both tell of the player from such a record.
    Game().PlayerInfoController->UpdatePlayerDiscovery(Game().VelmoraModel);
    Controller().CreateNewGuild({.Name = "Night Watch", .Description = "We keep the lamps lit."});
    WaitUntil([] { return Social::IsInGuild(); }, "the founding");
    // The same street button leads to the browser while the player has no guild and to the guild's
    // own screen once there is one.
    Ui.Tap("StreetHUD/GuildButton");
    ExpectWholeOnceShown("GuildInfoPopup");
    const auto guild = WaitForPopup<GuildInfoPopup>();
    // The popup opens before its members are there. Without this wait, front() below would be
    // called on an empty list.
    WaitUntil([&] { return !RowsOf<GuildMemberListItem>(guild).empty(); }, "the members");
    Ui.Tap(RowsOf<GuildMemberListItem>(guild).front());
    ExpectWholeOnceShown("PlayerMiniInfoPopup");
    Ui.Tap("PlayerMiniInfoPopup/Profile");
    ExpectWholeOnceShown("PlayerInfoPopup");
    ExpectGoneOnceClosed("PlayerInfoPopup");
    ExpectGoneOnceClosed("PlayerMiniInfoPopup");
    ExpectGoneOnceClosed("GuildInfoPopup");

    Ui.Tap("StreetHUD/ChatButton");
    ExpectWholeOnceShown("ChatPopup");
    ExpectGoneOnceClosed("ChatPopup");
    Ui.Tap("StreetHUD/LeaderboardButton");
    ExpectWholeOnceShown("LeaderboardPopup");
    ExpectGoneOnceClosed("LeaderboardPopup");
}

// The first opening picks a badge, confirms it with Done and closes the form without saving. The
// second opening picks nothing, so the guild must get the badge 0, 0, 0 that the new form shows,
// and not 3, 10, 5.
TEST_F(SocialOffline, ANewFormFoundsWithTheBadgeItShowsNotOneChosenAtAnEarlierOpening) {
    StartPastTutorial();
    GuildCreationPopup::Open();
    WaitForPopup<GuildCreationPopup>();
    Ui.Tap("GuildCreationPopup/EditBadge");
    for (const std::string choice : {"Colors/3", "Icons/10", "Styles/5"}) Ui.Tap("GuildCreationPopup/" + choice);
    Ui.Tap("GuildCreationPopup/Done");
    Ui.Tap("GuildCreationPopup/Close");
    WaitUntil([] { return !IsOpen<GuildCreationPopup>(); }, "the closing");

    GuildCreationPopup::Open();
    WaitForPopup<GuildCreationPopup>();
    Ui.Type("GuildCreationPopup/Name", "Night Watch");
    Ui.Type("GuildCreationPopup/Description", "We keep the lamps lit.");
    Ui.Tap("GuildCreationPopup/SaveButton");
    WaitForPopup<GuildInfoPopup>();
    const Velmora::Guilds::GuildDetails& guild = *Controller().Guild();
    EXPECT_EQ(std::tuple(guild.BadgeColorId, guild.BadgeIconId, guild.BadgeStyleId), std::tuple(0, 0, 0));
    // These are the form's starting values as well: no choice of purpose, join type or level was
    // made in either opening.
    EXPECT_EQ(std::tuple(guild.Purpose, guild.JoinType, guild.LevelRequirement),
              std::tuple(GuildPurpose::Casual, GuildJoinType::Open, 0));

    // The form has handed over; a later founding elsewhere does not bring the guild's screen up again.
    Ui.Tap("GuildInfoPopup/Menu");
    Ui.Tap("GuildInfoPopup/Leave");
    WaitUntil([] { return !IsOpen<GuildInfoPopup>(); }, "the leaving");
    // Founds through the controller and not through the form, so a guild screen that came up now
    // could only come from a form still listening for a founding.
    Controller().CreateNewGuild({.Name = "Day Watch", .Description = "We sleep at night."});
    WaitUntil([] { return Social::IsInGuild(); }, "the founding");
    // Gives a screen that would wrongly open the time to do so. Checked directly after the wait,
    // its absence would prove little.
    Headless.RunFor(1);
    EXPECT_FALSE(IsOpen<GuildInfoPopup>());
}

// Goes from the guild to the member's card and on to the full profile. The player is the only
// member here, so the profile is the player's own.
TEST_F(SocialOffline, AProfileReachedFromTheGuildShowsItsStatisticsAndRoster) {
    StartPastTutorial();
    Game().PlayerInfoController->UpdatePlayerDiscovery(Game().VelmoraModel);
    Controller().CreateNewGuild({.Name = "Night Watch", .Description = "We keep the lamps lit."});
    WaitUntil([] { return Social::IsInGuild(); }, "the founding");
    Ui.Tap("StreetHUD/GuildButton");
    const auto guild = WaitForPopup<GuildInfoPopup>();
    WaitUntil([&] { return !RowsOf<GuildMemberListItem>(guild).empty(); }, "the members");
    Ui.Tap(RowsOf<GuildMemberListItem>(guild).front());
    WaitForPopup<PlayerMiniInfoPopup>();
    Ui.Tap("PlayerMiniInfoPopup/Profile");
    WaitForPopup<PlayerInfoPopup>();
    Picture("PlayerInfoPopup");
    EXPECT_EQ(Ui.TextOf("PlayerInfoPopup/FightsWon/Value"), "0");
    // A time still at zero is written as no time at all.
    EXPECT_EQ(Ui.TextOf("PlayerInfoPopup/TimeSpentInChat/Value"), "");
    Ui.Tap("PlayerInfoPopup/RosterButton");
    Picture("PlayerInfoPopup-Roster");
    EXPECT_EQ(Ui.Find("PlayerInfoPopup/RosterParent/Items")->Owner().ChildCount(), 5);
}

// Shows three records one after another in the same popup: one seen now, one seen two hours ago
// and one with no last visit at all.
TEST_F(SocialOffline, AProfileTellsOfAnAbsenceOnlyWhenALastVisitWasRecorded) {
    StartPastTutorial();
    const auto popup = Open<PlayerInfoPopup>();
    // Makes a new record on each call and gives it to the popup that is already open, so each call
    // also checks that the text of the call before is replaced. The frame lets the popup bring its
    // text up to date before it is read.
    const auto show = [&](int64_t lastOnline) {
        const auto record = New<Discovery::PlayerDataInfoDiscovery>();
        record->LastOnlineTime = lastOnline;
        popup->Init(record);
        Headless.RunFrame();
        return Ui.TextOf("PlayerInfoPopup/OnlineStatusText");
    };
    // The clock counts milliseconds, so 2 * 3600'000 = 7,200,000 is two hours. The time is taken
    // once, and the frames run inside show make the true age slightly larger, which the whole
    // hours of the text absorb.
    const int64_t now = Game().Pipeline->Time();
    EXPECT_EQ(show(now), "Online");
    EXPECT_EQ(show(now - 2 * 3600'000), "Online 2 h ago");
    // The blank record of a player that discovery did not find.
    EXPECT_EQ(show(0), "");
}

// Calls the function that words a system line directly, without a chat. An empty result means that
// there is no line to show, which is what unfit ids or the wrong number of players must give.
TEST_F(SocialOffline, SystemLinesTakeNoMarkupAndNoMissingIds) {
    StartPastTutorial();
    ChatListItem::Player sender;
    sender.PlayerName = "<b>Eve";
    // The same player stands for both parties where a line needs two. A null pointer as the third
    // argument means that the line tells of one player only.
    const auto textOf = [&](SystemMessageType type, List<std::string> ids, bool twoParty) {
        ChatSharedMessage message;
        message.SystemMessageType = type;
        message.ItemIds = std::move(ids);
        return ChatListItem::SystemText(message, sender, twoParty ? &sender : nullptr);
    };

    // The rank travels by its name CoLeader and is shown as Deputy. The <b> comes from the
    // sender's name and must not reach the text.
    EXPECT_THAT(textOf(SystemMessageType::PlayerPromoted, {"CoLeader"}, true),
                AllOf(HasSubstr("Deputy"), Not(HasSubstr("<b>"))));
    // Ids that match no character still give a line when there are two of them, but the markup in
    // them is taken out.
    EXPECT_THAT(textOf(SystemMessageType::PlayerGotCharacter, {"<i>", "<i>"}, false),
                AllOf(HasSubstr("Eve"), Not(HasSubstr("<i>"))));
    // An unknown rank, no ids at all, and one id where a new character needs two: each gives the
    // empty text.
    EXPECT_EQ(textOf(SystemMessageType::PlayerPromoted, {"Emperor"}, true), "");
    EXPECT_EQ(textOf(SystemMessageType::PlayerDemoted, {}, true), "");
    EXPECT_EQ(textOf(SystemMessageType::PlayerGotCharacter, {"0011"}, false), "");
    // A rank is told of between two players, a new character of one.
    EXPECT_EQ(textOf(SystemMessageType::PlayerPromoted, {"CoLeader"}, false), "");
    EXPECT_EQ(textOf(SystemMessageType::PlayerGotCharacter, {"0011", "3"}, true), "");
}

// Lines and title must follow the guild that the player is in now, both for a chat opened before
// there was a guild and after a move from one guild to another.
TEST_F(SocialOffline, TheChatShowsTheLinesOfTheGuildThePlayerIsIn) {
    StartPastTutorial();
    const auto found = [this](const std::string& name) {
        Controller().CreateNewGuild({.Name = name, .JoinType = GuildJoinType::Open});
        // The chat's broker id may come later than the guild itself. Waiting for both lets the
        // next step send a line at once.
        WaitUntil([] { return Social::IsInGuild() && !Controller().CurrentChatBrokerId().IsEmpty(); }, "the guild");
    };
    const auto lines = [](const Handle<ChatPopup>& chat) {
        return RowsOf<ChatListItem>(chat).Select([](const auto& row) { return row->Message().Message->Message; });
    };

    // Opened before there was a guild, the chat still turns to the guild's once there is one.
    auto chat = Open<ChatPopup>(&ChatPopup::Init);
    // Without a guild the chat opens on the inbox page, so its title is the inbox's.
    EXPECT_EQ(Ui.TextOf("ChatPopup/Title"), Texts().GetText("LOC_UI_INBOX_TITLE"));
    chat->Close();
    found("Night Watch");
    chat = Open<ChatPopup>(&ChatPopup::Init);
    EXPECT_THAT(Ui.TextOf("ChatPopup/Title"), HasSubstr("Night Watch"));
    Controller().SendChatMessage("Lamps are lit.");
    Headless.RunFor(1);
    // The match is exact, so a line too many would fail it as well as a missing one. It is an
    // ASSERT because the second half of the test means little if the first guild's line never
    // came.
    ASSERT_THAT(lines(chat), testing::ElementsAre("Lamps are lit."));
    chat->Close();

    Controller().LeaveGuild();
    WaitUntil(Social::IsWithoutGuild, "the leaving");
    // This line is sent while the chat is closed. When it opens, it must hold the new guild's line
    // alone, with "Lamps are lit." gone.
    found("Day Watch");
    Controller().SendChatMessage("Morning.");
    Headless.RunFor(1);
    chat = Open<ChatPopup>(&ChatPopup::Init);
    EXPECT_THAT(lines(chat), testing::ElementsAre("Morning."));
    EXPECT_THAT(Ui.TextOf("ChatPopup/Title"), HasSubstr("Day Watch"));
}

// Opens the chat three times: after two unread lines, after one more, and with nothing new. The
// divider must appear only the second time.
TEST_F(SocialOffline, TheChatOpensFromTheTickerWithItsDividerAfterTheLastLineRead) {
    StartPastTutorial();
    Controller().CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    WaitUntil([] { return Social::IsInGuild() && !Controller().CurrentChatBrokerId().IsEmpty(); }, "the guild");
    // Lines of others: the player's own count as read.
    const auto say = [this](const char* text) {
        // The frames after each line let it arrive before the next step, so the lines stand in the
        // order in which they were said.
        Controller().DebugChatMessage(Game().Pipeline->Time(), text);
        Headless.RunFor(1);
    };
    const auto open = [this] {
        Ui.Tap("StreetHUD/ChatButton");
        return WaitForPopup<ChatPopup>();
    };
    const auto close = [this](const Handle<ChatPopup>& chat) {
        chat->Close();
        // Closing takes some frames, and the next opening taps the street's button, which the
        // popup must have left free by then.
        Headless.RunFor(1);
    };
    /// The index among the lines of the one that the divider follows, or -1 while it is hidden.
    const auto dividerAfter = [this](const Handle<ChatPopup>& chat) {
        if (!Ui.IsShown("ChatPopup/NewMessagesIndicator")) return -1;
        // The divider lies among the lines as a sibling, so its place is counted among all
        // children, while the result is counted among the lines only.
        const int divider = Ui.Find("ChatPopup/NewMessagesIndicator")->Owner().SiblingIndex();
        const auto rows = RowsOf<ChatListItem>(chat);
        // The line sought is the sibling just before the divider. If the lines stood at places 1,
        // 2 and 4 and the divider at 3, the line at place 2 would match, which is index 1.
        return rows.FindIndex([&](const auto& row) { return row->Owner().SiblingIndex() == divider - 1; });
    };
    say("Lamps are lit.");
    say("The tide is turning.");

    // The first opening reads every line before it builds them, so that no divider stands among them.
    auto chat = open();
    EXPECT_THAT(Ui.TextOf("ChatPopup/Title"), HasSubstr("Night Watch"));
    ASSERT_EQ(RowsOf<ChatListItem>(chat).Count(), 2);
    EXPECT_EQ(dividerAfter(chat), -1);
    Picture("ChatPopup");
    close(chat);

    // A line that came while the chat was closed is the one below the divider.
    say("Anyone on the quay?");
    chat = open();
    ASSERT_EQ(RowsOf<ChatListItem>(chat).Count(), 3);
    EXPECT_EQ(dividerAfter(chat), 1);
    Picture("ChatPopup-NewLines");
    close(chat);

    // With the newest line read, there is none.
    chat = open();
    EXPECT_EQ(dividerAfter(chat), -1);
}

TEST_F(SocialOffline, ATimeAheadOfTheClockIsToldByItsOwnClockTimeAndNoneOverflows) {
    StartPastTutorial();
    using std::chrono::milliseconds;
    const int64_t now = Game().Pipeline->Time();
    // Another player's clock may run ahead: a line stamped five minutes from now tells that time, not the present.
    EXPECT_EQ(Social::TimeAgo(now + 300'000), UXHelpers::DateTimeAgoChat(milliseconds(-300'000)));
    // Rules out a time ahead of the clock being treated as the present, which would give both the
    // same text.
    EXPECT_NE(Social::TimeAgo(now + 300'000), Social::TimeAgo(now));
    // The two ends of the range. The largest stamp lies in the future and is told as a clock time.
    // For the smallest, now minus the stamp is more than an int64_t can hold for any clock at or
    // after zero, so the plain subtraction would overflow; the text must still be a number of
    // years.
    EXPECT_THAT(Social::TimeAgo(std::numeric_limits<int64_t>::max()), testing::MatchesRegex("[0-9]+:[0-9][0-9]"));
    EXPECT_THAT(Social::TimeAgo(std::numeric_limits<int64_t>::min()), testing::EndsWith(" years ago"));
}

// Rewrites the member list of the guild's record and opens the guild's screen on it, to see what
// the rows and the average make of an id that nobody has a record for and of a guild without
// members.
TEST_F(SocialOffline, MembersWithoutARecordAreLeftOutOfTheRowsAndTheAverage) {
    StartPastTutorial();
    Controller().CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    WaitUntil(Social::IsInGuild, "the guild");
    // This must stay the very record that the controller holds and not a copy: the cases below
    // change its members, and the popup then reads them from the controller.
    Shared<Velmora::Guilds::GuildDiscovery> record;
    Controller().GetGuildInfoById(Controller().GuildId(), [&](const auto& guild, bool) { record = guild; });
    WaitUntil([&] { return record != nullptr; }, "the record");
    const Guid me = Game().Pipeline->PublicId();
    std::string myLevel;
    // The average is written with one decimal. With the player as the only member that counts, a
    // level of 7 would read "7.0".
    Game().PlayerInfoController->GetPlayerInfos(
        {me}, [&](const auto& players) { myLevel = ToText(players[0]->PlayerLevel) + ".0"; });
    WaitUntil([&] { return !myLevel.empty(); }, "the own record");

    // In the first case the stranger must not pull the average down: counted as level 0, it would
    // halve a level of 8 to 4.0. In the second there is nothing to divide by, and the average
    // reads 0.0.
    const std::pair<List<Guid>, std::string> cases[] = {{{Guid::NewGuid(), me}, myLevel}, {{}, "0.0"}};
    for (const auto& [members, average] : cases) {
        record->MemberRanks.Clear();
        for (const Guid id : members) record->MemberRanks.Set(id, GuildRank::Member);
        const auto popup = Open<GuildInfoPopup>([](GuildInfoPopup& opened) { opened.Init(Controller().GuildId()); });
        Headless.RunFor(1);
        EXPECT_EQ(RowsOf<GuildMemberListItem>(popup).Count(), members.empty() ? 0 : 1);
        EXPECT_EQ(Ui.TextOf("GuildInfoPopup/AvgMemberLevel/Value"), average);
        // Closed before the next case, so that the next opening builds its rows from the changed
        // record.
        popup->Close();
        Headless.RunFor(1);
    }
}

// Only rewards that have been given and not yet consumed belong in the list. One entry of each
// other kind is added beside the one that must show.
TEST_F(SocialOffline, TheRewardsInboxListsWhatWasGivenAndDropsWhatIsClaimed) {
    StartPastTutorial();
    // Adds an entry of 5 cash to the ledger and returns what the cashier made of it. Whether it
    // was given is set on the entry, whether it was consumed on the item inside it.
    const auto waiting = [](bool isGiven, bool isConsumed) {
        const auto item = New<RewardItem>();
        item->RewardType = ItemType::Currency;
        item->RewardId = "Cash";
        item->RewardAmount = 5;
        item->IsConsumed = isConsumed;
        const auto entry = New<RewardEntry>();
        entry->RewardItems = List<Shared<RewardItem>>{item};
        entry->AvailableToPlayer = isGiven;
        entry->RewardSource = RewardSource::HighValueTarget;
        entry->RewardGivenTime = Game().Pipeline->Time() - int64_t{3} * 24 * 3600 * 1000;
        return Root().Cashier->AddRewardEntry(entry);
    };
    // Entries that the player already had waiting would be listed too, so they are removed before
    // the count of one is checked.
    for (const auto& entry : Root().Cashier->GetUnconsumedRewardEntries()) Root().Cashier->ForceRemoveReward(entry->Id);
    // Neither of these two may show: the first has not been given yet, the second has been
    // consumed.
    waiting(false, false);
    waiting(true, true);
    const auto given = waiting(true, false);

    // Without a guild the chat opens on the rewards.
    const auto chat = Open<ChatPopup>(&ChatPopup::Init);
    ASSERT_EQ(RowsOf<InboxRewardsListItem>(chat).Count(), 1);
    EXPECT_THAT(Ui.TextOf("ChatPopup/InboxPage/Items"),
                HasSubstr("HighValueTarget</b></color></indent> 1 items to collect"));
    Picture("ChatPopup-Rewards");
    Ui.Tap("ChatPopup/Collect");
    Ui.WaitFor("RewardPopup/Claim");
    Ui.Tap("RewardPopup/Claim");
    // The chat stays open beneath the reward popup and has to rebuild its list by itself once the
    // reward is claimed.
    WaitUntil([&] { return RowsOf<InboxRewardsListItem>(chat).empty(); }, "the rebuilt list");
    EXPECT_TRUE(given->IsConsumed());
    WaitUntil([] { return !IsOpen<RewardPopup>(); }, "the reward popup to close");
    Headless.RunFor(0.6);
    Picture("ChatPopup-Rewards-Empty");

    // A currency that the game does not know shows the missing icon, and the list stands.
    const auto unknown = waiting(true, false);
    // Changed after the cashier has taken the entry, so the unknown id reaches the list through
    // the ledger. The tap on the inbox below builds the list anew with it.
    unknown->RewardItems->front()->RewardId = "Doubloons";
    Ui.Tap("ChatPopup/Inbox");
    ASSERT_EQ(RowsOf<InboxRewardsListItem>(chat).Count(), 1);
    const auto shown = RowsOf<InboxRewardsListItem>(chat).front()->GetComponentInChildren<UX::Popup::RewardItem>();
    EXPECT_TRUE(shown && shown->Owner().IsActiveInHierarchy());
}

// Opens the board without data, then with data, twice. It covers the order of the rows, the
// numbering, and rows left over from an earlier opening.
TEST_F(SocialOffline, TheLeaderboardIsSortedAndBuiltOnce) {
    StartPastTutorial();
    // Before any board has come.
    EXPECT_TRUE(RowsOf<LeaderboardRowItem>(Open<LeaderboardPopup>()).empty());
    Picture("LeaderboardPopup-Empty");
    Popups().Close<LeaderboardPopup>();
    Headless.RunFor(1);

    const auto board = New<SharedLeaderboardModel>();
    // Given out of order and with a tie. Bram's 4200 must come first; Ada and Cleo both have 900,
    // stay in the order given and get places 2 and 3 instead of sharing one.
    board->Entries = {{{}, "Ada", 900}, {{}, "Bram", 4200}, {{}, "Cleo", 900}};
    Game().LeaderboardController->Leaderboard = board;

    // An opening before the one that is checked. If rows were added without clearing the old ones,
    // the second opening would show six instead of three.
    Open<LeaderboardPopup>()->Close();
    const auto popup = Open<LeaderboardPopup>();
    const auto rows = RowsOf<LeaderboardRowItem>(popup);
    Picture("LeaderboardPopup");

    EXPECT_THAT(rows.Select([&](const auto& row) { return Ui.TextOf(row->Owner().FindChild("Placement")); }),
                testing::ElementsAre("1.", "2.", "3."));
    EXPECT_THAT(rows.Select([&](const auto& row) { return Ui.TextOf(row->Owner().FindChild("Name")); }),
                testing::ElementsAre("Bram", "Ada", "Cleo"));
    // Its close button takes the rows away before the popup goes.
    Ui.Tap("LeaderboardPopup/Close");
    // Checked straight after the tap, with no frames run in between, because the rows must go at
    // once and not with the popup.
    EXPECT_TRUE(RowsOf<LeaderboardRowItem>(popup).empty());
}

// The fixture for tests with other players. Others act through clients of their own, and what they
// do reaches the game by way of the service, so a test has to wait for each effect.
class SocialOnline : public Testing::OnlineGameTest {
protected:
    // The configuration has to be in the service before a player starts, and the constructor runs
    // before any test body calls Start.
    SocialOnline() {
        Service.Documents.Set("KillswitchConfig",
                              R"([{"FeatureSet":[{"Feature":"SecondaryAuthentication"},{"Feature":"FTUE"}]}])");
    }

    // Runs for each frame of a wait. The other clients settle first, so that what they have sent
    // is with the service when the game's own frame runs. Without this they would stand still
    // during a wait, and conditions that depend on them would not come true.
    void RunFrameWhileWaiting() override {
        Others.Settle();
        OnlineGameTest::RunFrameWhileWaiting();
    }

    // Starts a new player and raises the level and standing, so that neither bars the player from
    // guilds. Returns only when the commands have landed, so later steps can count on the name and
    // level.
    void Start() {
        StartNewPlayer();
        Game().Execute<Testing::SetStandingCommand>(Game().VelmoraModel, VeteranLevel, 5000);
        Game().Execute<SetNameCommand>(Root().Player, "Marlow");
        WaitUntilLanded();
    }

    /// In Ada's guild "Night Watch", until its kick notice has come.
    // Ada's guild takes members by invitation, and she has invited the player.
    void StartInvitedToAGuild() {
        GuildClient& ada = Others.Add("Ada");
        ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
        Start();
        // The invitation goes to the player's inbox, whose id is known only after Start. That is
        // why the guild is founded before it and the invitation sent after it.
        ada.Guilds->InviteToGuild(Game().Pipeline->PublicId(), Root().Player->InboxId);
        WaitUntil([] { return Game().InboxController->GetInvitationsAmount() == 1; }, "the invitation");
    }

    // The guild is open, so that the player gets in without being asked about. Ends with the
    // player out of the guild and one kick notice in the inbox.
    void StartAndBeKickedFromAGuild() {
        GuildClient& ada = Others.Add("Ada");
        ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
        Start();
        Controller().JoinOpenGuild(ada.Guilds->GuildId());
        WaitUntil(Social::IsInGuild, "the admission");
        // The false makes this a kick and not a ban, and the notice is counted by GetKickAmount.
        ada.Guilds->KickOrBanMember(Game().Pipeline->PublicId(), Root().Player->InboxId, false);
        // Losing the guild and getting the notice are two separate effects, so both are waited
        // for.
        WaitUntil([] { return Social::IsWithoutGuild() && Game().InboxController->GetKickAmount() == 1; }, "the kick");
    }

    // Waits for the popup and then for exactly this many rows; both more and fewer keep it
    // waiting. A count of 0 waits for a list to empty. The rows are fetched again after the wait,
    // so the handles belong to the list that met the count.
    template <class Row, class Popup>
    List<Handle<Row>> WaitForRows(int count) {
        const auto popup = WaitForPopup<Popup>();
        WaitUntil([&] { return RowsOf<Row>(popup).Count() == count; }, "the rows");
        return RowsOf<Row>(popup);
    }

    // From the street, by the count on the browser's letters: one notice, in the guild's own inbox.
    List<Handle<InboxListItem>> OpenTheKickNotice() {
        Ui.Tap("StreetHUD/GuildButton");
        WaitForPopup<GuildBrowsingPopup>();
        WaitUntil([this] { return Ui.IsShown("GuildBrowsingPopup/InboxNotification/Bubble"); }, "the count");
        Headless.RunFor(0.5);
        // The bubble must say 1 even when the inbox also holds a notice of a guild that is gone,
        // since both tests of kick notices come through here.
        EXPECT_EQ(Ui.TextOf("GuildBrowsingPopup/InboxNotification/Bubble/Count"), "1");
        Ui.Tap("GuildBrowsingPopup/InboxButton");
        auto rows = WaitForRows<InboxListItem, InboxPopup>(1);
        // The guild's letters are not the chat's inbox of rewards, and the button says where it leads.
        EXPECT_NE(Ui.TextOf("InboxPopup/Title"), Texts().GetText("LOC_UI_INBOX_TITLE"));
        EXPECT_EQ(Ui.TextOf("GuildBrowsingPopup/InboxButton"), Ui.TextOf("InboxPopup/Title"));
        // The button can be tapped only once the guild's name has been fetched. Waiting here lets
        // the callers dismiss the row at once.
        WaitUntil([&] { return Ui.CanTap(rows[0]->Owner().FindDescendant("Dismiss")); }, "the guild's name");
        return rows;
    }

public:
    // Tests keep references to the clients for as long as they run, often to several at a time, so
    // adding a client must leave the earlier ones where they are.
    Testing::GuildClients Others{Service};
};

// The whole way of an outsider into a guild that takes requests: search, view, request, admission
// by the leader's client and then a chat in both directions.
TEST_F(SocialOnline, AGuildIsFoundByNameAskedAndTalkedTo) {
    // A name in a script written from right to left, which also tries to turn round what follows it.
    GuildClient& ada = Others.Add("\u202Eעדה");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch",
                                .Description = "We keep the lamps lit.",
                                .BadgeIconId = 99,
                                .Purpose = GuildPurpose::Casual,
                                .JoinType = GuildJoinType::RequestOnly});
    Start();
    GuildBrowsingPopup::Open();
    WaitForPopup<GuildBrowsingPopup>();
    Ui.Tap("GuildBrowsingPopup/Tabs/Search");
    // Typed in lower case while the guild is called "Night Watch", so the search must not mind the
    // case.
    Ui.Type("GuildBrowsingPopup/SearchTerm", "night watch");
    Picture("GuildBrowsingPopup-Search");
    Ui.Tap("GuildBrowsingPopup/Find");
    const auto found = WaitForRows<GuildListItem, GuildBrowsingPopup>(1);
    Picture("GuildBrowsingPopup");

    Ui.Tap(Handle<Engine::SceneObject>(&found[0]->Owner()));
    const auto members = WaitForRows<GuildMemberListItem, GuildInfoPopup>(1);
    // The service has no record of Ada's last visit, so her row gives her rank alone.
    EXPECT_EQ(Ui.TextOf(*members[0]->Owner().FindDescendant("Rank")), Texts().GetGuildMemberRank(GuildRank::Leader));
    Ui.Tap("GuildInfoPopup/JoinButton");
    // For a guild that takes requests the join button does not admit; it leaves one pending
    // request with the leader. The player gets in only when Ada's client accepts it.
    WaitUntil([&] { return ada.Guilds->GetPendingRequestCount() == 1; }, "the request");
    Picture("GuildInfoPopup-Outsider");
    ada.Guilds->AcceptJoinRequest(Game().Pipeline->PublicId(), Root().Player->InboxId);
    WaitUntil([] { return Social::IsInGuild() && !Controller().CurrentChatBrokerId().IsEmpty(); }, "the admission");

    Open<ChatPopup>(&ChatPopup::Init);
    ada.Guilds->SendChatMessage("Welcome! <color=red>Mind the tram</color>");
    Ui.Type("ChatPopup/ChatInput", "Glad to be here.");
    Ui.Tap("ChatPopup/Send");
    // Compares the beginning of a line only, so a line can be waited for by its first word,
    // whatever follows it.
    const auto holds = [](const Velmora::Guilds::GuildController& guilds, std::string_view text) {
        return guilds.Messages().Any([&](const auto& line) { return line.Message->Message.starts_with(text); });
    };
    // Three things have to arrive: the player's line with Ada, the same line back with the player,
    // and Ada's line with the player.
    WaitUntil(
        [&] { return holds(*ada.Guilds, "Glad") && holds(Controller(), "Glad") && holds(Controller(), "Welcome"); });

    // A line of broken UTF-8 from a client that is not this one still reaches everybody, mended.
    ChatSharedMessage line;
    line.Message = "Tram at BROKEN.";
    line.Time = Game().Pipeline->Time();
    // Serialized while the text is still plain, and broken only afterwards in the finished
    // payload, so that the bytes reach the service without having passed through the serializer.
    std::string payload(AsText(Lumo::Sdk::JsonSerializer::Default().SerializeWithType(line)));
    // 0xFF and 0xFE never occur in UTF-8 and become one replacement character each. The 2 is kept.
    // 0xE2 0x82 begins a three-byte character that the ! cuts off, and the pair becomes one
    // replacement. The literal is split because a 2 directly after \xfe would be read as part of
    // the escape. The 6 is the length of BROKEN.
    payload.replace(payload.find("BROKEN"), 6,
                    "\xff\xfe"
                    "2\xe2\x82"
                    "!");
    // Posted straight to the chat's broker under Ada's id, past her client, which would have
    // serialized a line of its own.
    Service.Brokers.Post(Controller().CurrentChatBrokerId(), ada.Id(), ToBytes(payload));
    Service.Brokers.ReleaseEffects();
    WaitUntil([&] { return holds(Controller(), "Tram at \uFFFD\uFFFD2\uFFFD!."); }, "the mended line");

    // The sentence is 44 characters long, so the loop stops after 91 rounds with 4004 characters.
    std::string longLine;
    while (longLine.size() < 4000) longLine += "The last tram leaves the depot at midnight. ";
    ada.Guilds->SendChatMessage(longLine);
    // The street's ticker cuts a long line short, as it should; four more lines take it off the ticker.
    for (const char* text : {"Lamps are lit.", "See you at the depot.", "שלום 42 לכולם", "مرحبا بالجميع!"})
        ada.Guilds->SendChatMessage(text);
    // The Arabic line is the last one sent, so it is the one to wait for before the picture is
    // taken.
    WaitUntil([&] { return holds(Controller(), "مرحبا"); }, "the Arabic line");
    Headless.RunFor(1);
    Picture("ChatPopup");
    EXPECT_THAT(Service.Errors(), testing::IsEmpty());
}

// The view from the leader's side: the request is accepted in the guild's own screen, and the
// promotion and dismissal are done from the member's card.
TEST_F(SocialOnline, ALeaderAdmitsPromotesAndDismisses) {
    GuildClient& bram = Others.Add("Bram");
    Start();
    Controller().CreateNewGuild(
        {.Name = "Lamplighters", .Purpose = GuildPurpose::Casual, .JoinType = GuildJoinType::RequestOnly});
    WaitUntil(Social::IsInGuild, "the guild");
    GuildInfoPopup::Open(Controller().GuildId());
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(1);

    bram.Guilds->RequestJoinGuild(Controller().GuildId());
    // Bram has only asked so far. The second row is his request, which uses the same kind of row
    // as a member.
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(2);
    Picture("GuildInfoPopup");
    Ui.Tap("GuildInfoPopup/Tabs/Stats");
    EXPECT_EQ(Ui.Get<Engine::Label>("GuildInfoPopup/Members/Caption")->GetColor(),
              ColorHolder::Instance()->GetColorByName("GuildInfoTabInactive"));
    Picture("GuildInfoPopup-Stats");
    Ui.Tap("GuildInfoPopup/Tabs/Members");
    Ui.Tap("GuildInfoPopup/RequestRows/AcceptButton");
    // Read from the service's directory and not from the game, so it shows that the admission has
    // really reached the service.
    WaitUntil([&] { return Service.Directory.Players.At(bram.Id().ToString())->GuildId == Controller().GuildId(); },
              "the admission");

    Open<PlayerMiniInfoPopup>([&](PlayerMiniInfoPopup& card) { card.Init(bram.Id().ToString()); });
    WaitUntil([&] { return Ui.CanTap("PlayerMiniInfoPopup/PromoteGuildButton"); }, "the card");
    // A new member stands at the lowest rank, so there is nothing to demote to. After the
    // promotion the button becomes usable, which is the sign the next wait looks for.
    EXPECT_FALSE(Ui.CanTap("PlayerMiniInfoPopup/DemoteGuildButton"));
    Ui.Tap("PlayerMiniInfoPopup/PromoteGuildButton");
    WaitUntil([&] { return Ui.CanTap("PlayerMiniInfoPopup/DemoteGuildButton"); }, "the promotion");
    Picture("PlayerMiniInfoPopup");

    Ui.Tap("PlayerMiniInfoPopup/Profile");
    WaitForPopup<PlayerInfoPopup>();
    WaitUntil([&] { return Ui.TextOf("PlayerInfoPopup/GuildTitleLabel") == "Officer of"; }, "the new rank");
    Ui.Tap("PlayerInfoPopup/Close");
    // The card was left open beneath the profile, so it can be used again as soon as the profile
    // is closed.
    Ui.Tap("PlayerMiniInfoPopup/KickGuildButton");
    WaitUntil([&] { return !bram.Guilds->Guild(); }, "the dismissal");
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(1);
    EXPECT_THAT(Service.Errors(), testing::IsEmpty());
}

// A second press while the first leaving is still under way must not leave a second time. The
// other member's chat is where a doubled leaving would show.
TEST_F(SocialOnline, APlayerWhoPressesLeaveTwiceLeavesOnce) {
    GuildClient& ada = Others.Add("Ada");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start();
    Controller().JoinOpenGuild(ada.Guilds->GuildId());
    WaitUntil([] { return Social::IsInGuild() && !Controller().CurrentChatBrokerId().IsEmpty(); }, "the admission");
    GuildInfoPopup::Open(Controller().GuildId());
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(2);

    Ui.Tap("GuildInfoPopup/Menu");
    Ui.Tap("GuildInfoPopup/Leave");
    // Follows the first tap with no wait between them, so the answer to the first has not been
    // waited for.
    Ui.Tap("GuildInfoPopup/Leave");
    WaitUntil([] { return !IsOpen<GuildInfoPopup>(); }, "the leaving");
    EXPECT_TRUE(Social::IsWithoutGuild());
    const auto tellsOfALeave = [](const Velmora::Guilds::GuildController::ChatMessage& line) {
        return line.Message->SystemMessageType == SystemMessageType::PlayerLeftTheGuild;
    };
    // Exactly one: none would mean that the news never reached Ada, and two that both presses
    // counted.
    EXPECT_EQ(ada.Guilds->Messages().Count(tellsOfALeave), 1);
    EXPECT_THAT(Service.Errors(), testing::IsEmpty());
}

// Two invitations, one for each way of dealing with them. The one left after the dismissal is then
// accepted in the browser.
TEST_F(SocialOnline, InvitationsAreDismissedInTheInboxOrAcceptedInTheBrowser) {
    GuildClient& ada = Others.Add("Ada");
    GuildClient& bram = Others.Add("Bram");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
    bram.Guilds->CreateNewGuild({.Name = "Day Watch", .BadgeColorId = 2, .JoinType = GuildJoinType::InviteOnly});
    Start();
    EXPECT_TRUE(RowsOf<InboxListItem>(Open<InboxPopup>(&InboxPopup::Init)).empty());
    Picture("InboxPopup-Empty");
    Popups().Close<InboxPopup>();
    Headless.RunFor(1);
    for (GuildClient* leader : {&ada, &bram})
        leader->Guilds->InviteToGuild(Game().Pipeline->PublicId(), Root().Player->InboxId);

    Open<InboxPopup>(&InboxPopup::Init);
    // The first row is Night Watch's; what remains after its dismissal is Day Watch, the guild
    // that the player is found in at the end.
    const auto dismiss = WaitForRows<InboxListItem, InboxPopup>(2)[0]->Owner().FindDescendant("Dismiss");
    WaitUntil([&] { return Ui.CanTap(dismiss); }, "the sender's name");
    Picture("InboxPopup");
    Ui.Tap(dismiss);
    WaitForRows<InboxListItem, InboxPopup>(1);

    GuildBrowsingPopup::Open();
    WaitForRows<GuildListItem, GuildBrowsingPopup>(1);
    Ui.Tap("GuildBrowsingPopup/InvitationRows/AcceptButton");
    // The answer must still be outstanding here, or opening the browser again would not test what
    // it is meant to. Hence an ASSERT right after the tap.
    ASSERT_EQ(Controller().GuildState(), ::Velmora::Guilds::GuildState::Joining);

    // Opened again while the join is on its way: the invitations wait for it, and no spinner is left once it is done.
    GuildBrowsingPopup::Open();
    const auto accept = WaitForRows<GuildListItem, GuildBrowsingPopup>(1)[0]->Owner().FindDescendant("AcceptButton");
    EXPECT_TRUE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
    // While a join is on its way the invitation stays listed but can't be accepted a second time.
    EXPECT_FALSE(accept->GetComponent<Engine::Button>()->Interactable());
    WaitUntil(Social::IsInGuild, "the admission");
    EXPECT_EQ(Controller().Guild()->Name, "Day Watch");
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
}

// The inbox arrives some time after the start: the guild browser and its letters opened before then show it empty,
// and draw it again once it is there.
TEST_F(SocialOnline, TheGuildBrowserAndItsLettersOpenedBeforeTheInboxArrivesShowItOnceItComes) {
    // The invitation must be in the inbox before the controller is replaced, so that there is
    // something to show when the new one has loaded it.
    StartInvitedToAGuild();

    // As at the start: the inbox is asked for, and nothing is answered until the service is waited for.
    Game().InboxController = New<::Velmora::Guilds::InboxController>(Game().Pipeline, Root().Player);
    ASSERT_FALSE(Game().InboxController->Inbox());
    Ui.Tap("StreetHUD/GuildButton");
    Headless.RunFor(1);
    ASSERT_TRUE(IsOpen<GuildBrowsingPopup>());
    Ui.Tap("GuildBrowsingPopup/Invitations");
    Headless.RunFor(0.3);
    Ui.Tap("GuildBrowsingPopup/InboxButton");
    Headless.RunFor(1);
    // Makes sure that the list checked next is empty because the inbox has not come yet, and not
    // because it came with nothing in it.
    ASSERT_FALSE(Game().InboxController->Inbox());
    EXPECT_TRUE(RowsOf<InboxListItem>(WaitForPopup<InboxPopup>()).empty());

    // The popup is not opened again. The row has to appear in the one already on show, once this
    // wait lets the service answer.
    WaitForRows<InboxListItem, InboxPopup>(1);
}

TEST_F(SocialOnline, AKickedPlayerFindsTheNoticeBehindTheGuildButton) {
    StartAndBeKickedFromAGuild();
    const auto rows = OpenTheKickNotice();
    EXPECT_EQ(Ui.TextOf(*rows[0]->Owner().FindDescendant("InviteTitle")), "Night Watch");
    Picture("InboxPopup-Kick");
    Ui.Tap(rows[0]->Owner().FindDescendant("Dismiss"));
    WaitForRows<InboxListItem, InboxPopup>(0);
    // Dismissing has to remove the notice from the inbox itself and not just its row, or the count
    // would stay on the button.
    EXPECT_EQ(Game().InboxController->GetKickAmount(), 0);
    Popups().Close<InboxPopup>();
    Headless.RunFor(0.5);
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/InboxNotification/Bubble"));
}

TEST_F(SocialOnline, TheInboxCountsAndListsOnlyTheNoticesOfGuildsThatAreStillThere) {
    StartAndBeKickedFromAGuild();
    Game().Execute<BanByAGoneGuildCommand>(Root().Player);
    // The controller counts the ban although its guild is gone. The bubble must leave it out and
    // say 1, not 2.
    WaitUntil([] { return Game().InboxController->GetBanAmount() == 1; }, "the ban");

    // The gone guild's notice has no row, and a count of it could never be cleared.
    const auto rows = OpenTheKickNotice();

    // Once the kick is dismissed, what is left shows nothing.
    Ui.Tap(rows[0]->Owner().FindDescendant("Dismiss"));
    WaitForRows<InboxListItem, InboxPopup>(0);
    Headless.RunFor(0.5);
    Popups().Close<InboxPopup>();
    Headless.RunFor(0.5);
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/InboxNotification/Bubble"));
}

// The popup is given one guild and then another before the first has been answered. Whichever
// answer comes last, the guild asked for last must stay on show, and the join button must act on
// it.
TEST_F(SocialOnline, ALateAnswerForAGuildShownEarlierIsDropped) {
    GuildClient& ada = Others.Add("Ada");
    GuildClient& bram = Others.Add("Bram");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    bram.Guilds->CreateNewGuild({.Name = "Day Watch", .JoinType = GuildJoinType::Open});
    Start();
    // The guild ids are read next, and they are of use only once both guilds have been founded.
    WaitUntil([&] { return ada.Guilds->Guild() && bram.Guilds->Guild(); }, "the guilds");
    const Guid night = ada.Guilds->GuildId(), day = bram.Guilds->GuildId();
    bool known = false;
    // Puts Day Watch's record into the controller's cache. Night Watch is deliberately not asked
    // for, so its record still has to be fetched.
    Controller().GetGuildInfoById(day, [&](const auto&, bool found) { known = found; });
    WaitUntil([&] { return known; }, "the record");

    // Day Watch comes from the cache at once; Night Watch's answer comes after it.
    Open<GuildInfoPopup>([&](GuildInfoPopup& popup) {
        popup.Init(night);
        popup.Init(day);
    });
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(1);
    Headless.RunFor(2);
    EXPECT_THAT(Ui.TextOf("GuildInfoPopup/GuildView/Name"), HasSubstr("Day Watch#"));
    Ui.Tap("GuildInfoPopup/JoinButton");
    WaitUntil(Social::IsInGuild, "the join");
    EXPECT_EQ(Controller().GuildId(), day);
}

TEST_F(SocialOnline, ASearchLeftForAnotherTabDoesNotFillIt) {
    // A name in a script written from right to left, which also tries to turn round what follows it.
    GuildClient& ada = Others.Add("\u202Eעדה");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start();
    GuildBrowsingPopup::Open();
    WaitForRows<GuildListItem, GuildBrowsingPopup>(1);

    // Suggested is opened and left again at once, so its search is still running when the
    // invitations are shown. The answer must not put its rows there.
    for (const std::string tab : {"Invitations", "Suggested", "Invitations"}) Ui.Tap("GuildBrowsingPopup/Tabs/" + tab);
    int frames = 0;
    // Used as a way to let frames pass: the condition comes true on its 181st try, and meanwhile
    // the service can answer, as it does during any wait.
    WaitUntil([&] { return ++frames > 180; }, "the search's time");
    EXPECT_THAT(RowsOf<GuildListItem>(Popups().GetFromCache<GuildBrowsingPopup>()), testing::IsEmpty());
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
}

// The search form keeps the suggestions' list, hidden, and the suggestions still on their way come to it: a search run
// from the form shows them under its loading indicator until its own answer replaces them.
TEST_F(SocialOnline, SuggestionsThatComeWhileTheSearchFormIsUpStandUnderTheSearch) {
    GuildClient& ada = Others.Add("Ada");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start();
    GuildBrowsingPopup::Open();
    const auto popup = WaitForPopup<GuildBrowsingPopup>();
    // Makes sure that the suggestions are still on their way when the search form is opened.
    ASSERT_THAT(RowsOf<GuildListItem>(popup), testing::IsEmpty());
    Ui.Tap("GuildBrowsingPopup/Tabs/Search");
    // Counts rows in hidden parts too, which RowsOf leaves out. The suggestions arrive while their
    // list is hidden behind the form.
    const auto hidden = [&] {
        return popup->Owner().GetComponentsInChildren<GuildListItem>(Engine::Inactive::Include);
    };
    WaitUntil([&] { return hidden().Count() == 1; }, "the suggestions");

    // No guild here has "day" in its name, so a row seen during the search can only be a
    // suggestion.
    Ui.Type("GuildBrowsingPopup/SearchTerm", "day");
    Ui.Tap("GuildBrowsingPopup/Find");
    EXPECT_TRUE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
    Picture("GuildBrowsingPopup-SuggestionsUnderASearch");
    // RowsOf finds the row now, because starting the search brought the list back into view.
    const auto suggested = RowsOf<GuildListItem>(popup);
    ASSERT_EQ(suggested.Count(), 1);
    EXPECT_TRUE(Ui.IsShown(*suggested[0]));
    EXPECT_THAT(Ui.TextOf(*suggested[0]->Owner().FindDescendant("Name")), HasSubstr("Night Watch#"));
}

// A search begun from the invitations tab leaves their rows in sight, without their headings, until its answer
// replaces them, as it does the suggestions.
TEST_F(SocialOnline, TheInvitationsStayUnderASearchUntilItsAnswerComes) {
    StartInvitedToAGuild();
    GuildBrowsingPopup::Open();
    const auto invitation = WaitForRows<GuildListItem, GuildBrowsingPopup>(1)[0];
    ASSERT_TRUE(Ui.IsShown("GuildBrowsingPopup/InvitationsTitle"));

    Ui.Tap("GuildBrowsingPopup/Tabs/Search");
    // The search finds the same guild that sent the invitation, so the number of rows is 1 before
    // and after. The checks at the end tell the two apart by the row's parent and by the hidden
    // accept button.
    Ui.Type("GuildBrowsingPopup/SearchTerm", "night");
    Ui.Tap("GuildBrowsingPopup/Find");
    EXPECT_TRUE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
    EXPECT_TRUE(Ui.IsShown(*invitation));
    for (const char* heading : {"InvitationsTitle", "RequestsTitle"})
        EXPECT_FALSE(Ui.IsShown(Format("GuildBrowsingPopup/{0}", heading))) << heading;

    WaitUntil([this] { return !Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"); }, "the answer");
    const auto found = RowsOf<GuildListItem>(Popups().GetFromCache<GuildBrowsingPopup>());
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found[0]->Owner().Parent()->Name(), "GuildResultsContainer");
    EXPECT_FALSE(Ui.IsShown(*found[0]->Owner().FindDescendant("AcceptButton")));
}

// Too short a name is refused by a notice that stands over the browser, where its button can be pressed.
TEST_F(SocialOnline, ASearchForFewerThanThreeCharactersIsRefusedByANoticeOnTop) {
    Start();
    GuildBrowsingPopup::Open();
    WaitForPopup<GuildBrowsingPopup>();
    Ui.Tap("GuildBrowsingPopup/Tabs/Search");
    Ui.Type("GuildBrowsingPopup/SearchTerm", "ab");
    Ui.Tap("GuildBrowsingPopup/Find");
    WaitForPopup<NotificationPopup>();
    EXPECT_EQ(Ui.TextOf("NotificationPopup/Notification"),
              Texts().GetText("LOC_UI_GUILD_SEARCH_MIN_WARNING_INFO{min}", 3));
    EXPECT_TRUE(Ui.CanTap("NotificationPopup/Ok"));
    Ui.Tap("NotificationPopup/Ok");
    Headless.RunFor(0.5);
    EXPECT_TRUE(Ui.IsShown("GuildBrowsingPopup/SearchParamsContainer"));

    // Three characters are exactly the least allowed: "ab" was refused, "abc" starts the search
    // and hides the form.
    Ui.Type("GuildBrowsingPopup/SearchTerm", "abc");
    Ui.Tap("GuildBrowsingPopup/Find");
    EXPECT_TRUE(Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"));
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/SearchParamsContainer"));
}

// An invitation that comes while the suggestions are shown takes its row above them at once, to be accepted there.
TEST_F(SocialOnline, AnInvitationThatComesDuringTheSuggestionsStandsAboveThem) {
    GuildClient& ada = Others.Add("Ada");
    GuildClient& bram = Others.Add("Bram");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
    // An open guild, so that the suggestions have a row for the invitation to stand above.
    bram.Guilds->CreateNewGuild({.Name = "Day Watch", .JoinType = GuildJoinType::Open});
    Start();
    GuildBrowsingPopup::Open();
    const auto popup = WaitForPopup<GuildBrowsingPopup>();
    WaitUntil([this] { return !Ui.IsShown("GuildBrowsingPopup/LoadingIndicator"); }, "the suggestions");
    const auto suggestions = RowsOf<GuildListItem>(popup);
    ASSERT_FALSE(suggestions.empty());

    ada.Guilds->InviteToGuild(Game().Pipeline->PublicId(), Root().Player->InboxId);
    // Counts the children of the invitations' own container, so the rows of the suggestions do not
    // enter into it.
    const auto invitationRows = [this] { return Ui.Find("GuildBrowsingPopup/InvitationRows")->Owner().ChildCount(); };
    WaitUntil([&] { return invitationRows() == 1; }, "the invitation's row");
    Headless.RunFor(0.2);
    Picture("GuildBrowsingPopup-InvitedDuringSuggestions");
    const Engine::SceneObject& invitation = Ui.Find("GuildBrowsingPopup/InvitationRows")->Owner().Child(0);
    EXPECT_THAT(Ui.TextOf(*invitation.FindDescendant("Name")), HasSubstr("Night Watch#"));
    EXPECT_TRUE(Ui.IsShown(invitation));
    // The headings belong to the invitations tab; among the suggestions the row stands without
    // one.
    EXPECT_FALSE(Ui.IsShown("GuildBrowsingPopup/InvitationsTitle"));
    // Compares the same corner of both rows. The y axis points up, so the greater value is the
    // higher row.
    EXPECT_GT(invitation.GetComponent<Engine::Widget>()->WorldCorners()[0].y,
              suggestions[0]->GetComponent<Engine::Widget>()->WorldCorners()[0].y);
    Ui.Tap(*invitation.FindDescendant("AcceptButton"));
    WaitUntil(Social::IsInGuild, "the admission");
    EXPECT_EQ(Controller().Guild()->Name, "Night Watch");
}

TEST_F(SocialOnline, AnInvitationThatArrivesWhileTheGuildIsShownCanBeAcceptedThere) {
    // A name in a script written from right to left, which also tries to turn round what follows it.
    GuildClient& ada = Others.Add("\u202Eעדה");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
    Start();
    WaitUntil([&] { return ada.Guilds->Guild() != nullptr; }, "the guild");
    GuildInfoPopup::Open(ada.Guilds->GuildId());
    WaitForRows<GuildMemberListItem, GuildInfoPopup>(1);
    const auto join = Ui.Get<Engine::Button>("GuildInfoPopup/JoinButton");
    // The guild takes members by invitation only and there is none yet, so the button is shown but
    // can't be used.
    EXPECT_FALSE(join->Interactable());

    ada.Guilds->InviteToGuild(Game().Pipeline->PublicId(), Root().Player->InboxId);
    // The popup is not opened again, and the same button has to become usable when the invitation
    // arrives. Its caption changes with it, since the tap now accepts an invitation.
    WaitUntil([&] { return join->Interactable(); }, "the invitation");
    EXPECT_EQ(Ui.TextOf("GuildInfoPopup/JoinButton"), Texts().GetText("LOC_UI_BUTTON_GUILD_ACCEPT_INVITE"));
    Ui.Tap("GuildInfoPopup/JoinButton");
    WaitUntil(Social::IsInGuild, "the join");
    EXPECT_EQ(Controller().Guild()->Name, "Night Watch");
}

// The player leads a guild with one request pending and looks first at that guild, then at
// another. The request belongs under the first alone.
TEST_F(SocialOnline, RequestRowsShowOnceAndOnlyUnderTheOwnGuild) {
    GuildClient& ada = Others.Add("Ada");
    GuildClient& bram = Others.Add("Bram");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start();
    Controller().CreateNewGuild({.Name = "Lamplighters", .JoinType = GuildJoinType::RequestOnly});
    WaitUntil([&] { return Social::IsInGuild() && ada.Guilds->Guild(); }, "the guilds");
    bram.Guilds->RequestJoinGuild(Controller().GuildId());
    WaitUntil([] { return Controller().GetPendingRequestCount() == 1; }, "the request");
    const auto requestRows = [this] { return Ui.Find("GuildInfoPopup/RequestRows")->Owner().ChildCount(); };
    // Lets 61 tries of the wait go by before counting. The first row alone proves nothing, because
    // the second refresh might add another after it.
    const auto settledRequestRows = [&] {
        int frames = 0;
        WaitUntil([&] { return ++frames > 60; }, "the answers");
        return requestRows();
    };

    // Both refreshes wait for the applicant's record; only the later one lists it.
    const auto popup = Open<GuildInfoPopup>([](GuildInfoPopup& opened) {
        opened.Init(Controller().GuildId());
        opened.Init(Controller().GuildId());
    });
    WaitUntil([&] { return requestRows() > 0; }, "the request row");
    EXPECT_EQ(settledRequestRows(), 1);
    // The open popup is turned to Ada's guild. The player's own guild still has its request
    // pending, but the row must go.
    popup->Init(ada.Guilds->GuildId());
    EXPECT_EQ(settledRequestRows(), 0);
}

// The button's caption and whether it is offered depend on both sides: whether the player has a
// guild, whether the ally has one, and how the ally's guild takes members.
TEST_F(SocialOnline, AnAllyInTheStreetOffersOnlyTheGuildActionThePlayerHas) {
    GuildClient& ada = Others.Add("Ada");
    GuildClient& bram = Others.Add("Bram");
    const GuildClient& cleo = Others.Add("Cleo");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::InviteOnly});
    bram.Guilds->CreateNewGuild({.Name = "Day Watch", .JoinType = GuildJoinType::Open});
    Start();
    WaitUntil([&] { return ada.Guilds->Guild() && bram.Guilds->Guild(); }, "the guilds");
    const auto panel = Open<LocationCharacterPopup>()->Owner().GetComponentInChildren<AllyPanel>();
    const auto expectAction = [&](const GuildClient& ally, std::string_view captionKey, bool isOffered) {
        SCOPED_TRACE(captionKey);
        Shared<AllyPanel::Profile> profile;
        Game().PlayerInfoController->GetPlayerInfo(ally.Id().ToString(), [&](const auto& record) { profile = record; });
        // The answer may first bring a record that is not the ally's, so the id is compared too
        // before the record is used.
        WaitUntil([&] { return profile && profile->PlayerId == ally.Id(); }, "the ally's record");
        profile->LeaderCharacterId = "0064_Character_Tally";  // these players have not played
        panel->Show(profile);
        const std::string caption = Texts().GetText(captionKey);
        // The caption is set even where the button stays hidden, so it can be waited for in every
        // case before the visibility is checked.
        WaitUntil([&] { return Ui.TextOf("LocationCharacterPopup/GuildButton") == caption; }, "the caption");
        EXPECT_EQ(Ui.IsShown("LocationCharacterPopup/GuildButton"), isOffered);
    };

    // Without a guild, the player can do nothing for Cleo, who has none either, or for Ada, whose
    // guild takes invited members only. Bram's guild is open and can be joined.
    expectAction(cleo, "LOC_UI_BUTTON_SEARCH_FOR_GUILD", false);
    expectAction(ada, "LOC_UI_BUTTON_VIEW_GUILD", false);
    expectAction(bram, "LOC_UI_BUTTON_JOIN_GUILD", true);
    Controller().CreateNewGuild({.Name = "Lamplighters", .JoinType = GuildJoinType::Open});
    WaitUntil(Social::IsInGuild, "the guild");
    // With a guild, the player can no longer join Bram's, but can invite Cleo, who is still
    // without one.
    expectAction(bram, "LOC_UI_BUTTON_VIEW_GUILD", false);
    expectAction(cleo, "LOC_UI_BUTTON_INVITE_TO_GUILD", true);
}

// A cached record is put on show at once and replaced if the service knows better. If the service
// finds nobody, the cached one has to stay.
TEST_F(SocialOnline, AnAllysProfileShowsTheFreshRecordOverTheCachedOne) {
    const GuildClient& ada = Others.Add("Ada");
    Start();
    const auto panel = Open<LocationCharacterPopup>()->Owner().GetComponentInChildren<AllyPanel>();
    const auto profileOf = [](Guid id, const std::string& name) {
        const auto record = InventedCharacters::MakeRecord(name, "0064_Character_Tally", 1, 1);
        record->PlayerId = id;
        return record;
    };
    // Gives the empty text while the popup is not open, so that it can be asked again and again
    // from a wait that begins before the popup is there.
    const auto nameShown = [this] {
        return IsOpen<PlayerInfoPopup>() ? Ui.TextOf("PlayerInfoPopup/HeaderRow/Title") : std::string();
    };

    // Carries Ada's real id but another name. The title can therefore turn to "Ada" only when the
    // service's record has replaced this one.
    const auto stale = profileOf(ada.Id(), "Ada of last week");
    Game().PlayerInfoController->CacheInfo(ada.Id(), stale);
    panel->Show(stale);
    Ui.Tap("LocationCharacterPopup/Profile");
    WaitUntil([&] { return nameShown() == "Ada"; }, "the fresh record");
    Popups().Close<PlayerInfoPopup>();

    // Nobody by that id: the cached record stays on show.
    const auto gone = profileOf(Guid::NewGuid(), "Gone");
    Game().PlayerInfoController->CacheInfo(gone->PlayerId, gone);
    panel->Show(gone);
    Ui.Tap("LocationCharacterPopup/Profile");
    WaitForPopup<PlayerInfoPopup>();
    Headless.RunFor(2);
    EXPECT_EQ(nameShown(), "Gone");
}

// Plays another player's raid to its end and collects the rewards. The raid's goals bear reward
// ids 0 to 2 from its creator's ledger, and the player's ledger has entries under the same ids.
// The popup must show and pay the new entries from the reply and leave the old ones as they are.
TEST_F(SocialOnline, AGuildmatesRaidPaysWhatTheCollectReplyGaveNotTheEntriesThatBearTheCreatorsIds) {
    using Raid = HVTMissionSharedModel;
    using GoalId = Raid::GoalId;
    // A name in a script written from right to left, which also tries to turn round what follows it.
    GuildClient& ada = Others.Add("\u202Eעדה");
    ada.Guilds->CreateNewGuild({.Name = "Night Watch", .JoinType = GuildJoinType::Open});
    Start();
    // The raid needs a team, and the player has to own a character before the guild is joined.
    Game().AutopickPlayerCharacter();
    WaitUntil([&] { return ada.Guilds->Guild() && !Root().CharacterInventoryDynamic->IsEmpty(); }, "guild and team");
    Controller().JoinOpenGuild(ada.Guilds->GuildId());
    WaitUntil(Social::IsInGuild, "the admission");

    // Ada's raid, under way, in which she has done some damage. Its goals hold her ledger's first ids, which in our
    // wallet belong to entries of our own that have nothing to do with it.
    const IContentManager& content = Game().Content();
    const auto raid = New<Raid>();
    raid->Creator = ada.Id();
    raid->CreatorGuild = ada.Guilds->GuildId();
    raid->MaxParticipants = raid->MaxWatchers = 4;
    const auto adaAt = New<Raid::Participant>();
    adaAt->IsMapCoordinatesSet = true;
    raid->Watchers.Add(ada.Id(), adaAt);
    raid->Participants.Add(ada.Id(), adaAt);
    // Begun a minute ago with an hour to run, which leaves 59 minutes for the battle.
    raid->StartTime = Game().Pipeline->Time() - 60'000;
    raid->Duration = 3'600'000;
    raid->CostType = CurrencyType::Cash;
    raid->Cost = 10;
    raid->MaxAttempts = 2;
    raid->BattleTurnLimit = 30;
    raid->BattleTimeLimit = 600'000;
    raid->LocationID = content.Table<HighValueTargetsList>().First()->GetBattleScenes()[0];
    // Three weak targets with 10 health each, so that a level 1 team can win within the limits.
    for (int i = 0; i < 3; ++i) {
        Raid::Target& target = raid->Targets.emplace_back();
        target.CharacterID = content.Table<CharactersList>().First()->Id;
        target.Rarity = target.Level = 1;
        target.MaxHealth = 10;
        target.PhysicalDamage = 1;
    }
    // Ada's 5 out of 30 health in all makes the first attack hers, yet leaves enough for the
    // player to deal the most damage.
    raid->Targets[0].Contributions.Set(ada.Id(), {5});
    // Each goal pays a different amount, so the amounts alone tell later which goals were paid.
    const std::pair<GoalId, int32_t> goals[] = {
        {GoalId::Raid_Wound, 111}, {GoalId::Raid_FirstAttack, 222}, {GoalId::Raid_MostDamage, 333}};
    for (const auto& [goalId, cash] : goals) {
        const auto item = New<RewardItem>();
        item->RewardType = ItemType::Currency;
        item->RewardId = "Cash";
        item->RewardAmount = cash;
        Raid::MissionGoal& goal = raid->MissionsGoals.emplace_back();
        goal.GoalID = goalId;
        goal.Claimed = List<Guid>();
        goal.Rewards = New<RewardEntry>();
        // The place of the goal serves as its reward's id, so the three goals get 0, 1 and 2.
        goal.Rewards->Id = raid->MissionsGoals.Count() - 1;
        goal.Rewards->RewardItems = List<Shared<RewardItem>>{item};
        goal.Rewards->RewardSource = RewardSource::HighValueTarget;
        // The player's ledger must already hold an entry with this id. Without that clash the test
        // could pass without showing anything.
        ASSERT_TRUE(Root().Cashier->GetRewardEntryById(goal.Rewards->Id));
    }
    const Guid id = Guid::NewGuid();
    // Placed among the service's models directly. The game has to find it there by itself, which
    // opening the map sets off.
    Service.Brokers.Models.Add(id, raid);

    // The map looks for the guild's raids.
    Open<MapPopup>();
    WaitUntil([&] { return Root().SocialMissonsModelDynamic->GetHVTById(id) != nullptr; }, "the guild's raid");
    // The raid as the controller holds it. It is fetched once and read again after the battle,
    // when the goals have been settled.
    const auto shared = Game().SocialMissionsController->GetHVTMission(id);
    Open<HVTPopup>([id](HVTPopup& popup) { popup.Init(id); });
    Ui.Tap("HVTPopup/StartButton");
    WaitForPopup<TeamSelectionPopup3D>();
    Ui.Tap("TeamSelectionPopup3D/Slot1");
    Ui.Tap(Popups().GetFromCache<TeamSelectionPopup3D>()->Owner().FindDescendant("Roster")->Child(0).FindChild("Card"));
    Ui.Tap("TeamSelectionPopup3D/Start");
    WaitUntil([] { return Combat::CombatVisualization::Instance() && !IsOpen<LoadingScreen>(); }, "the battle");
    // The service hears of every blow while the battle goes on.
    for (int second = 0; second < 300 && !IsOpen<MissionEndPopup>(); ++second) {
        // Strikes whenever the battle asks for a move. Between strikes 30 frames run in the manner
        // of a wait, so the service keeps up with the blows. The loop gives up after 300 rounds,
        // or 9000 frames.
        Testing::StrikeIfAsked(Headless);
        for (int frame = 0; frame < 30; ++frame) RunFrameWhileWaiting();
    }
    WaitUntil(
        [&] {
            // The condition presses Continue itself whenever it can be pressed, so it does not
            // matter how many times the end popup asks for it.
            if (Ui.CanTap("MissionEndPopup/Continue")) Ui.Tap("MissionEndPopup/Continue");
            return IsOpen<HVTPopup>() && shared->IsCompleted();
        },
        "the way back");
    // The first attack is the creator's; the wound and the most damage are ours.
    const Guid me = Game().Pipeline->PublicId();
    // The goals are named by their places in the list above: 0 is the wound, 1 the first attack, 2
    // the most damage.
    ASSERT_TRUE(shared->IsCompletedGoal(0, me) && !shared->IsCompletedGoal(1, me) && shared->IsCompletedGoal(2, me));

    // A copy of the list, so that entries added by the reply can be told from those that were
    // there before.
    const List<Shared<RewardEntry>> before = Root().Cashier->RewardEntries;
    // Worked out now and not after the claim, because the copied list shares its entries with the
    // ledger and would show their later state.
    const auto consumedBefore = before.Where([](const auto& entry) { return entry->IsConsumed(); });
    // The button that started the raid now collects its rewards.
    Ui.Tap("HVTPopup/StartButton");
    const auto popup = WaitForPopup<RewardPopup>();
    const auto given = Root().Cashier->RewardEntries.Where([&](const auto& entry) { return !before.Contains(entry); });
    // The 222 for the first attack is missing because that goal is Ada's. The amounts come in the
    // order of the goals.
    EXPECT_EQ(given.Select([](const auto& entry) { return entry->Items()[0]->RewardAmount; }),
              (List<int32_t>{111, 333}));
    // Reads the amounts off the tiles too, because the ledger could be right while the popup
    // showed the old entries that bear the same ids.
    const auto shown = popup->GetComponentInChildren<RewardItemHelper>()->Rewards().Select(
        [this](const auto& tile) { return Ui.TextOf(tile->Owner().FindDescendant("RewardAmount")); });
    EXPECT_EQ(shown, (List<std::string>{"111", "333"}));
    Picture("RewardPopup-Raid");

    Ui.Tap("RewardPopup/Claim");
    WaitUntil([] { return !IsOpen<RewardPopup>(); }, "the claim");
    EXPECT_TRUE(given.All([](const auto& entry) { return entry->IsConsumed(); }));
    // Claiming must consume the two new entries and none of the older ones, not even those with
    // ids 0 to 2.
    EXPECT_EQ(before.Where([](const auto& entry) { return entry->IsConsumed(); }), consumedBefore);
    EXPECT_THAT(Service.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Velmora
