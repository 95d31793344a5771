/*
 * Drives a model host through its life: numbering models, running commands from objects and from
 * bytes, saving, reloading and emptying the inbox. The fixture is itself a host of a Hero, so the
 * tests call Run, Save, Load and Deliver directly and inspect the recording Services afterwards.
 * Some tests add a second host that keeps every model, to compare how the two treat the same
 * payload. The closing tests pin down the envelope that wraps a stored model.
 */
#include "support/service/ModelHost.h"

#include <gmock/gmock.h>

#include "service/SdkException.h"
#include "service/commands/InboxCommands.h"
#include "service/host/ModelEnvelope.h"
#include "service/messages/LumoMessageBuilder.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk {
namespace {

using namespace Sample;
using testing::ElementsAre;
using Testing::FailureOf;
using testing::HasSubstr;
using testing::IsEmpty;

struct Host : testing::Test, Testing::ModelHostOf<Hero> {
    using ModelHostOf::Run;

    const JsonSerializer Serializer;

    // Yields the command as bytes, the form in which both ExecuteCommand and the inbox take it.
    // The purse must belong to the current root, since the payload refers to it by its RefId.
    Bytes Grant(int64_t coins) {
        GrantCommand grant;
        grant.Purse = Root()->Purse;
        grant.Coins = coins;
        return Serializer.SerializeWithType(grant);
    }
    // Builds an inbox item by hand. The first byte is the message type, the same place where a 3
    // is refused as unknown below; the command's type name and JSON follow as plain texts, so a
    // test can put in names and JSON that do not fit.
    static Bytes SupportItem(std::string_view type, std::string_view json) {
        return LumoMessageBuilder::Command()
            .Write(uint8_t{2})
            .Write(Guid::NewGuid())
            .Write(type)
            .Write(json)
            .BuildCopy();
    }
};

// The hero is 1, its purse 2, the chest 3 and the stored item 4. After that item is removed and
// the host reloaded, the next one gets 5, so the counter has to be saved with the model and not
// derived from the models still present.
TEST_F(Host, IdsRunDepthFirstAndAreNeverReused) {
    EXPECT_EQ(Root()->RefId, 1);
    EXPECT_EQ(Root()->Purse->RefId, 2);
    Run<StoreItemCommand>(Root());
    EXPECT_EQ(Root()->Chest.RefId(), 3);

    Root()->Chest->Items.clear();
    SaveAndReload();
    Run<StoreItemCommand>(Root());
    EXPECT_EQ(Root()->Chest->Items[0]->RefId, 5);
}

TEST_F(Host, ACommandsPayloadReplaysOnAnotherHost) {
    Testing::ModelHostOf<Hero> service(DefaultPlayerId(), Keep::EveryModel);
    const Bytes earn = Execute(New<EarnCommand>(Root()->Purse, INT64_MAX));
    // A model in a command is written as its RefId alone, and the time of execution travels along.
    // The replaying host therefore needs the same ids, and the two saves can be equal byte for
    // byte.
    EXPECT_EQ(AsText(Serializer.ExtractPayload(earn)),
              R"({"Purse":{"RefId":2},"Coins":9223372036854775807,"EarnedAt":1700000000000})");
    service.RunFromBytes(earn);
    service.RunFromBytes(Execute(New<StoreItemCommand>(Root())));

    EXPECT_EQ(service.Root()->Purse->Coins, INT64_MAX);
    EXPECT_EQ(service.Save(), Save());
}

TEST_F(Host, AReferencedModelIsStoredApartAndLoadedOnDemand) {
    Run<StoreItemCommand>(Root());
    const auto stored = Save();
    // The root is stored under the empty key and the chest under its RefId.
    ASSERT_THAT(stored.Keys(), ElementsAre("", "3"));

    Load({{"", stored.At("")}});
    // With only the root loaded, the reference is true because it names a chest, while Ref() is
    // null because that chest is not there; using it throws.
    const ModelRef<Chest> copy = Root()->Chest;
    EXPECT_TRUE(copy);
    EXPECT_FALSE(copy.Ref());
    EXPECT_THROW(copy->Items.clear(), NullReferenceException);
    EXPECT_THAT(Save().Keys(), ElementsAre("")) << "an unloaded model must not be overwritten";

    // False is no failure here: the chest is attached afterwards, and even the reference copied
    // before the load sees it.
    EXPECT_FALSE(Models().LoadModel("3", stored.At("3")));
    EXPECT_EQ(copy->Items.Count(), 1);

    const auto live = copy.Ref();
    // A second load under the same id must not replace the live model, to which others may hold
    // handles.
    EXPECT_THROW(Models().LoadModel("3", stored.At("3")), ArgumentException);
    EXPECT_EQ(copy.Ref(), live);

    Load({});
    EXPECT_THROW(Models().LoadModel("3", stored.At("3")), KeyNotFoundException) << "nothing refers to it";
}

TEST_F(Host, AReferenceTakesOnlyItsOwnModel) {
    const ModelRef<Purse> ref(Root()->Purse);
    // The root's RefId is 1 and the reference expects 2. The refused Attach leaves the old target
    // in place.
    EXPECT_EQ(FailureOf([&] { ref.Attach(Root()); }), "Mismatching RefId");
    EXPECT_EQ(ref.Ref(), Root()->Purse);

    // RefId 1 exists but is the hero, so the lookup by type gives no purse. The next line's purse
    // was never adopted by a host, so its id is not found at all.
    const auto wrongKind = Serializer.Pack(TypeOf<EarnCommand>(), AsBytes(R"({"Purse":{"RefId":1}})"));
    EXPECT_THROW(RunFromBytes(wrongKind), NullReferenceException);
    EXPECT_THROW(RunFromBytes(EarnCommand(New<Purse>(), 1)), KeyNotFoundException);
}

TEST_F(Host, ADeviceLetsAModelGoWithItsLastOwnerButTheServiceKeepsItForLaterPayloads) {
    Testing::ModelHostOf<Hero> service(DefaultPlayerId(), Keep::EveryModel);
    // These handles do not keep their purse alive, which is what lets the test see whether the
    // host did.
    const Handle<Purse> old = Root()->Purse, kept = service.Root()->Purse;
    // Has to be serialized before the swap, so that it names the old purse, RefId 2.
    const Bytes earn = Serializer.SerializeWithType(EarnCommand(Root()->Purse, 1));
    const auto replacePurse = [](Testing::ModelHostOf<Hero>& host) {
        host.Root()->Purse = New<Purse>();
        // Assigning the new purse is not enough: Adopt makes it known to the host, so the last
        // command here can find it by its id.
        host.Models().Adopt(host.Root()->Purse);
    };
    replacePurse(*this);
    replacePurse(service);

    EXPECT_FALSE(old);
    EXPECT_EQ(FailureOf([&] { RunFromBytes(earn); }), "The given key was not present in the dictionary. Key: 2");
    // The purse is no longer reachable from the root, but this host still resolves its id, and the
    // coin lands on the old object.
    service.RunFromBytes(earn);
    EXPECT_EQ(kept->Coins, 1);
    RunFromBytes(Serializer.SerializeWithType(EarnCommand(Root()->Purse, 1)));
    EXPECT_EQ(Root()->Purse->Coins, 1);
}

// The type name in the payload decides: a bare Hero is accepted without an envelope, a bare Purse
// is not the host's primary kind.
TEST_F(Host, ABarePayloadLoadsAsAPrimaryModel) {
    Root()->Purse->Coins = 7;
    Load({{"", Serializer.SerializeWithType(Root())}});
    EXPECT_EQ(Root()->Purse->Coins, 7);

    EXPECT_THROW(Load({{"", Serializer.SerializeWithType(Root()->Purse)}}), InvalidCastException);
}

TEST_F(Host, ARefusalIsNotAnnounced) {
    int announced = 0;
    Models().OnCommandExecuted.Add([&](const auto&) { ++announced; });
    EXPECT_EQ(FailureOf([&] { Run<EarnCommand>(Root()->Purse, -1); }), "Not enough coins");

    const Bytes refused = Serializer.SerializeWithType(EarnCommand(Root()->Purse, -1));
    EXPECT_EQ(FailureOf([&] { Models().ExecuteCommand(Services, refused, false); }),
              "ExecuteCommand failed. commandType: EarnCommand");
    // Two refusals leave one event between them. It carries the original reason, whereas the
    // exception from ExecuteCommand names just the command type.
    ASSERT_EQ(Services.AnalyticsEvents.Count(), 1);
    EXPECT_EQ(Services.AnalyticsEvents[0].Properties.At("command_failed_message"), "Not enough coins");
    EXPECT_EQ(announced, 0);

    Run<EarnCommand>(Root()->Purse, 1);
    EXPECT_EQ(announced, 1);
}

// The analytics record is given the command's name and time before its references are looked up, so that a failure
// there is not reported under the command that ran before it.
TEST_F(Host, AMissingReferenceIsReportedUnderItsOwnCommand) {
    // Leaves an earlier command on record, and the clock then moves on, so that a stale name or
    // time would show in the event.
    RunFromBytes(Grant(1));
    Services.AnalyticsEvents.clear();
    Time += 1000;

    const auto stray = New<Purse>();
    stray->RefId = 99;
    EXPECT_THROW(RunFromBytes(EarnCommand(stray, 1)), Exception);
    ASSERT_EQ(Services.AnalyticsEvents.Count(), 1);
    const auto& reported = Services.AnalyticsEvents[0].Properties;
    EXPECT_EQ(reported.At("command_type"), "EarnCommand");
    EXPECT_EQ(reported.At("command_time"), ToText(Time));
    EXPECT_TRUE(reported.Contains("command_failed_message"));
}

TEST_F(Host, ATrustedCommandRunsOnlyFromTheInbox) {
    EXPECT_EQ(FailureOf([&] { Models().ExecuteCommand(Services, Grant(5), false); }),
              "Client trying to execute TrustedCommand Sample.GrantCommand");
    EXPECT_EQ(FailureOf([&] { RunFromBytes(Serializer.SerializeWithType(Root())); }), "Unable to deserialize command");

    List<std::string> announced;
    Models().OnCommandExecuted.Add([&](const auto& command) { announced.Add(command->GetType().FullName()); });
    Services.InboxService().Send(InboxMessageType::TrustedCommand, Grant(5));
    Services.Inbox.Add(SupportItem("Sample.GrantCommand", R"({"Coins":20})"));
    Deliver();

    // The support item's JSON names no purse, yet its 20 coins join the 5 from the first grant.
    EXPECT_EQ(Root()->Purse->Coins, 25);
    // The command that empties the inbox is announced before the one it carries, once for each
    // item.
    EXPECT_THAT(announced, ElementsAre("Lumo.Sdk.ExecuteInboxCommand", "Sample.GrantCommand",
                                       "Lumo.Sdk.ExecuteInboxCommand", "Sample.GrantCommand"));
    EXPECT_THAT(Services.Errors, IsEmpty());
}

TEST_F(Host, ABadInboxItemIsLoggedAndDropped) {
    const std::pair<Bytes, const char*> cases[] = {
        {{0, 1, 0, 0, 0, 3}, "Unknown InboxMessageType 3"},
        {{0, 0, 0, 0}, "past the end"},
        {SupportItem("Sample.Gone", "{}"), "Unknown support command type Sample.Gone"},
        {SupportItem("Sample.EarnCommand", "{}"), "InvalidCastException"},
        {SupportItem("Sample.GrantCommand", "{"), "SdkSerializerException"},
    };
    for (const auto& [item, logged] : cases) {
        Services.Errors.clear();
        Services.Inbox.Add(item);
        Deliver();
        // An ordinary command follows each bad item. The single log entry shows that the item was
        // not tried again and that the host still accepts commands.
        Run<EarnCommand>(Root()->Purse, 1);
        EXPECT_THAT(Services.Errors, ElementsAre(HasSubstr(logged)));
    }
}

TEST_F(Host, OneInboxItemIsPendingAtATime) {
    Services.InboxService().Send(InboxMessageType::TrustedCommand, Grant(1));
    Services.InboxService().Send(InboxMessageType::TrustedCommand, Grant(10));
    Context().ModelService.ExecuteInboxCommand();
    Run<ExecuteInboxCommand>();

    // The surplus request is logged and not thrown. Just the first grant has run, so the purse
    // holds 1 coin and the grant of 10 waits in the inbox.
    EXPECT_THAT(Services.Errors, ElementsAre("ExecuteInboxCommand requested while command already pending!"));
    EXPECT_EQ(Root()->Purse->Coins, 1);
    EXPECT_EQ(Services.Inbox.Count(), 1);
}

TEST(Envelope, ByteLayout) {
    using namespace std::string_view_literals;
    const Bytes stored = ModelEnvelope::Save(TypeOf<Purse>(), "4.0.0", AsBytes("{}"));
    // 0x24 is 36: 4 for "Lumo", 1 for the envelope version, 4 + 12 for the type, 4 + 5 for the
    // model version and 4 + 2 for the JSON. The literal is split before "4.0.0" so that its first
    // digit does not become part of the escape \0.
    EXPECT_EQ(AsText(stored),
              "\0\x24\0\0\0Lumo\0\x0C\0\0\0Sample.Purse\5\0\0\0"
              "4.0.0\2\0\0\0{}"sv);

    const ModelEnvelope read = ModelEnvelope::Load(stored, nullptr);
    EXPECT_EQ(read.ToString(), "ModelEnvelope (Sample.Purse version 4.0.0)");
    EXPECT_FALSE(read.IsLegacyData);
    EXPECT_EQ(read.Save(), stored);
}

TEST(Envelope, OldAndDamagedData) {
    const Bytes stored = ModelEnvelope::Save(TypeOf<Purse>(), "4.0.0", AsBytes("{}"));
    const auto withBytes = [&](std::initializer_list<std::pair<size_t, uint8_t>> changes) {
        Bytes changed = stored;
        for (const auto& [index, value] : changes) changed[index] = value;
        return ModelEnvelope::Load(changed, &TypeOf<Hero>());
    };
    // Offset 8 is the last letter of "Lumo"; without that mark the bytes count as old data and
    // take the type passed in, at version 0.0.0. Offset 14 is the first letter of the type name,
    // and an unknown type gives an empty envelope. Offset 9 is the envelope version.
    EXPECT_EQ(withBytes({{8, 'x'}}).ToString(), "ModelEnvelope (Sample.Hero version 0.0.0)");
    EXPECT_EQ(withBytes({{14, 'x'}}).ToString(), "ModelEnvelope (empty)");
    EXPECT_EQ(FailureOf([&] { withBytes({{9, 1}}); }), "Unknown envelope version 1");
    EXPECT_EQ(FailureOf([&] { withBytes({{9, 1}, {4, 0xFF}}); }), "Unknown envelope version 1")
        << "the version is judged before the frame's length";
    EXPECT_TRUE(ModelEnvelope::Load({}, nullptr).IsLegacyData);
    // Starts at 1 because empty input is accepted as old data. Any other shortened envelope must
    // throw, even one cut before the "Lumo" mark is complete.
    for (size_t size = 1; size < stored.size(); ++size) {
        EXPECT_THROW(ModelEnvelope::Load(ByteView(stored).first(size), nullptr), Exception) << size;
    }
}

}  // namespace
}  // namespace Lumo::Sdk
