/*
 * Drives a connected client pipeline from both ends and checks what it sends, reports and hands to
 * its callbacks. The fake transport records outgoing frames in Sent and connection requests in
 * Tokens, and a test plays the service by delivering frames to it. Push and AnswerLastRequest
 * number those frames from LastMessage, because the client handles numbered messages strictly in
 * sequence and holds back one that comes too early. Failures mostly do not throw: they gather in
 * Errors, or in the log of the fake services, and are compared at the end of a test.
 */
#include <gmock/gmock.h>

#include "service/commands/ModelCommandContext.h"
#include "service/messages/LumoMessageReader.h"
#include "service/serialization/JsonSerializer.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"
#include "support/service/FakeServices.h"

namespace {

using namespace Lumo::Sdk;
using namespace Sample;
using namespace Testing;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

struct PipelineTest : testing::Test, Client {
    PipelineTest() { Connect(); }

    // Each call takes the next number, so a pushed message is handled at once. A test that
    // delivers numbered frames by hand must choose numbers that follow on from LastMessage.
    template <class... Fields>
    void Push(PlatformCommand type, const Fields&... fields) {
        Transport->Deliver(ServiceMessage(++LastMessage, type, fields...));
    }

    // Reads the sequence of the newest sent frame and answers that one, so the request must be the
    // last thing the client has sent. Without arguments the answer carries no data, which for a
    // model means that the stored copy is current.
    template <class... Fields>
    void AnswerLastRequest(const Fields&... result) {
        Transport->Deliver(Acknowledgement(++LastMessage, ClientFrame(Transport->Sent.back()).Sequence, result...));
    }

    /// A session of a player who owns a chest, which is not loaded yet. Returns the stored chest.
    Bytes ReturnWithAChest() {
        // The order matters: the command creates the chest, the logout writes the models to the
        // store, and the new session then takes its primary model from there, because the answer
        // brings no data. Sent is cleared last, so that a test counts only its own requests.
        Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
        AnswerLastRequest();
        Pipeline->Logout();
        Pipeline->CreateSession(DeviceToken);
        Transport->Deliver(CreateReply{.ServiceTime = Now}.Build());
        AnswerLastRequest();
        Transport->Sent.clear();
        return Services->StoredModels.At(ToText(Root()->Chest.RefId()));
    }

