/*
 * Tests the life of a session: setup, creation, refusal, loss of the link, resume and logout. Time
 * passes only when a test moves Now, and the pipeline notices it in Update, so each timeout is met
 * at an exact second. Connection requests are recorded in Tokens and ordinary frames in Sent,
 * which keeps attempts to connect apart from the traffic of a session.
 */
#include <gmock/gmock.h>

#include "service/messages/LumoMessageReader.h"
#include "support/core/Failure.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"
#include "support/service/FakeServices.h"

namespace {

using namespace Lumo::Sdk;
using namespace Testing;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::SizeIs;

struct SessionTest : testing::Test, Sample::Client {
    // Empties Sent as it reads, so each call returns only what went out since the last one.
    List<int64_t> TakeSentSequences() {
        return std::exchange(Transport->Sent, {}).Select([](const Bytes& f) { return ClientFrame(f).Sequence; });
    }

    /// Ticks once a second, and tells in which second each thing happened.
    List<std::string> TickFor(int seconds, const Action<>& eachSecond = [] {}) {
        List<std::string> happened;
        for (int second = 1; second <= seconds; ++second) {
            Now += 1000;
            // Runs after the clock has moved and before the update, so that the pipeline sees what
            // it delivers in the same second.
            eachSecond();
            Pipeline->Update();
            for (const Bytes& frame : std::exchange(Transport->Sent, {}))
                happened.Add(Format("{0} {1}", second, ClientFrame(frame).Type));
            for (const Bytes& token : std::exchange(Transport->Tokens, {}))
                happened.Add(Format("{0} {1}", second, ClientFrame(token).Type));
            for (const std::string& error : std::exchange(Errors, {})) happened.Add(Format("{0} {1}", second, error));
        }
        return happened;
    }

