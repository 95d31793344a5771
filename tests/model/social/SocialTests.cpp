/*
 * Exercises leaderboards, chat and discovery records, which are shared between players through a
 * service. The leaderboard fixture creates a board by command, reads back what was sent to the
 * service and loads it as a shared model. Scores and joins then travel as commands on the channel,
 * and Deliver has to run before the board shows them. The record tests need no player and check
 * ids, equality and search text alone.
 */
#include "core/types/Json.h"
#include "model/social/Chat.h"
#include "model/social/DiscoveryCommands.h"
#include "model/social/LeaderboardCommands.h"
#include "model/social/SharedLeaderboardModel.h"
#include "service/serialization/JsonSerializer.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using Lumo::Sdk::JsonSerializer;
using testing::ElementsAre;

const Guid c_channel = Guid::Parse("11111111-0000-0000-0000-000000000000");
// The first three digits matter: a score sent without a name is listed as "Player abc".
const Guid c_stranger = Guid::Parse("abcdef00-0000-0000-0000-000000000000");

class Leaderboard : public Testing::RulesTest {
protected:
    Leaderboard() {
        Run<CreateSharedLeaderboardCommand>("Power");
        const auto created =
            JsonSerializer::Default().DeserializeWithType<SharedModel>(Services.CreatedSharedModels[0]);
        // The board is loaded from the serialised form the command handed to the service, so the
        // round trip is covered by every leaderboard test.
        board = LoadShared(c_channel, *created).Cast<SharedLeaderboardModel>();
    }
    List<std::string> Standings() {
        // Delivery comes first, since sorting earlier would leave newly arrived scores out of
        // order.
        Deliver();
        board->SortList();
        return board->Entries.Select(
            [](const auto& entry) { return Format("{0} {1}", entry.PlayerName, entry.Score); });
    }
    void Post(int32_t score) { Run<AddLeaderboardScoreCommand>(Root()->Player, c_channel, score); }

    Shared<SharedLeaderboardModel> board;
};

TEST_F(Leaderboard, KeepsTheBestScoreUnderTheLatestName) {
    Run<JoinLeaderboardCommand>(Root()->Player, c_channel);
    EXPECT_THAT(Standings(), ElementsAre("Detective0#XQEPX 0"));
    Post(500);
    EXPECT_EQ(Recorded().At("leaderboard_score"), "500");

    Player().Name = "Ada";
    // Rebuilds the cached full name; the commands below would otherwise still see the old one.
    Player().GetFullName(true);
    Run<JoinLeaderboardCommand>(Root()->Player, c_channel);
    // Joining again neither resets the score to 0 nor renames the entry. The name changes with the
    // next score, even a lower one: 300 brings in "Ada" while 500 stays the best.
    EXPECT_THAT(Standings(), ElementsAre("Detective0#XQEPX 500"));
    Post(300);
    EXPECT_THAT(Standings(), ElementsAre("Ada#XQEPX 500"));
}

TEST_F(Leaderboard, AScoreJoinsItsSenderAndTheEarlierOfEqualsLeads) {
    AddLeaderboardScoreSharedCommand nameless;
    nameless.Score = 500;
    RunShared(c_channel, c_stranger, nameless);
    // Neither sender has joined, so the score itself creates the entry. At 500 each the stranger
    // leads by having been first, and a single point more reverses the order.
    Post(500);
    EXPECT_THAT(Standings(), ElementsAre("Player abc 500", "Detective0#XQEPX 500"));
    Post(501);
    EXPECT_THAT(Standings(), ElementsAre("Detective0#XQEPX 501", "Player abc 500"));
}

TEST_F(Leaderboard, IsLoadedOnlyByARealId) {
    EXPECT_EQ(Refusal<LoadSharedLeaderboardCommand>(Guid()), "Unable to load invalid leaderboard id");
    Run<LoadSharedLeaderboardCommand>(c_channel);
    // One call in the list shows that the invalid id was turned down before it reached the
    // service.
    EXPECT_THAT(Services.Calls, ElementsAre("LoadSharedModel " + c_channel.ToString()));
    EXPECT_EQ(board->CreateDiscovery(c_channel).LeaderboardName, "Power");
}

using Chat = Testing::RulesTest;

TEST_F(Chat, AMessageGoesToItsChannel) {
    Run<SendChatMessageCommand>(Root()->Player, c_channel, "Hello");
    const auto line = JsonSerializer::Default().DeserializeWithType<ChatSharedMessage>(Services.Messages[0].Payload);
    EXPECT_EQ(Services.Messages[0].Id, c_channel);
    EXPECT_EQ(line->Message, "Hello");
    EXPECT_EQ(line->Time, Time);
    // The player keeps the time of the last message as well as sending it, and both come from the
    // same clock.
    EXPECT_EQ(Player().LastChatMessageTimestamp, Time);
}

TEST(DiscoveryRecords, ACharacterIsKeptUnderItsOwnerAndComparedWithoutRarity) {
    const auto record =
        Json::Read<Shared<Discovery::PlayerCharacterDiscovery>>(R"({"CharacterId":"Ada","Level":2,"RefId":42})");
    // The id joins the owner's Guid and the character's RefId with an underscore. The JSON names
    // no owner, so the Guid is the default one.
    EXPECT_EQ(SavePlayerCharacterDiscoveryCommand(record).Id, "00000000-0000-0000-0000-000000000000_42");

    auto changed = *record;
    changed.Rarity = 5;
    EXPECT_TRUE(changed == *record);
    // Rarity is left out of the hash too, as equal records must have equal hashes; Level counts
    // for equality.
    EXPECT_EQ(changed.GetHashCode(), record->GetHashCode());
    changed.Level = 3;
    EXPECT_FALSE(changed == *record);
}

TEST(DiscoveryRecords, GuildsAreSearchedByLettersAndDigitsAlone) {
    // Case is folded and spaces and punctuation are dropped, but letters outside ASCII are kept
    // and lowered like the others.
    EXPECT_EQ(Discovery::GuildDiscovery::SimplifyName("Ängel-Watch #42, НОЧЬ!"), "ängelwatch42ночь");
}

}  // namespace
}  // namespace Velmora::Model