    const JsonSerializer Serializer;
    // Connecting uses up message 1, so the first message of a test is number 2.
    int64_t LastMessage = 1;
};

TEST_F(PipelineTest, ACommandRunsAtOnceAndTravelsAsItIsAfterTheRun) {
    int64_t contextSequence = 0;
    Pipeline->ExecuteCommand(
        New<ScriptCommand>([&](ModelCommandContext& c) { contextSequence = c.LumoContext().Sequence; }));
    // The command still sees 1, the number used while connecting. It goes out as 2, which is why
    // the next command is found with 3 below.
    EXPECT_EQ(contextSequence, 1);

    Earn(5);
    EXPECT_EQ(Root()->Purse->Coins, 5);
    LumoMessageReader frame(Transport->Sent.back());
    EXPECT_EQ(frame.ReadByte(), 3);
    EXPECT_EQ(frame.ReadInt64(), 3);
    EXPECT_EQ(frame.ReadInt64(), Now);
    // EarnedAt is read back from the sent bytes, so this checks the state in which the command was
    // serialized, not the object in memory.
    EXPECT_EQ(Serializer.DeserializeWithType<EarnCommand>(frame.ReadBytes())->EarnedAt, Now);
}

TEST_F(PipelineTest, ARefusedCommandTakesNoNumberAndAHandlerMayExecuteTheNext) {
    List<int64_t> announced;
    Pipeline->OnCommandExecuted.Add([&](const Shared<ModelCommand>& command) {
        announced.Add(command.Cast<EarnCommand>()->Coins);
        // Executes a command from inside the notification of another one. The condition ends the
        // recursion after the second.
        if (announced.back() == 1) Earn(2);
    });
    Earn(-1);
    EXPECT_THAT(Errors, ElementsAre(StartsWith("ExecuteCommand: ExecuteCommand Sample.EarnCommand ")));
    Earn(1);
    EXPECT_THAT(announced, ElementsAre(1, 2));
    // Number 1 went to connecting. Had the refused Earn(-1) used up a number, the two good
    // commands would be 3 and 4.
    EXPECT_THAT(Transport->Sent.Select([](const Bytes& f) { return ClientFrame(f).Sequence; }), ElementsAre(2, 3));
}

TEST_F(PipelineTest, MessagesAreHandledInOrderOnceAndEveryTenthIsAcknowledged) {
    List<int64_t> handled;
    Pipeline->OnSubscribeBroker.Add([&](Guid, int64_t number, int64_t) { handled.Add(number); });
    // The client expects 2 first. 4 and 3 are held back until 2 comes, then 2, 3 and 4 are handled
    // together; 10 waits for 9 in the same way. The second 3 and the second 2 are dropped as
    // repeats, and -1 is dropped too. 0 stands outside the numbering and is handled on arrival.
    for (const int64_t n : {4, 3, 3, 0, 2, 2, -1, 5, 6, 7, 8, 10, 9}) {
        // Mixes the three ways a frame can travel: 0, 3, 6 and 9 go bare, 4, 7 and 10 in a
        // compressed envelope, and the others in an uncompressed one.
        const Bytes frame = ServiceMessage(n, PlatformCommand::SubscribeBroker, Guid(), n, int64_t{0});
        Transport->Deliver(n % 3 == 0 ? frame : Enveloped(frame, n % 3 == 1));
    }
    EXPECT_THAT(handled, ElementsAre(0, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    // The acknowledgement comes last, once message 10 has been handled.
    EXPECT_THAT(Transport->Sent.Select([](const Bytes& f) { return EnumName(ClientFrame(f).Type); }),
                ElementsAre("ClientAnalytics", "ClientAnalytics", "ClientAnalytics", "ClientAnalytics",
                            "LastReceivedMessageSequence"));
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(PipelineTest, TooMuchHeldBackForAMissingMessageBringsAResumeAndTheResentMessagesAreHandledInOrder) {
    struct Flood {
        size_t Count;
        size_t Size;
    };
    List<int64_t> handled;
    Pipeline->OnSubscribeBroker.Add([&](Guid, int64_t number, int64_t) { handled.Add(number); });
    const auto message = [](int64_t n, size_t size) {
        return ServiceMessage(n, PlatformCommand::SubscribeBroker, Guid(), n, int64_t{0}, Bytes(size));
    };

    const size_t megabyte = size_t{1} << 20;
    // The first flood breaks the bound on the number of messages with its last one. The second
    // stays within that bound: its payloads alone do not exceed the byte bound, but the other
    // fields of the frames count as well and tip the last message over.
    for (const Flood flood : {Flood{IncomingMessages::MaxHeldBackMessages + 1, 0},
                              Flood{IncomingMessages::MaxHeldBackBytes / megabyte, megabyte}}) {
        SCOPED_TRACE(Format("{0} messages of {1} bytes", flood.Count, flood.Size));
        const int64_t missing = LastMessage + 1;
        // Starts at missing + 1, so the message that would release all the others never arrives:
        // in the first round 2 is missing and the flood begins with 3.
        for (size_t i = 1; i <= flood.Count; ++i) {
            ASSERT_THAT(Transport->Tokens, IsEmpty()) << "within the bounds after " << i - 1;
            Transport->Deliver(message(missing + static_cast<int64_t>(i), flood.Size));
        }
        ASSERT_THAT(Transport->Tokens, SizeIs(1));
        LumoMessageReader token(Transport->Tokens.back());
        EXPECT_EQ(static_cast<PlatformCommand>(token.ReadByte()), PlatformCommand::ResumeSession);
        token.ReadBytesCopy(SessionIdSize);
        // The resume names the last message handled, not the last received, so the service has to
        // send the held back ones again.
        EXPECT_EQ(token.ReadInt64(), missing - 1);
        Transport->Tokens.clear();

        Transport->Deliver(ResumeReply(0));
        const int64_t last = missing + static_cast<int64_t>(flood.Count);
        // Resends the missing message and the whole flood. The comparison below fails if a message
        // held back earlier is handled a second time.
        for (int64_t n = missing; n <= last; ++n) Transport->Deliver(message(n, 0));
        EXPECT_TRUE(std::ranges::equal(handled, std::views::iota(missing, last + 1)));
        handled.clear();
        // The next round must continue the numbering where this one ended.
        LastMessage = last;
    }
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(PipelineTest, FramesWithoutASequenceHaveTheLayoutsThatTheServiceReads) {
    // Numbers are little-endian: 1,700,000,000,000 is 0x18BCFE56800, so its lowest byte, 00, comes
    // first.
    const std::string now = "0068e5cf8b010000";  // 1,700,000,000,000 ms
    while (LastMessage < 10) Push(PlatformCommand::Heartbeat);
    // Messages 2 to 10 have arrived by now, and the tenth has already brought the first of the
    // three frames.
    Pipeline->AccountRestore(Guid::Parse("01010101-0101-0101-0101-010101010101"));
    Now += 5001;
    Pipeline->Update();
    // A frame starts with a zero byte and a four-byte length. In the first one 0x11 is 17: one
    // byte for the type 0e, eight for the message number 10 and eight for the time. In the second
    // it is one byte for the type and sixteen for the Guid. The heartbeat is its type alone.
    EXPECT_THAT(Transport->Sent.Select([](const Bytes& frame) { return ToHex(frame); }),
                ElementsAre("00110000000e0a00000000000000" + now, "00110000001401010101010101010101010101010101",
                            "000100000001"));
}

TEST_F(PipelineTest, ABrokenFrameIsReportedAndTheNextIsHandled) {
    Bytes badGzip = Enveloped(ServiceMessage(0, PlatformCommand::Heartbeat), true);
    // A gzip stream ends with an eight-byte trailer, so cutting nine bytes also damages the
    // compressed data.
    badGzip.resize(badGzip.size() - 9);
    // In order: an empty frame, a length field cut short, a length of 4 with one byte behind it,
    // the damaged gzip, a small compressed frame that unpacks to 65 MiB, and a message without the
    // fields its type needs.
    const List<Bytes> frames{{},
                             {1, 0, 0},
                             {0, 4, 0, 0, 0, 1},
                             badGzip,
                             Enveloped(Bytes(65 << 20), true),
                             ServiceMessage(2, PlatformCommand::SubscribeBroker)};
    for (const Bytes& frame : frames) Transport->Deliver(frame);
    EXPECT_THAT(Errors, AllOf(SizeIs(frames.size()), Each(StartsWith("Unknown: Failed to handle incoming message. "))));

    // Message 2 failed but still counts as received. Otherwise 3 would be held back here and the
    // warning would not appear.
    Transport->Deliver(ServiceMessage(3, PlatformCommand::DiscoverV3));
    EXPECT_THAT(Services->Warnings, ElementsAre("Unknown message type received DiscoverV3"));
}

TEST_F(PipelineTest, SharedModelsAreMirroredChangedAndDropped) {
    const Guid id = Guid::NewGuid();
    List<Shared<Club>> arrived;
    Pipeline->OnSharedModel.Add([&](Guid, const Shared<SharedModel>& model) { arrived.Add(model.Cast<Club>()); });
    int changes = 0;
    Pipeline->OnSharedModelChanged.Add([&](const std::string&, const Bytes&) { ++changes; });
    const auto visit = [&] {
        Push(PlatformCommand::SharedCommand, int64_t{0}, Now, id, Guid(),
             Serializer.SerializeWithType(VisitSharedCommand()));
    };

    // Empty data means that there is no such model: the subscriber gets null, and no change is
    // announced.
    Push(PlatformCommand::LoadSharedModel, id, Bytes());
    Push(PlatformCommand::LoadSharedModel, id, Serializer.SerializeWithType(Club()));
    visit();
    Push(PlatformCommand::UnsubscribeBroker, id);
    visit();

    EXPECT_FALSE(arrived[0]);
    // arrived[1] is the mirrored instance itself, so the first visit shows in it. The second visit
    // comes after the unsubscribe and must not.
    EXPECT_EQ(arrived[1]->Visits, 1);
    EXPECT_EQ(changes, 2) << "the load and the visit";
    // A command for a model that has gone changes nothing, and is no failure of the session.
    EXPECT_THAT(Services->Errors, ElementsAre(HasSubstr("not loaded")));
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(PipelineTest, AnInboxItemRunsBehindACommandThatTheServiceAlsoGets) {
    GrantCommand grant;
    grant.Purse = Root()->Purse;
    grant.Coins = 7;
    Push(PlatformCommand::InboxMessage,
         LumoMessageBuilder::Package(1024).Write(uint8_t{1}).Write(Serializer.SerializeWithType(grant)).BuildCopy());
    EXPECT_EQ(Root()->Purse->Coins, 7);
    // Exactly one frame goes out, and it names the wrapping command, so the grant is not sent a
    // second time on its own.
    EXPECT_THAT(Transport->Sent.Select([](const Bytes& f) { return std::string(AsText(f)); }),
                ElementsAre(HasSubstr("Lumo.Sdk.ExecuteInboxCommand")));
}

TEST_F(PipelineTest, LoadsOfOneModelShareARequest) {
    const Bytes stored = ReturnWithAChest();
    List<int> order;
    for (const int caller : {1, 2}) {
        // The chest holds one item, so the products are 1 and 2. An empty chest would give 0 for
        // both callers.
        Pipeline->LoadModel(Root()->Chest,
                            [&, caller](const Shared<Chest>& chest) { order.Add(caller * chest->Items.Count()); });
    }
    EXPECT_THAT(order, IsEmpty());
    AnswerLastRequest(stored);
    // The chest is loaded by now, so this callback runs within the call and no second request is
    // sent.
    Pipeline->LoadModel(Root()->Chest, [&](const Shared<Chest>&) { order.Add(3); });
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    EXPECT_THAT(Transport->Sent, SizeIs(1));
}

TEST_F(PipelineTest, AModelThatIsNeitherSentNorStoredCanBeAskedForAgain) {
    const Bytes stored = ReturnWithAChest();
    Services->StoredModels.Clear();
    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    // Tells the client to use its stored copy, which has just been removed.
    AnswerLastRequest();
    EXPECT_THAT(Errors, ElementsAre("Unknown: Unable to load cached model"));

    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    // Works only if the failed load was forgotten. A load still listed as pending would take in
    // this caller without asking the service again.
    AnswerLastRequest(stored);
    EXPECT_TRUE(Root()->Chest.IsAttached());
}

/// The session is replaced only by one whose primary model loaded: the one that was goes on, and its logout saves it.
TEST_F(PipelineTest, APrimaryModelThatCannotBeReadLeavesTheSessionThatWas) {
    const Bytes chest = ReturnWithAChest();
    const Shared<PrimaryModel> before = Pipeline->Primary();
    Pipeline->Logout();
    Pipeline->CreateSession(DeviceToken);
    Transport->Deliver(CreateReply{.ServiceTime = Now}.Build());
    // The request was for the primary model, but the answer holds a chest, so the bytes are
    // readable and still of the wrong type.
    AnswerLastRequest(chest);

    EXPECT_THAT(Errors, ElementsAre(StartsWith("Unknown: Failed to handle incoming message")));
    EXPECT_EQ(Pipeline->Primary(), before);
    EXPECT_NO_THROW(Pipeline->Logout());
}

/// A stored copy that the disk does not answer is neither there nor missing: neither its checksum nor the copy that the
/// service names as current is taken as none. The load waits for the disk, and then goes on with the stored chest.
TEST_F(PipelineTest, AModelWhoseStoredCopyTheDiskDoesNotAnswerWaitsForIt) {
    const Bytes stored = ReturnWithAChest();
    Pipeline->EnableModelCaching = true;
    Services->IsDiskAnswering = false;
    bool isLoaded = false;
    Pipeline->LoadModel(Root()->Chest, [&](const Shared<Chest>&) { isLoaded = true; });
    Pipeline->Update();
    EXPECT_THAT(Transport->Sent, IsEmpty()) << "asked for without the stored copy's checksum";

    Services->IsDiskAnswering = true;
    Pipeline->Update();
    ASSERT_THAT(Transport->Sent, SizeIs(1));
    LumoMessageReader request(Transport->Sent.back());
    EXPECT_EQ(request.ReadByte(), uint8_t(PlatformCommand::GetModelData));
    // Skips the sequence, the time and the id of the model to reach the checksum.
    request.ReadInt64();
    request.ReadInt64();
    request.ReadString();
    EXPECT_EQ(request.ReadBytesCopy(), Md5(stored));

    Services->IsDiskAnswering = false;
    // An answer without data names the stored copy as current, just when the disk has stopped
    // answering again. The load has to stay open over the update.
    AnswerLastRequest();
    Pipeline->Update();
    EXPECT_FALSE(isLoaded);
    Services->IsDiskAnswering = true;
    Pipeline->Update();
    EXPECT_TRUE(isLoaded);
    EXPECT_THAT(Root()->Chest->Items, SizeIs(1));
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(PipelineTest, ContentIsConsumedOnceAndACancelOnlySilencesTheCallback) {
    const auto answer = [&](std::string_view json) { AnswerLastRequest(int32_t{1}, false, Bytes{1}, AsBytes(json)); };
    List<std::string> names;
    const Action<Shared<Item>> keepName = [&](const Shared<Item>& item) { names.Add(item->Name); };

    Pipeline->LoadContent("Items/Lamp", true, keepName);
    answer(R"({"Name":"Lamp"})");
    // Cancelled before the answer comes, so the callback must not run. The content still arrives
    // and is kept, as the check of "Items/Key" below shows.
    Pipeline->CancelContentRequest(Pipeline->LoadContent("Item", "Items/Key", false, [&](const Content&) { FAIL(); }));
    answer(R"({"Name":"Key"})");
    // "Items/Lamp" was consumed by the first load, so the second is reported as an error and
    // "Other" never reaches keepName.
    Pipeline->LoadContent("Items/Lamp", true, keepName);
    answer(R"({"Name":"Other"})");
    Pipeline->LoadContent("Items/Rope", true, keepName);
    answer("");

    EXPECT_THAT(names, ElementsAre("Lamp"));
    EXPECT_EQ(Pipeline->ContentManager().GetContent<Item>("Items/Key")->Name, "Key");
    EXPECT_THAT(Errors, ElementsAre(StartsWith("Unknown: Failed to consume content Item Items/Lamp "),
                                    "Unknown: Failed to download content Item Items/Rope"));
}

TEST_F(PipelineTest, DiscoveryDeliversRecordsInTheOrderOfTheReply) {
    List<List<OptionalText>> answers;
    const auto keep = [&](const List<Shared<Item>>& items) {
        answers.Add(items.Select([](const Shared<Item>& item) { return item->Name; }));
    };
    Pipeline->Discover<Item>("ByName", {"a"}, keep);
    // The query ends with length-prefixed text: 4 and "Item", 6 and "ByName", then one parameter
    // of length 1, "a".
    EXPECT_THAT(ToHex(Transport->Sent.back()), testing::EndsWith("040000004974656d"
                                                                 "0600000042794e616d65"
                                                                 "010000000100000061"));
    // The reply is deliberately not in alphabetical order, so sorting by name would be noticed.
    AnswerLastRequest(AsBytes(R"({"Name":"b"})"), AsBytes(R"({"Name":"a"})"));
    Pipeline->GetDiscoverable<Item>({}, keep);
    AnswerLastRequest();
    EXPECT_THAT(answers, ElementsAre(ElementsAre("b", "a"), IsEmpty()));
}

TEST_F(PipelineTest, AccountRepliesHaveOptionalTails) {
    const Guid token = Guid::NewGuid();
    List<std::string> answers;
    Pipeline->AccountEnable<Item>(AccountType::GooglePlay, "me", [&](Guid restoreToken, const Shared<Item>& item) {
        answers.Add(Format("{0} {1}", restoreToken == token, item ? item->Name : "-"));
    });
    // The replies grow by one field at a time. In the answers, True means that the restore token
    // arrived, and the dash that no item did. The first two replies carry no token and together
    // bring the single "False -".
    Push(PlatformCommand::AccountEnableV2, false);
    Push(PlatformCommand::AccountEnableV2, true);
    Push(PlatformCommand::AccountEnableV2, true, token);
    Push(PlatformCommand::AccountEnableV2, true, token, AsBytes(R"({"Name":"Old"})"));
    EXPECT_THAT(answers, ElementsAre("False -", "True -", "True Old"));

    Push(PlatformCommand::AccountRestore, true);
    Push(PlatformCommand::AccountOverwrite);
    EXPECT_THAT(Errors, ElementsAre(StartsWith("Unknown: Failed to handle incoming message. "))) << "a flag is missing";

    Pipeline->ForceReconnect();
    Pipeline->AccountRestore(token);
    // The one frame is the AccountEnable request from the start. The restore asked for while the
    // link is down adds nothing.
    EXPECT_THAT(Transport->Sent, SizeIs(1)) << "not queued";
}

TEST_F(PipelineTest, ALeaderboardPageRunsToTheEndOfItsMessage) {
    std::string page;
    Pipeline->OnGetLeaderboard.Add([&](Guid, int32_t count, int32_t skip, const List<LeaderboardEntry>& entries) {
        page = Format("{0} {1} {2} {3}={4}", count, skip, entries.Count(), entries.back().Id, entries.back().Score);
    });
    // The fields are the id, a count of 10, a skip of 20, and then pairs of name and score. No
    // field gives the number of pairs, so only the end of the message stops the reading.
    Push(PlatformCommand::GetLeaderboard, Guid(), 10, 20, "ada", 9, "bo", 4);
    EXPECT_EQ(page, "10 20 2 bo=4");
}

}  // namespace
