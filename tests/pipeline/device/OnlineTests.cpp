/*
 * Runs the device's command pipeline against a WebSocket server inside the test process and checks
 * what survives cuts, slow or early messages, damaged saves and recording. Connect plays the
 * service's side of the handshake. After it a test scripts the service by hand, awaiting a
 * request, answering with a numbered message and pumping until the effect shows. Service messages
 * carry consecutive numbers, and one that comes ahead of its turn waits, which several tests use
 * to fill the client's buffers. The last two tests drive the recorder directly, with no
 * connection.
 */
#include <pugixml.hpp>

#include "DeviceFixture.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WallClock.h"
#include "pipeline/device/CommandPipelineRecorder.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "pipeline/device/services/FileSet.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Resident.h"
#include "support/net/HttpTestServer.h"
#include "support/net/TestCertificate.h"
#include "support/net/WebSocketTestServer.h"
#include "support/pipeline/ServiceFrames.h"

namespace {

using namespace Lumo::Sdk;
using namespace Sample;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Members are built in the order of declaration, and Service is constructed from Certificate, so
// Certificate has to stay above it.
struct OnlineTest : DeviceTest {
    OnlineTest() { Certificate.Trust(); }

    /// The next request of this type, passing over others.
    int64_t AwaitRequest(PlatformCommand type) {
        // Stays 0 when the wait runs out; the failed expectation is recorded, but the calling test
        // goes on with that 0.
        int64_t sequence = 0;
        EXPECT_TRUE(PumpUntil([&] {
            Inbox.AddRange(Service.TakeMessages());
            const int index = Inbox.FindIndex([&](const Bytes& frame) { return ClientFrame(frame).Type == type; });
            if (index < 0) return false;
            sequence = ClientFrame(Inbox[index]).Sequence;
            // Frames up to and including the match are dropped and later ones stay for the next
            // call. Requests therefore have to be awaited in the order in which the client sends
            // them: awaiting the second first would throw the first away.
            Inbox.erase(Inbox.begin(), Inbox.begin() + index + 1);
            return true;
        }));
        return sequence;
    }

    // Returns the type of the command that opens a connection. That command travels as base64 in
    // the cookie of the upgrade request, not as a frame, so AwaitRequest never sees it. The
    // connection is counted from 1 and must match exactly: an unexpected extra reconnect fails the
    // wait.
    PlatformCommand AwaitToken(size_t connection) {
        EXPECT_TRUE(PumpUntil([&] { return Service.Requests().size() == connection && Service.IsConnected(); }));
        const RequestHead head = Service.Requests().back();
        EXPECT_EQ(head.Target, "/v2/edge");
        EXPECT_EQ(head.Headers.at("sec-websocket-protocol"), "v2.lumo.binary");
        return ClientFrame(FromBase64(head.Headers.at("cookie").substr(std::strlen("edge_auth=")))).Type;
    }

    // Brings the client to a created session. The acknowledgement of GetModelData uses up service
    // message 1, so the next message that a test sends in turn is number 2.
    void Connect(const std::string& contentBaseAddress = "") {
        Start(false, Service.Port());
        EXPECT_EQ(AwaitToken(1), PlatformCommand::CreateSession);
        const CreateReply reply{.ServiceTime = Engine::WallClock::UnixMilliseconds(),
                                .ContentBaseAddress = contentBaseAddress};
        Service.Send(reply.Build(), 7);
        Service.Send(Enveloped(Acknowledgement(1, AwaitRequest(PlatformCommand::GetModelData), Bytes()), true), 5);
        ASSERT_TRUE(PumpUntil([&] { return SessionsCreated == 1; }));
    }

