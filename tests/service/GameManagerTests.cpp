/*
 * Drives GameManager as a server would: loading a player, taking in downloads, building what
 * support sees, and running support commands. Session loads a new player before each test, and
 * FakeServices records the calls made. A support command does not change the player directly: it
 * goes to the inbox and takes effect when an ExecuteInboxCommand runs.
 */
#include "service/session/GameManager.h"

#include <gmock/gmock.h>

#include "service/commands/InboxCommands.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"
#include "support/service/FakeServices.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk {
namespace {

using namespace Sample;
using testing::ElementsAre;

struct SupportAction : ISupportContext {
    Testing::FakeServices Services;

    ILoggingService& LoggingService() override { return Services.LoggingService(); }
    ISupportService& SupportService() override { return Services.SupportService(); }
    IInboxService& InboxService() override { return Services.InboxService(); }
    // Fills whichever command type was resolved with 9 coins, the amount looked for on the player
    // later.
    Shared<Object> GetCommand(const TypeInfo& type) override {
        return SharedAs<Object>(JsonSerializer().Deserialize(type, AsBytes(R"({"Coins":9})")));
    }
};

struct Session : testing::Test {
    GameManager Game{
        JsonSerializer::Default(),
        {{.Type = "Raw"}},
        {{"Ids", [](IContentManager&, PrimaryModel& root) { return ToBytes(ToText(root.RunningRefId)); }}},
        {[](PrimaryModel&) { return OrderedMap<std::string, std::string>{{"Level", "2"}, {"Name", "Ada"}}; }},
        &New<Hero>,
        {Guid::NewGuid()}};
    // Must stay below Game, since members are initialized in this order and this one calls
    // LoadModel. Empty data asks for a new player.
    const Bytes NewPlayer = Game.LoadModel({"", ModelType::Primary, {}}).Data;
};

TEST_F(Session, ALoadRequestReturnsWhatToStore) {
    EXPECT_FALSE(NewPlayer.empty());
    EXPECT_EQ(Testing::FailureOf([&] { Game.LoadModel({"", ModelType::Unknown, NewPlayer}); }),
              "Unable to load Unknown type of model");

    // Has no content types, views or way to create a player, so the stored bytes alone must be
    // enough, and they come back unchanged.
    GameManager next(JsonSerializer::Default(), {}, {}, {}, {}, {});
    EXPECT_EQ(next.LoadModel({"", ModelType::Primary, NewPlayer}).Data, NewPlayer);
    EXPECT_EQ(next.Primary()->RunningRefId, 2);
}

TEST_F(Session, ConsumesADownload) {
    Testing::FakeServices services;
    const Guid transaction = Guid::NewGuid();
    // The transaction has no download yet, which throws; the same call works once the bytes are
    // added.
    EXPECT_THROW(Game.ConsumeContent(services, transaction, "Raw", "path"), ArgumentNullException);
    services.Downloads.Add(transaction, {1});
    Game.ConsumeContent(services, transaction, "Raw", "path");
    EXPECT_EQ(*Game.ContentManager.GetContent<Bytes>("path"), Bytes{1});
}

TEST_F(Session, SupportSeesViewsAndWhatChangedInTheIndex) {
    EXPECT_EQ(AsText(Game.GetFeature<ISupportViewsFeature>()->BuildSupportView("Ids")), "2");
    EXPECT_THROW(Game.BuildSupportView("ids"), InvalidOperationException);

    EXPECT_EQ(AsText(Game.BuildSupportSearchIndex({}).value()), R"({"Level":"2","Name":"Ada"})");
    // Level differs and is returned with its new value, Name is equal and left out. Old, which the
    // new index lacks, comes back with its former value.
    EXPECT_EQ(AsText(Game.BuildSupportSearchIndex(AsBytes(R"({"Old":"x","Level":"1","Name":"Ada"})")).value()),
              R"({"Old":"x","Level":"2"})");
    EXPECT_THROW(Game.BuildSupportSearchIndex(AsBytes("{\"Old\":\"\xFF\"}")), ArgumentException)
        << "an index that is not UTF-8 is refused, not mended";
}

TEST_F(Session, ASupportCommandReachesThePlayerThroughTheInbox) {
    SupportAction action;
    action.Name = "Sample.GrantCommand";
    action.ActionId = Guid::NewGuid();
    Game.ExecuteSupportCommand(action);
    EXPECT_THAT(action.Services.Calls, ElementsAre("Received", "Consumed"));

    Shared<ModelCommand> last;
    // Added before the inbox command runs, to catch the last command reported, which must carry
    // the id of the support action.
    Game.ModelManager.OnCommandExecuted.Add([&](const auto& command) { last = command; });
    Game.ExecuteCommand(action.Services, New<ExecuteInboxCommand>());
    EXPECT_EQ(Game.Primary().Cast<Hero>()->Purse->Coins, 9);
    EXPECT_EQ(last.Cast<SupportCommand>()->Id, action.ActionId);

    ASSERT_EQ(action.Services.AnalyticsEvents.Count(), 1);
    EXPECT_TRUE(action.Services.AnalyticsEvents[0].Properties.empty()) << "the client keeps no fields";
}

TEST_F(Session, OtherSupportActionsSendNothing) {
    SupportAction action;
    // This name does not resolve to a command that can be run, so the action is reported as failed
    // and nothing is thrown.
    action.Name = "Lumo.Sdk.SupportCommand";
    Game.ExecuteSupportCommand(action);
    // The name is still the one that just failed, but blocking a player does not need it and the
    // action is consumed.
    action.CommandType = SupportCommandType::BlockPlayer;
    Game.ExecuteSupportCommand(action);

    EXPECT_THAT(action.Services.Calls,
                ElementsAre("Received", "Failed Could not resolve support command type Lumo.Sdk.SupportCommand",
                            "Received", "Consumed"));
    EXPECT_TRUE(action.Services.Inbox.empty());
}

}  // namespace
}  // namespace Lumo::Sdk
