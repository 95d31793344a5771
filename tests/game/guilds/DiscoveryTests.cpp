/*
 * Checks how a client looks up players and guilds, and what it keeps of the answers. The fixture
 * puts records straight into the service's directory and models, so they belong to players and
 * guilds without a running client. A test then calls the client, lets Settle carry requests and
 * answers across, and compares what the callback got with the requests the directory logged. That
 * log runs on through a test, so a test that cares about it empties it with TakeRequests just
 * before the call it looks at.
 */
#include "GuildTest.h"
#include "core/text/Strings.h"
#include "engine/platform/Analytics.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/MapTables.h"
#include "model/player/CreatePlayerCommand.h"

namespace {

using namespace Testing;
using namespace Velmora::Model;
using Discovery::GuildDiscovery;
using testing::ElementsAre;
using testing::IsEmpty;
using Velmora::PlayerCharacterDiscovery;
using Velmora::PlayerDataInfoDiscovery;

struct DiscoveryTest : GuildTest {
    // Takes the log and leaves it empty, so each call tells only what was asked since the one
    // before.
    List<std::string> TakeRequests() { return std::exchange(Service.Directory.Requests, {}); }

    /// Of a player who never connects.
    PlayerDataInfoDiscovery& AddRecord(const std::string& name, const std::string& leader = {}, int32_t level = 0,
                                       const std::string& location = {}, Guid guild = {}) {
        const auto record = New<PlayerDataInfoDiscovery>();
        record->PlayerId = Guid::NewGuid();
        record->PlayerName = name;
        record->LeaderCharacterId = leader;
        record->LeaderCharacterLevel = level;
        record->LastLocationId = location;
        record->GuildId = guild;
        // Hands back the record the service holds, so a test can alter it later and see whether a
        // client still answers with the old values.
        return *Service.Directory.Players.Add(record->PlayerId.ToString(), record);
    }

    void AddCharacter(PlayerDataInfoDiscovery& player, const std::string& id, int32_t level) {
        const auto record = New<PlayerCharacterDiscovery>();
        record->CharacterId = id;
        record->Level = level;
        record->PlayerId = player.PlayerId;
        // The count before adding serves as the next free number: 0 for the first character, 1 for
        // the second. It stays unique only while nothing is removed.
        record->RefId = Service.Directory.Characters.Count();
        Service.Directory.Characters.Add(record->GetId(), record);
        // The list of characters is optional and made with the first one; a player given none
        // keeps a record without it.
        if (!player.PlayerCharacterRefIds) player.PlayerCharacterRefIds.emplace();
        player.PlayerCharacterRefIds->Add(record->RefId);
    }

    // Fills the guild with random ids of plain members, none of them a leader, and puts it
    // directly into the service's models, so no founding is played or paid for.
    Guid AddGuild(const std::string& name, int members, JoinType joinType = JoinType::Open, GuildPurpose purpose = {}) {
        const auto guild = New<GuildModel>();
        guild->Details() = {.Name = name, .Purpose = purpose, .JoinType = joinType};
        while (guild->Members.Count() < members) guild->AddMember(Guid::NewGuid(), GuildRank::Member);
        const Guid id = Guid::NewGuid();
        Service.Brokers.Models.Add(id, guild);
        return id;
    }

    /// As "Ada/Knight", with the leader.
    List<std::string> Crowd(GuildClient& client, const std::string& location, int32_t count) {
        // Stands until the callback runs, so that an empty crowd can be told from no answer at
        // all.
        List<std::string> crowd{"no answer"};
        client.PlayerInfo->GetPlayersForLocation(location, count, [&](const auto& players) {
            crowd = players.Select(
                [](const auto& each) { return Format("{0}/{1}", each->PlayerName, each->LeaderCharacterId); });
        });
        Settle();
        return crowd;
    }