    TestCertificate Certificate;
    WebSocketTestServer Service{Certificate};
    List<Bytes> Inbox;
};

TEST_F(OnlineTest, ACommandLostInACutIsSentAgainAfterTheResume) {
    Connect();
    Earn(1);
    // Waiting until the service has the first command fixes which side of the cut each command
    // falls on: this one arrived, the next is earned with the line down.
    const int64_t received = AwaitRequest(PlatformCommand::ModelCommand);
    Service.Cut();
    Earn(2);

    Headless.RunFor(12);
    EXPECT_EQ(AwaitToken(2), PlatformCommand::ResumeSession);
    Service.Send(ResumeReply(received));
    // The resume reply names the last command received, so the client goes on from the one after
    // it. Sending the first command again would show up here as received itself.
    EXPECT_EQ(AwaitRequest(PlatformCommand::ModelCommand), received + 1);
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(OnlineTest, AServiceThatTricklesAFrameIsResumedOnceTheFrameHasTakenTooLong) {
    Connect();
    const Bytes frame = ServiceMessage(2, PlatformCommand::Heartbeat, Bytes(100));
    // Opens a message with its first byte; the rest follows as one-byte continuations, none marked
    // as the last, so the message never completes.
    Service.SendFrame(WebSocketTestServer::Opcode::Binary, std::span(frame).first(1), false);

    int heartbeats = 0;
    const auto countHeartbeats = [&] {
        // Takes the messages straight from the service, past Inbox, so AwaitRequest can't find
        // them afterwards.
        for (const Bytes& sent : Service.TakeMessages())
            heartbeats += ClientFrame(sent).Type == PlatformCommand::Heartbeat;
    };
    int seconds = 0;
    for (size_t at = 1; at < frame.size() && Pipeline->State() == ConnectionState::Connected; ++at, ++seconds) {
        Service.SendFrame(WebSocketTestServer::Opcode::Continuation, std::span(frame).subspan(at, 1), false);
        // The bytes cross a real socket, so real time has to pass for one to arrive before the
        // next second of frames is run.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Headless.RunFor(1);
        countHeartbeats();
    }
    EXPECT_EQ(AwaitToken(2), PlatformCommand::ResumeSession);
    // AwaitToken takes no messages, so those sent since the last count are still to be looked at.
    countHeartbeats();
    EXPECT_EQ(heartbeats, 0) << "the arriving bytes hold the heartbeat back";
    // FrameTimeout is in milliseconds and the loop counts seconds. A timeout of 20'000 would allow
    // 20 to 23.
    EXPECT_GE(seconds, Session::FrameTimeout / 1000);
    EXPECT_LE(seconds, Session::FrameTimeout / 1000 + 3);
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(OnlineTest, AServiceThatSendsTooMuchAheadIsResumedAndItsMessagesAreHandledInOrder) {
    List<int64_t> handled;
    Connect();
    Pipeline->OnSubscribeBroker.Add([&](Guid, int64_t number, int64_t) { handled.Add(number); });
    const auto message = [](int64_t n) {
        return ServiceMessage(n, PlatformCommand::SubscribeBroker, Guid(), n, int64_t{0});
    };
    // One more than may wait for message 2.
    const auto last = static_cast<int64_t>(IncomingMessages::MaxHeldBackMessages) + 3;
    // Message 2 is left out, so all of these have to wait. With room for 10, last would be 13, and
    // 3 to 13 are 11 messages, one too many.
    for (int64_t n = 3; n <= last; ++n) Service.Send(message(n));

    EXPECT_EQ(AwaitToken(2), PlatformCommand::ResumeSession);
    EXPECT_THAT(handled, IsEmpty());
    Service.Send(ResumeReply(0));
    // The resume dropped what was held back, so the service sends the whole run again, now from 2.
    // That makes last - 1 messages, and iota's end is exclusive, hence last + 1 below.
    for (int64_t n = 2; n <= last; ++n) Service.Send(message(n));
    ASSERT_TRUE(PumpUntil([&] { return handled.Count() == last - 1; }));
    EXPECT_TRUE(std::ranges::equal(handled, std::views::iota(int64_t{2}, last + 1)));
    EXPECT_THAT(Errors, IsEmpty());
}

// Long: run by scripts/hostile-service, which reports the memory that it took.
TEST_F(OnlineTest, DISABLED_AStormOfMessagesAheadKeepsWithinTheBoundsAndIsResumedEachTime) {
    Connect();
    int64_t sent = 0;
    const int64_t last = 30'000;
    for (int64_t n = 3; n <= last; ++n) {
        Service.Send(ServiceMessage(n, PlatformCommand::Heartbeat, Bytes(60'000)));
        if (n % 500 == 0) {
            // The client's reading, not the service's writing, sets the pace, as on a real line.
            ASSERT_TRUE(PumpUntil([&] { return Service.IsConnected(); }));
            Engine::MainThread::RunPosted();
        }
        ++sent;
    }
    ASSERT_TRUE(PumpUntil([&] { return Service.Requests().size() > 1 && Service.IsConnected(); }));
    const size_t resumes = Service.Requests().size() - 1;
    std::cout << sent << " messages ahead brought " << resumes << " resumes\n";
    // From 3 to 30'000 makes 29'998 messages. With room for 1'000, whole division gives 29 and
    // then 14 resumes as the least accepted.
    EXPECT_GE(resumes, static_cast<size_t>(sent) / IncomingMessages::MaxHeldBackMessages / 2);
}

// What a service that sends far ahead of its turn takes is given back once the resume drops it, though the heap keeps
// free memory for the frames to come. Each message is held back in a block of its own, below the size that gets pages
// of its own, so that they all lie in the heap.
TEST_F(OnlineTest, MessagesHeldBackAndDroppedAtAResumeGiveTheirMemoryBack) {
    if (!Testing::HeapIsTheLibrarys()) GTEST_SKIP() << "the sanitizer's allocator is not the heap that the game sets";
    Connect();
    Headless.RunFrame();
    const double before = ResidentMebibytes();
    ResetPeakResident();
    const size_t size = 60'000;
    // Whichever bound is reached first counts, the number of messages or their bytes. The loop
    // runs to count inclusive and so sends one message more than fits, which forces the resume.
    const size_t count = std::min(IncomingMessages::MaxHeldBackMessages, IncomingMessages::MaxHeldBackBytes / size);
    for (size_t n = 0; n <= count; ++n) {
        // Numbers from a million up are far from the awaited 2, so none of these can be handled
        // instead of held.
        Service.Send(ServiceMessage(int64_t{1'000'000} + int64_t(n), PlatformCommand::Heartbeat, Bytes(size)));
        if (n % 100 == 0) Engine::MainThread::RunPosted();
    }
    EXPECT_EQ(AwaitToken(2), PlatformCommand::ResumeSession);
    // Without this the test would also pass if nothing had been held back. 40 MiB is about 700 of
    // these messages.
    EXPECT_GT(PeakResidentMebibytes() - before, 40) << "the messages were held back";

    Headless.RunFrame();
    EXPECT_LT(ResidentMebibytes() - before, 16) << "at the peak " << PeakResidentMebibytes() - before;
}

TEST_F(OnlineTest, ContentIsDownloadedButNeverReadFromALocalFile) {
    HttpTestServer network;
    network.Serve("/Key", HttpReply{.Body = R"({"Name":"Key"})"});
    Connect();

    List<std::string> names;
    int64_t message = 1;
    for (const std::string& url :
         {network.Url("/Key"), (Package / "Lamp").native(), "file://" + (Package / "Lamp").native(),
          (Engine::Folders::TemporaryCache() / "Lamp").native()}) {
        Pipeline->LoadContent<Item>(url, true, [&](const Shared<Item>& item) { names.Add(item->Name); });
        Service.Send(Acknowledgement(++message, AwaitRequest(PlatformCommand::LoadContent), 1, true, Bytes(), url));
    }
    // Each address ends either in a name or in an error, so the sum reaches 4 whichever way each
    // one goes. Here it is one name and three errors.
    ASSERT_TRUE(PumpUntil([&] { return names.size() + Errors.size() == 4; }));
    EXPECT_THAT(names, ElementsAre("Key"));
    TakeErrors();
}

/// The device's models are only a copy of what the service keeps: a copy whose record is damaged starts over, rather
/// than failing every save after. The folder is the one an offline save lives in, so what it held is set aside first.
TEST_F(OnlineTest, ACopyOfTheModelsWhoseRecordIsDamagedIsSetAsideAndStartsOver) {
    Connect();
    Earn(3);
    Pipeline->SaveModels();
    // Saves are finished by a writer of their own; the files must be complete before the test
    // reads and overwrites them.
    DeviceStorageService::Writer().Finish();
    const Path device = Engine::Folders::PersistentData();
    const Path left = device / "Model99.txt";
    Files::Write(left, AsBytes("of an earlier session"));
    Files::Write(device / FileSet::c_recordName, AsBytes("files:3\n"));
    const Bytes earlier = Files::Read(DeviceStorageService::GetModelPath(""));
    const Path copies = device / "Damaged saves";
    // A plain file stands where the folder of copies has to go, so setting the old files aside
    // fails.
    Files::Write(copies, AsBytes("in the way of the copies"));

    Earn(4);
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to save the models")));
    EXPECT_TRUE(exists(left)) << "nothing goes that could not be set aside";
    EXPECT_EQ(Files::Read(DeviceStorageService::GetModelPath("")), earlier);

    remove(copies);
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    EXPECT_EQ(DeviceStorageService::FindDamage().value_or(Path()), Path());
    EXPECT_FALSE(exists(left));
    // The 3 coins from before the damage and the 4 earned since: the failed save cost the running
    // game nothing.
    EXPECT_THAT(Files::ReadText(DeviceStorageService::GetModelPath("")), HasSubstr(R"("Coins":7)"));
    EXPECT_THAT(Errors, IsEmpty());

    const List<Path> copied(std::filesystem::directory_iterator(copies), {});
    // One copy, so the failed attempt left none behind.
    ASSERT_THAT(copied, SizeIs(1));
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), earlier);
    EXPECT_EQ(Files::ReadText(copied[0] / "Model99.txt"), "of an earlier session");
    EXPECT_EQ(Files::ReadText(copied[0] / FileSet::c_recordName), "files:3\n");
}

TEST_F(OnlineTest, ARecordingIsWellFormedAndHoldsNoToken) {
    const TemporaryFolder recordings;
    // The preferences and the token have to be set before Connect, which starts the pipeline.
    Engine::Preferences::SetInt(CommandPipelineRecorder::c_prefsEnabled, 1);
    Engine::Preferences::SetString(CommandPipelineRecorder::c_prefsPath, recordings.Root());
    DeviceToken = Bytes{0xAB, 0xCD};
    Connect();
    Earn(1);

    Item hostile;
    // Holds the end mark of a CDATA section followed by an element, which would break out of the
    // recorded text if written as it stands.
    hostile.Name = "]]><Command/>";
    int arrived = 0;
    Pipeline->OnSharedModel.Add([&](Guid, const auto&) { ++arrived; });
    Service.Send(
        ServiceMessage(2, PlatformCommand::LoadSharedModel, Guid(), JsonSerializer().SerializeWithType(hostile)));
    Service.Send(ServiceMessage(3, PlatformCommand::LoadSharedModel, Guid::NewGuid(), Bytes()));
    // The model without bytes may arrive or be reported as an error; either way the count comes to
    // 2.
    ASSERT_TRUE(PumpUntil([&] { return arrived + Errors.Count() == 2; }));
    // The pipeline goes first, so that its recording is finished when it is parsed.
    DeviceCommandPipeline::Destroy(Pipeline);
    TakeErrors();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(std::filesystem::directory_iterator(recordings.Root())->path().c_str()));
    const pugi::xml_node root = document.child("Recording");
    List<std::string> elements;
    for (const pugi::xml_node element : root.children()) elements.Add(element.name());
    EXPECT_THAT(elements, ElementsAre("ContentDefinitions", "CreateSession", "LoadModel", "Command",
                                      "IncomingSharedModel", "IncomingSharedModel"));
    EXPECT_STREQ(root.child("CreateSession").attribute("DeviceToken").value(), "********");
    EXPECT_THAT(root.child("Command").child_value(), HasSubstr(R"("Coins":1)"));
    std::string recordedModel;
    // One CDATA section can't contain its own end mark, so the text may be spread over several
    // nodes; child_value() would give just the first.
    for (const pugi::xml_node section : root.child("IncomingSharedModel").children()) recordedModel += section.value();
    EXPECT_EQ(recordedModel, AsText(JsonSerializer().Serialize(hostile)));
    EXPECT_STREQ(root.last_child().attribute("Type").value(), "");
}

TEST_F(OnlineTest, ARecordingMasksOnlyATokenThatHasBytes) {
    const TemporaryFolder recordings;
    const Path file = recordings.Root() / "run.xml";
    {
        // The block ends the recorder's life before the file is parsed.
        CommandPipelineRecorder recorder(Game(), file, 42);
        // No token, an empty one, and a single zero byte: the mask depends on the length, not on
        // the value.
        for (const Optional<Bytes>& token : {Optional<Bytes>(), Optional<Bytes>(Bytes()), Optional<Bytes>(Bytes{0})}) {
            recorder.CreateSession(token);
        }
    }

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(file.c_str()));
    List<std::string> tokens;
    for (const pugi::xml_node session : document.child("Recording").children("CreateSession")) {
        tokens.Add(session.attribute("DeviceToken").value());
        EXPECT_FALSE(session.child("PipelineOptions").first_child()) << "no external service names";
    }
    // pugixml returns an empty string for a missing attribute as well as for an empty one, so the
    // first two tokens read alike.
    EXPECT_THAT(tokens, ElementsAre("", "", "********"));
    EXPECT_STREQ(document.child("Recording").attribute("Time").value(), "42");
}

// A run that ends in a crash still leaves what it received last in its recording.
TEST_F(OnlineTest, ARecordingHoldsEachElementAsSoonAsItIsWritten) {
    const TemporaryFolder recordings;
    const Path file = recordings.Root() / "run.xml";
    CommandPipelineRecorder recorder(Game(), file, 42);
    EXPECT_THAT(Files::ReadText(file), HasSubstr("<ContentDefinitions"));
    ModelWrapper model{Guid::NewGuid(), Bytes()};
    recorder.FilterIncomingSharedModel(model);
    // The recorder is still alive here, so the text is searched rather than parsed as a finished
    // document.
    EXPECT_THAT(Files::ReadText(file), HasSubstr("<IncomingSharedModel Id=\"" + model.Id.ToString() + "\""));
}

}  // namespace