    // Numbered 0, so it is handled without waiting its turn. The session id is present even in a
    // refusal and has to be written before the reason.
    static Bytes Refusal(uint8_t status, const std::string& reason) {
        auto frame = LumoMessageBuilder::CommandResponse(0);
        frame.Write(PlatformCommand::CreateSession).Write(status).WriteRaw(Bytes(SessionIdSize, 1));
        return frame.Write(reason).BuildCopy();
    }
};

TEST_F(SessionTest, SetupChecksItsOptionsAndTheState) {
    PipelineOptions options = Options();
    options.DeviceOperatingSystem = nullptr;
    EXPECT_THAT(FailureOf([&] { Pipeline->Setup(options); }), EndsWith("DeviceOperatingSystem"));

    // Creating a session is enough to lock the options; no answer from the service is needed.
    Pipeline->CreateSession({});
    EXPECT_EQ(FailureOf([&] { Pipeline->Setup(Options()); }),
              "Cannot perform Setup when pipeline is initialized.\nPlease call Logout first!");
}

TEST_F(SessionTest, OnlyADeviceWithoutATokenDescribesItself) {
    Pipeline->CreateSession({});
    // An empty token is still a token. Both requests carry zero token bytes, but only the first
    // adds the dictionary that describes the device.
    Pipeline->CreateSession(Bytes());

    for (const bool describes : {true, false}) {
        LumoMessageReader token(Transport->Tokens[describes ? 0 : 1]);
        EXPECT_EQ(token.ReadByte(), 0);
        EXPECT_EQ(token.ReadString(), "abc");
        EXPECT_EQ(token.ReadString(), "1.0");
        EXPECT_THAT(token.ReadBytesCopy(), IsEmpty());
        token.ReadGuid();
        if (describes) {
            EXPECT_THAT(token.ReadDictionary().Keys(),
                        ElementsAre("DeviceOSFamily", "Device", "DeviceOS", "ConnectionType", "DeviceCountryCode",
                                    "DeviceLanguage", "DeviceModel", "GraphicsDeviceName", "GraphicsMemory",
                                    "ScreenHeight", "ScreenWidth", "SystemMemory", "ClientVersion"));
        }
        EXPECT_THAT(token.ReadStringArray(), IsEmpty());
        EXPECT_FALSE(token.HasMoreData());
    }
}

TEST_F(SessionTest, CreationTakesTheServicesClockAndSendsWhatWaitedInOrder) {
    Pipeline->SetEnableAnalyticsEvents(true);
    Pipeline->CreateSession({});
    EXPECT_THAT(Transport->Sent, IsEmpty());

    Transport->Deliver(CreateReply{.ServiceTime = 1000}.Build());
    // "ConnectStart", "ConnectComplete", the model request, "LoadModelStart".
    EXPECT_EQ(ToHex(Transport->Sent[2]), "0015000000020300000000000000e80300000000000000000000");
    EXPECT_THAT(TakeSentSequences(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(DeviceToken, Optional<Bytes>(Bytes{1, 2, 3}));
    // The session counts as created only when the primary model has arrived, which the answer to
    // request 3 brings about.
    EXPECT_EQ(SessionsCreated, 0);

    Now += 250;
    Transport->Deliver(Acknowledgement(1, 3, Bytes()));
    EXPECT_EQ(SessionsCreated, 1);
    // The service's 1000 plus the 250 ms that passed on the local clock.
    EXPECT_EQ(Pipeline->Time(), 1250);
    EXPECT_EQ(Pipeline->PublicId(), CreateReply().PublicId);

    // A repeated reply for the same session is ignored. One with another session id is an error.
    Transport->Deliver(CreateReply().Build());
    EXPECT_THAT(Errors, IsEmpty());
    Transport->Deliver(CreateReply{.SessionId = Bytes(SessionIdSize, 8)}.Build());
    EXPECT_THAT(Errors, ElementsAre("CreateSession: Session already created"));
}

TEST_F(SessionTest, RefusalsReachTheOwner) {
    Pipeline->CreateSession(Bytes{5});
    Transport->Deliver(Refusal(255, "Back soon"));
    Transport->Deliver(Refusal(8, "What?"));
    // Status 3 carries its text directly after the status byte, without the session id that
    // Refusal writes. Status 7 below puts a number of its own before the text.
    Transport->Deliver(ServiceMessage(0, PlatformCommand::CreateSession, uint8_t{3}, "Fire"));
    Transport->Deliver(ResumeReply(0));
    EXPECT_THAT(Errors, ElementsAre("CreateSession: Unable to create session. Status=Maintenance. Back soon",
                                    "CreateSession: Unable to create session. Status=8. What?",
                                    "CreateSession: Internal server error: Fire", "Connection: Session not created"));

    Transport->Deliver(ServiceMessage(0, PlatformCommand::CreateSession, uint8_t{7}, int64_t{60}, "Cheating"));
    EXPECT_EQ(Notices.back().Type, ServerStatusKind::PlayerBlocked);
    EXPECT_EQ(Notices.back().RelativeTime, 60);
    EXPECT_EQ(Notices.back().Message, "Cheating");

    Transport->Deliver(Refusal(6, ""));
    // The first request came from CreateSession, the second from the refusal itself.
    EXPECT_EQ(Transport->Tokens.Count(), 2) << "asked to reconnect, it starts over";
    EXPECT_EQ(Pipeline->State(), ConnectionState::Connecting);
}

TEST_F(SessionTest, OnlyAnErrorNoticeLogsOutAndThatSaves) {
    Connect();
    Transport->Deliver(ServiceMessage(0, PlatformCommand::ServerStatus, uint8_t{1}, uint8_t{1}, int64_t{5}, "Soon"));
    EXPECT_EQ(Pipeline->State(), ConnectionState::Connected);
    Transport->Deliver(ServiceMessage(0, PlatformCommand::ServerStatus, uint8_t{2}, uint8_t{1}, int64_t{0}, "Now"));
    EXPECT_EQ(Pipeline->State(), ConnectionState::Disconnected);
    EXPECT_EQ(Notices.Count(), 2);
    EXPECT_FALSE(Transport->IsOpen);
    EXPECT_TRUE(Services->StoredModels.Contains(""));
}

TEST_F(SessionTest, TheOwnerMayAnswerANoticeBySettingUpAgain) {
    bool survivedSetup = false;
    PipelineOptions options = Options();
    options.OnServerStatus = [this, &survivedSetup, captured = std::make_shared<int>()](const ServerStatus&) {
        // Bound before Setup replaces the options that hold this handler. Afterwards only locals
        // are used, so the check does not itself depend on the captures being alive.
        bool& survived = survivedSetup;
        // Expires as soon as the handler's captures are destroyed, which shows whether Setup
        // released the handler while it was running.
        const std::weak_ptr<int> watched = captured;
        Pipeline->Setup(Options());
        survived = !watched.expired();
    };
    Pipeline->Setup(std::move(options));
    Connect();
    Transport->Deliver(ServiceMessage(0, PlatformCommand::ServerStatus, uint8_t{2}, uint8_t{1}, int64_t{0}, "Now"));
    EXPECT_TRUE(survivedSetup) << "a handler must not be destroyed while it runs";
}

TEST_F(SessionTest, SilenceBringsAHeartbeatTwoAttemptsAndATimeout) {
    Connect();
    // With whole seconds, a limit of five is first exceeded at 6. Each of the two attempts gets
    // eleven seconds, and after the timeout at 33 the remaining ticks bring nothing.
    EXPECT_THAT(TickFor(60),
                ElementsAre("6 Heartbeat", "11 ResumeSession", "22 ResumeSession", "33 Connection: Timeout"));
}

TEST_F(SessionTest, AResumeGivesTheNextLossTwoAttemptsAgain) {
    Connect();
    EXPECT_THAT(TickFor(11), ElementsAre("6 Heartbeat", "11 ResumeSession"));
    Transport->Deliver(ResumeReply(0));
    // Counted from the resume at second 11. The last heartbeat went out at 6, so the next is due
    // at 12, which is second 1 here, and another one six seconds later at 7.
    EXPECT_THAT(TickFor(40), ElementsAre("1 Heartbeat", "7 Heartbeat", "11 ResumeSession", "22 ResumeSession",
                                         "33 Connection: Timeout"));
}

TEST_F(SessionTest, AnUnansweredCreationIsRepeated) {
    Pipeline->CreateSession({});
    // Drops the first request, so that only the repeats are listed.
    Transport->Tokens.clear();
    EXPECT_THAT(TickFor(40), ElementsAre("11 CreateSession", "22 CreateSession", "33 Connection: Timeout"));
}

TEST_F(SessionTest, AMessageComingSlowlyKeepsTheLinkAliveAndTheHeartbeatBackButNotForEver) {
    Connect();
    int second = 0;
    const auto trickle = [&] {
        Transport->Received += 16;
        // One frame completes; the next never does.
        if (++second == 25) Transport->Deliver(ServiceMessage(0, PlatformCommand::Heartbeat));
    };
    // Bytes alone hold off heartbeat and resume until second 57, which is 32 seconds after the
    // frame completed at 25. From then on the attempts follow their usual eleven seconds, although
    // bytes keep coming.
    EXPECT_THAT(TickFor(80, trickle), ElementsAre("57 ResumeSession", "68 ResumeSession", "79 Connection: Timeout"));
}

TEST_F(SessionTest, AGapThatStaysOpenBringsAResumeFromTheLastMessageHandled) {
    Connect();
    // Message 2 is missing, so 3 opens a gap.
    Transport->Deliver(ServiceMessage(3, PlatformCommand::Heartbeat));
    EXPECT_EQ(ClientFrame(Transport->Sent.back()).Type, PlatformCommand::ClientAnalytics) << "sent for every player";

    Now += 5001;
    Earn(1);
    Pipeline->Update();
    // Type 0f is followed by the session id, the last message handled, which is 1 and not the 3
    // held back, and then "abc" and the device token 010203, each with its length.
    EXPECT_EQ(ToHex(Transport->Tokens.back()), "00290000000f" + ToHex(CreateReply().SessionId) + "0100000000000000" +
                                                   "03000000616263" + "03000000010203");
}

// Message 2 fills the gap that 3 opened, but 5 still waits, for 4. It waits no longer than a message that opened a gap
// would, or a service could have it held, with as many more as the bounds let in, until some other resume.
TEST_F(SessionTest, AMessageStillHeldBackAfterItsGapIsFilledBringsAResumeInTime) {
    Connect();
    for (const int64_t n : {3, 5, 2}) Transport->Deliver(ServiceMessage(n, PlatformCommand::Heartbeat));
    EXPECT_THAT(Transport->Tokens, IsEmpty());

    Now += 5001;
    Earn(1);
    Pipeline->Update();
    ASSERT_THAT(Transport->Tokens, SizeIs(1));
    LumoMessageReader token(Transport->Tokens.back());
    EXPECT_EQ(static_cast<PlatformCommand>(token.ReadByte()), PlatformCommand::ResumeSession);
    token.ReadBytesCopy(SessionIdSize);
    // 2 released 3, so 3 is the last one handled. The waiting 5 is not counted.
    EXPECT_EQ(token.ReadInt64(), 3);
}

TEST_F(SessionTest, ALongPauseEndsTheSession) {
    Connect();
    // One millisecond over five minutes, passed in a single step: the session ends at once,
    // without attempts to resume.
    Now += 300'001;
    Pipeline->Update();
    EXPECT_THAT(Errors, ElementsAre("ForcedDisconnect: Idle Timeout"));
    EXPECT_EQ(Pipeline->State(), ConnectionState::Disconnected);
}

TEST_F(SessionTest, AResumeResendsWhatDidNotArriveAndANewSessionAllThatIsUnacknowledged) {
    Connect();
    // These become sequences 2, 3 and 4. Only 2 is acknowledged below; 3 is reported as failed.
    for (int i = 0; i < 3; ++i) Earn(1);
    Transport->Deliver(Acknowledgement(2, 2));
    Transport->Deliver(ServiceMessage(3, PlatformCommand::CommandFailed, int64_t{3}, int64_t{0}, "No"));
    EXPECT_THAT(Errors, ElementsAre("ExecuteCommand: Command sequence 3 failed: No"));

    Pipeline->ForceReconnect();
    // Becomes sequence 5 and waits, because the link is down.
    Earn(1);
    EXPECT_THAT(TakeSentSequences(), ElementsAre(2, 3, 4));
    // The service has received everything up to 3, so 4 is sent again and 5 for the first time.
    Transport->Deliver(ResumeReply(3));
    EXPECT_THAT(TakeSentSequences(), ElementsAre(4, 5));

    Pipeline->Logout();
    Pipeline->CreateSession(DeviceToken);
    Transport->Deliver(CreateReply{.NewDeviceToken = {}}.Build());
    // A new session knows nothing of what arrived in the old one, so all but the acknowledged 2 go
    // out again. The failed 3 is among them, since a failure is no acknowledgement. 6 is the new
    // request for the primary model.
    EXPECT_THAT(TakeSentSequences(), ElementsAre(3, 4, 5, 6));
}

}  // namespace