    static std::string Names(const List<Shared<GuildDiscovery>>& guilds) {
        return Strings::Join(guilds.Select([](const auto& guild) -> std::string { return guild->Name; }), ",");
    }
};

// An own id, an empty id and a record already fetched need no request; the rest are asked for
// together.
TEST_F(DiscoveryTest, RecordsComeFromTheCacheWherePossible) {
    GuildClient& ada = Clients.Add("Ada");
    PlayerDataInfoDiscovery& ben = AddRecord("Ben");
    const Guid unknown = Guid::NewGuid();
    List<std::string> names;
    const auto note = [&](const Shared<PlayerDataInfoDiscovery>& record) {
        names.Add(record ? std::string(record->PlayerName) : "none");
    };
    const auto noteAll = [&](const auto& records) { std::ranges::for_each(records, note); };
    TakeRequests();

    // One answer comes back in the order asked. The empty id gets a made-up record called "Empty
    // GUID", the unknown one a null, and only Ben and the unknown id appear in the request.
    ada.PlayerInfo->GetPlayerInfos({Guid(), ben.PlayerId, ada.Id(), unknown}, noteAll);
    Settle();
    // Answered before the call returns, as there is no Settle ahead of the check; the log below
    // still holds a single request.
    ada.PlayerInfo->GetPlayerInfos({ben.PlayerId}, noteAll);
    EXPECT_THAT(std::exchange(names, {}), ElementsAre("Empty GUID", "Ben", "Ada", "none", "Ben"));
    EXPECT_THAT(TakeRequests(), ElementsAre(Format("ById {0} {1}", ben.PlayerId, unknown)));

    ben.PlayerName = "Benedict";
    // For a single record the callback runs twice: at once with the cached "Ben", then with
    // "Benedict" when the service has answered. The unknown id yields a record with an empty name
    // here, where the call for several gives null.
    ada.PlayerInfo->GetPlayerInfo(ben.PlayerId.ToString(), note);
    ada.PlayerInfo->GetPlayerInfo(unknown.ToString(), note);
    Settle();
    ben.PlayerName = "Benno";
    // QueryPlayers fetches anew what is cached already, and its callback runs once that is in, so
    // the lookup inside finds "Benno".
    ada.PlayerInfo->QueryPlayers({ben.PlayerId.ToString()},
                                 [&] { ada.PlayerInfo->GetPlayerInfos({ben.PlayerId}, noteAll); });
    Settle();
    EXPECT_THAT(names, ElementsAre("Ben", "Benedict", "", "Benno"));
}

TEST_F(DiscoveryTest, AnAnswerUnderWayDoesNotUndoAnEditOfTheOwnRecord) {
    GuildClient& ada = Clients.Add("Ada");
    // The request has to leave before the edit. Its answer then arrives during Settle, after the
    // count has gone up, and must not put the record back as it was.
    ada.PlayerInfo->GetPlayerInfo(ada.Id().ToString(), {});
    ada.PlayerInfo->UpdatePlayerInfo([](auto& info) { ++info.SFightsWon; }, true);
    Settle();
    EXPECT_EQ(ada.PlayerInfo->GetOwnDiscoveryInfo()->SFightsWon, 1);
}

TEST_F(DiscoveryTest, OnlyWhatChangedInTheRosterIsPublished) {
    GuildClient& ada = Clients.Add("Ada");
    ada.Execute<SelectPlayerCharacterCommand>(ada.Root(), "0001_Ada");
    List<std::string> sent;
    ada.Pipeline->OnCommandExecuted.Add(&ada,
                                        [&](const auto& command) { sent.Add(std::string(command->GetType().Name())); });
    // Yields the names of the commands that one publishing caused, and empties the list for the
    // next.
    const auto publish = [&] {
        ada.PlayerInfo->UpdatePlayerDiscovery(ada.Root());
        Settle();
        return std::exchange(sent, {});
    };
    auto& progression = *ada.Root()->CharacterInventoryDynamic->Inventory.front()->Progression;

    EXPECT_THAT(publish(), ElementsAre("SavePlayerCharacterDiscoveryCommand", "SavePlayerInfoCommand"));
    // Rarity is no part of what is published, so this change sends nothing, while a new level
    // sends the character's record but not the player's.
    ++progression.Rarity;
    EXPECT_THAT(publish(), IsEmpty());
    progression.Level = 7;
    EXPECT_THAT(publish(), ElementsAre("SavePlayerCharacterDiscoveryCommand"));

    int32_t level = 0;
    // Reads the character back by way of the player's record in the directory, which shows that
    // the level reached the service.
    ada.PlayerInfo->GetCharacters(*Service.Directory.Players.At(ada.Id().ToString()),
                                  [&](const auto& found) { level = found.front()->Level; });
    Settle();
    EXPECT_EQ(level, 7);
}

// Levels 3 to 5 are let in, and one guild mate at most. Leaderless has nobody to show, and
// Rosterless stands at 6 with no other character to send instead.
TEST_F(DiscoveryTest, AStreetPrefersMatesThenThoseWhoAreThere) {
    Config().MaxGuildMatesPerLocation = 1;
    Service.Content.Table<MapLocationsList>().Get("Market")->DisplayedDifficulty = "3,5";
    GuildClient& ada = Clients.Add("Ada");
    const Guid own = Found(ada, JoinType::Open);

    AddRecord("Away", "A", 3, "Elsewhere");
    AddRecord("Here", "B", 5, "Market");
    AddRecord("Leaderless", "", 4, "Market");
    AddRecord("Rival", "C", 4, "Market", Guid::NewGuid());
    AddRecord("Mate", "D", 4, "Market", own);
    AddCharacter(AddRecord("SecondMate", "E", 4, "Market", own), "E", 9);
    auto& twin = AddRecord("Twin", "B", 4, "Market");
    // Twin's leader B is already shown by Here in the first crowd, so another character has to
    // stand in: F at 6 is above the range, G at 3 fits. In the last crowd Here is absent and Twin
    // keeps B.
    for (const auto& [id, level] : {std::pair("B", 4), {"F", 6}, {"G", 3}}) AddCharacter(twin, id, level);
    AddRecord("Rosterless", "H", 6, "Market");
    AddCharacter(AddRecord("TooLate", "I", 2, "Market"), "J", 4);

    EXPECT_THAT(Crowd(ada, "Market", 8), ElementsAre("Mate/D", "Rival/C", "Here/B", "Away/A", "Twin/G"));
    EXPECT_THAT(Crowd(ada, "Nowhere", 4), IsEmpty());
    // Eight candidates, and the walk now begins with the fifth.
    EXPECT_THAT(Crowd(ada, "Market", 3), ElementsAre("SecondMate/E", "Rival/C", "Twin/B"));
}

TEST_F(DiscoveryTest, AStreetWhoseRangeOfLevelsCannotBeReadTakesNobody) {
    AddRecord("Here", "B", 5, "Market");
    // One range lacks its second number, one has a word for the first and one a word for the
    // second. Here, at level 5, would fit if any were taken for 3 to 5.
    for (const char* range : {"3", "low,5", "3,high"}) {
        Service.Content.Table<MapLocationsList>().Get("Market")->DisplayedDifficulty = range;
        EXPECT_THAT(Crowd(Clients.Add(Format("Ada of {0}", range)), "Market", 4), IsEmpty()) << range;
    }
}

TEST_F(DiscoveryTest, ANameSearchPicksItsQueryByTheFilters) {
    GuildClient& ada = Clients.Add("Ada");
    AddGuild("Öiset Vahdit", 1, JoinType::Open, GuildPurpose::Competitive);
    AddGuild("ÖISET-vahdit II", 1, JoinType::InviteOnly, GuildPurpose::Competitive);
    AddGuild("Day Watch", 1);

    // An empty purpose or join type means no filter, and each of the four combinations has a query
    // of its own. With both set, the join type is sent ahead of the purpose. The text is reduced
    // to lower-case letters first, "Öiset, V!" becoming "öisetv", and the names are matched in the
    // same form, so the hyphen in the second guild does not matter.
    const struct {
        GuildPurpose Purpose;
        JoinType Join;
        std::string Request, Found;
    } cases[] = {
        {{}, {}, "GetByName 50 öisetv 4", "Öiset Vahdit,ÖISET-vahdit II"},
        {{}, JoinType::InviteOnly, "GetByNameType 50 öisetv 4 3", "ÖISET-vahdit II"},
        {GuildPurpose::Casual, {}, "GetByNameAmbition 50 öisetv 4 1", ""},
        {GuildPurpose::Competitive, JoinType::Open, "GetByName2Param 50 öisetv 4 1 2", "Öiset Vahdit"},
    };
    for (const auto& each : cases) {
        TakeRequests();
        // The third case expects an empty find, which must not pass when the callback never ran.
        std::string found = "no answer";
        const auto note = [&](const auto& guilds, bool) { found = Names(guilds); };
        ada.Shell->StartRoutine(ada.Guilds->CoDiscoverGuildsByName(note, "Öiset, V!", each.Purpose, each.Join, 4));
        Settle();
        EXPECT_THAT(TakeRequests(), ElementsAre(each.Request));
        EXPECT_EQ(found, each.Found);
    }
}

TEST_F(DiscoveryTest, SuggestionsListEveryGuildOnce) {
    // The two ranges overlap at two members, so "Asked" answers to both rows and must still be
    // listed once.
    AddRows<GuildSearchParamsList>(Service.Content, R"(
        Id                     DiscoveryType     ResultLimit  MinMembers  MaxMembers  JoinType  Purpose
        Small                  GetDefaultBucket  5            1           2           -         -
        Large                  GetDefaultBucket  5            2           3           -         -
        SingleGuildSuggestion  -                 1            3           3           Open      Casual)");
    GuildClient& ada = Clients.Add("Ada");
    AddGuild("One", 1);
    ada.Guilds->RequestJoinGuild(AddGuild("Asked", 2, JoinType::RequestOnly));
    AddGuild("Three", 3);

    List<std::string> reports;
    const auto note = [&](const auto& guilds, bool isFinal) { reports.Add(Names(guilds) + (isFinal ? "." : "...")); };
    ada.Shell->StartRoutine(ada.Guilds->CoDefaultGuildDiscovery(note));
    Settle();
    ada.Shell->StartRoutine(ada.Guilds->CoSingleGuildDiscovery([&](const auto& guild) { reports.Add(guild->Name); }));
    Settle();
    EXPECT_THAT(reports, ElementsAre("Asked,One,Three...", "Asked,One,Three.", "Three"));
    // The limit, the range of members, the join type and the purpose are all taken from the row
    // SingleGuildSuggestion.
    EXPECT_EQ(TakeRequests().back(), "GetDefaultBucket 1 3 3 'Open' 'Casual'");

    // The screen closes before the answers come.
    ada.Guilds->CoDefaultGuildDiscovery(note).Step();
    // The routine above was a temporary and ended with its statement, after a single step. Answers
    // arriving now must not reach note, so the count stays at three.
    Settle();
    EXPECT_EQ(reports.Count(), 3);
}

TEST_F(DiscoveryTest, EachAnswerTellsHowLongItsRequestTook) {
    GuildClient& ada = Clients.Add("Ada");
    const Guid guild = Found(ada, JoinType::Open);
    const List<std::string> timed{"DiscoverSinglePlayerInfos", "DiscoverMultiplePlayerInfos", "GuildSearch",
                                  "GuildInfoById"};
    List<std::string> told;
    const EventToken listening = Engine::Analytics::Sent().Add([&](const std::string& name, const auto& parameters) {
        if (!timed.Contains(name)) return;
        // Every parameter of these four events has to be a double; std::get throws on another
        // type.
        for (const auto& [key, value] : parameters)
            told.Add(Format("{0} {1} {2:0.00}", name, key, std::get<double>(value)));
    });

    ada.PlayerInfo->GetPlayerInfo(ada.Id().ToString(), {});
    ada.PlayerInfo->GetPlayerInfos({Guid::NewGuid()}, {});
    ada.Guilds->GetGuildInfoById(guild, {});
    ada.Shell->StartRoutine(ada.Guilds->CoDiscoverGuildsByName([](const auto&, bool) {}, "Night", {}, {}, 1));
    // All four requests are out before this one long frame and are answered only after it, so each
    // reports 2.50.
    Headless.RunFrame(2.5);
    Settle();
    // The event outlives the test, while the listener refers to locals; left in place it would
    // write to them after they are gone.
    Engine::Analytics::Sent().Remove(listening);

    EXPECT_THAT(told, testing::UnorderedElementsAre("DiscoverSinglePlayerInfos Duration 2.50",
                                                    "DiscoverMultiplePlayerInfos Duration 2.50",
                                                    "GuildSearch Duration 2.50", "GuildInfoById Duration 2.50"));
}

TEST_F(DiscoveryTest, AGuildsRecordIsCachedUntilTheOwnGuildChanges) {
    GuildClient& ada = Clients.Add("Ada");
    const Guid guild = Found(ada, JoinType::Open);
    const auto members = [&](Guid id) {
        // Three outcomes stay apart: -1 for no answer, 0 for a guild not found, otherwise the
        // number of members.
        int count = -1;
        ada.Guilds->GetGuildInfoById(id,
                                     [&](const auto& record, bool found) { count = found ? record->MemberCount : 0; });
        Settle();
        return count;
    };
    TakeRequests();

    // One member counted twice makes 2, at the cost of one request. After Ben has joined, a single
    // call gives 2, so the old record was dropped.
    EXPECT_EQ(members(guild) + members(guild), 2);
    EXPECT_EQ(TakeRequests().Count(), 1);
    AddMember("Ben", guild);
    EXPECT_EQ(members(guild), 2);
    EXPECT_EQ(members(Guid::NewGuid()), 0);
}

}  // namespace
