/*
 * Runs a client against a simulated service in half-second steps over a link that delays, loses,
 * shuffles and repeats frames, then checks that commands arrive in turn and notices are heard
 * once. A step moves the client's requests through one queue and the service's messages through
 * another, and a cut empties both. The service's history and its highest request number outlive a
 * cut, and a resume fills the gap from them. Chance comes from the seed, which a failure names.
 */
#include <gmock/gmock.h>

#include <random>

#include "service/messages/LumoMessageReader.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"

namespace {

using namespace Lumo::Sdk;
using namespace Testing;

constexpr int c_stepMilliseconds = 500;

/// A client and a service with a bad line between them. Requests keep their order, as on a socket, but may be late or
/// lost from a cut on; the service's messages are also shuffled and repeated, as they come from several machines.
class Simulation {
public:
    explicit Simulation(unsigned seed) : _random(seed) {
        Client.Pipeline->SetEnableAnalyticsEvents(seed % 2 == 0);
        Client.Pipeline->OnSubscribeBroker.Add([this](Guid, int64_t number, int64_t) { Heard.Add(number); });
        Client.Pipeline->CreateSession({});
    }

    void Step(bool isBusy) {
        Client.Now += c_stepMilliseconds;
        if (isBusy && Client.SessionsCreated > 0) Disturb();
        if (Client.Now % 1000 == 0) Client.Pipeline->Update();

        // The list is taken out whole, so what the client sends during this step waits for the
        // next. Frames sent while the link is down are lost.
        for (Bytes& frame : std::exchange(Client.Transport->Sent, {})) {
            if (_isUp) _upward.Add(std::move(frame));
        }
        for (const Bytes& token : std::exchange(Client.Transport->Tokens, {})) Connect(token);
        while (!_upward.empty() && !OneIn(4)) {
            Serve(_upward.front());
            _upward.RemoveAt(0);
        }
        while (!_downward.empty() && !OneIn(6)) {
            const int index = OneIn(4) ? static_cast<int>(_random() % _downward.size()) : 0;
            const Bytes frame = _downward[index];
            // One delivery in eight leaves its frame queued, to be delivered again unless a cut
            // drops it first.
            if (!OneIn(8)) _downward.RemoveAt(index);
            Client.Transport->Deliver(OneIn(50) ? Enveloped(frame, OneIn(2)) : frame);
        }
    }

    Sample::Client Client;
    int CommandsExecuted = 0;
    int64_t NoticesPushed = 0;
    List<int64_t> Heard;
    int CommandsReceived = 0;
    int RequestsOutOfTurn = 0;
    int Resumes = 0;

private:
    bool OneIn(unsigned chances) { return _random() % chances == 0; }

    void Disturb() {
        if (OneIn(3)) {
            Client.Earn(1);
            ++CommandsExecuted;
        }
        if (OneIn(3)) Push(PlatformCommand::SubscribeBroker, Guid(), ++NoticesPushed, int64_t{0});
        if (Client.Pipeline->State() == ConnectionState::Connected && OneIn(25)) Cut();
    }

    // The client is not told: its frames are dropped until it connects again.
    void Cut() {
        _isUp = false;
        _upward.clear();
        _downward.clear();
    }

    void Connect(const Bytes& token) {
        Cut();
        _isUp = true;
        LumoMessageReader reader(token);
        if (static_cast<PlatformCommand>(reader.ReadByte()) == PlatformCommand::CreateSession) {
            return Client.Transport->Deliver(CreateReply{.ServiceTime = Client.Now}.Build());
        }
        ++Resumes;
        reader.ReadBytesCopy(SessionIdSize);
        // Messages count from 1 and the list from 0: a client that names 7 gets message 8 first,
        // from index 7. The number must not exceed the history's count.
        _downward.assign(_history.begin() + reader.ReadInt64(), _history.end());
        Client.Transport->Deliver(ResumeReply(_highestRequest));
    }

    void Serve(const Bytes& frame) {
        const ClientFrame request(frame);
        // A heartbeat's answer has number 0 and stays out of the history, so no resume brings it
        // back.
        if (request.Type == PlatformCommand::Heartbeat) _downward.Add(ServiceMessage(0, request.Type));
        if (request.Sequence == 0) return;
        // With 4 served, a 6 or a second 4 counts as out of turn, since 5 is due.
        if (request.Sequence != ++_highestRequest) ++RequestsOutOfTurn;
        if (request.Type == PlatformCommand::ModelCommand) ++CommandsReceived;
        Push(PlatformCommand::CommandAcknowledgement, request.Sequence, int64_t{0}, Bytes());
    }

    void Push(PlatformCommand type, const auto&... fields) {
        _history.Add(ServiceMessage(_history.Count() + 1, type, fields...));
        if (_isUp) _downward.Add(_history.back());
    }

    std::mt19937 _random;
    bool _isUp = false;
    List<Bytes> _upward;
    List<Bytes> _downward;
    List<Bytes> _history;
    int64_t _highestRequest = 0;
};

TEST(UnreliableLink, EveryCommandArrivesInOrderAndEveryMessageIsHandledOnce) {
    int resumes = 0;
    for (unsigned seed = 0; seed < 2000; ++seed) {
        SCOPED_TRACE(Format("seed {0}", seed));
        Simulation run(seed);
        // The last 80 steps add no commands, notices or cuts, which leaves 40 simulated seconds to
        // catch up before the counts are compared.
        for (int step = 0; step < 180; ++step) run.Step(step < 100);

        ASSERT_THAT(run.Client.Errors, testing::IsEmpty());
        ASSERT_EQ(run.RequestsOutOfTurn, 0);
        ASSERT_EQ(run.CommandsReceived, run.CommandsExecuted);
        ASSERT_TRUE(std::ranges::equal(run.Heard, std::views::iota(int64_t{1}, run.NoticesPushed + 1)));
        resumes += run.Resumes;
    }
    // More than one resume a run on average shows that the cuts really took place.
    EXPECT_GT(resumes, 2000);
}

}  // namespace
