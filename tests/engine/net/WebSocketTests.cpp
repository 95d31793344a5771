/*
 * Drives a WebSocket client against a TLS test server and compares what the two sides saw. The
 * fixture trusts the server's certificate and gathers what the handlers report in Messages, Errors
 * and BytesReceived; tests pump until these show what they wait for. Opening again replaces the
 * socket and clears only Errors, so messages and byte counts add up over a whole test.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/net/WebSocket.h"
#include "engine/net/WebSocketAddress.h"
#include "support/net/TestCertificate.h"
#include "support/net/WebSocketTestServer.h"

namespace Engine {
namespace {

using namespace Testing;
using Message = std::vector<std::uint8_t>;
using Opcode = WebSocketTestServer::Opcode;

// The count is cut to a byte and so repeats every 256: Counting(300) ends in 299 - 256 = 43. The
// changing values let a comparison notice pieces that are lost or joined in the wrong order.
Message Counting(std::size_t size) {
    Message message(size);
    std::iota(message.begin(), message.end(), 0);
    return message;
}

struct WebSocketTest : testing::Test {
    WebSocketTest() { Certificate.Trust(); }

    void Open(const WebSocketRequest& request) {
        // Leaves AwaitError only the errors of the socket about to be opened.
        Errors.clear();
        Socket.emplace(
            request, WebSocketHandlers{.OnMessage = [this](Message message) { Messages.push_back(std::move(message)); },
                                       .OnBytesReceived = [this](std::size_t count) { BytesReceived += count; },
                                       .OnError = [this](const std::string& error) { Errors.push_back(error); }});
    }

    void Connect(std::size_t maxMessageSize = 1 << 20) {
        // Waits for the server to drop the previous link; otherwise that link could satisfy the
        // second wait before the new one is up.
        ASSERT_TRUE(PumpUntil([&] { return !Server.IsConnected(); }));
        Open({.Url = Server.Url("/"), .MaxMessageSize = maxMessageSize});
        ASSERT_TRUE(PumpUntil([&] { return Server.IsConnected(); }));
    }

    // Requires exactly one error. If none came in time, at() throws and ends the test.
    std::string AwaitError() {
        EXPECT_TRUE(PumpUntil([&] { return !Errors.empty(); }));
        EXPECT_EQ(Errors.size(), 1u);
        return Errors.at(0);
    }

    // Declared before Server, which is constructed from it.
    TestCertificate Certificate;
    WebSocketTestServer Server{Certificate};
    std::optional<WebSocket> Socket;
    std::vector<Message> Messages;
    std::vector<std::string> Errors;
    std::size_t BytesReceived = 0;
};

TEST_F(WebSocketTest, OpensWithSubProtocolAndCookieAndSendsWhatWaitedInOrder) {
    Open({.Url = Server.Url("/v2/edge?a=1"), .SubProtocol = "v2.binary", .Cookies = {{"auth", "ab+/c=="}}});
    // The sizes cover the three ways in which a frame states its length: 0 and 3 fit the short
    // form, 300 needs 16 bits and 200,000 needs 64. All are sent without waiting for the link to
    // open.
    const std::vector<Message> sent{Counting(3), Counting(200'000), {}, Counting(300)};
    for (const Message& message : sent) Socket->Send(message);

    std::vector<Message> received;
    ASSERT_TRUE(PumpUntil([&] {
        std::ranges::move(Server.TakeMessages(), std::back_inserter(received));
        return received.size() == sent.size();
    }));
    EXPECT_EQ(received, sent);

    RequestHead request = Server.Requests().at(0);
    EXPECT_EQ(request.Target, "/v2/edge?a=1");
    EXPECT_FALSE(request.Headers.contains("origin"));
    EXPECT_FALSE(request.Headers.contains("sec-websocket-extensions"));
    EXPECT_EQ(request.Headers["sec-websocket-protocol"], "v2.binary");
    EXPECT_EQ(request.Headers["cookie"], "auth=ab+/c==");
}

TEST_F(WebSocketTest, CountsFragmentsAsTheyArriveAndDeliversOnlyWholeBinaryMessages) {
    Connect();
    // Not the final frame: its two bytes count at once, but the message stays open until the
    // continuation below.
    Server.SendFrame(Opcode::Binary, Message{1, 2}, false);
    ASSERT_TRUE(PumpUntil([&] { return BytesReceived == 2; }));
    EXPECT_TRUE(Messages.empty());

    Server.SendFrame(Opcode::Ping, {});
    Server.SendFrame(Opcode::Continuation, Message{3});
    // Text is counted but not delivered. It follows the final continuation, since only control
    // frames such as the ping may come between the fragments of a message.
    Server.SendFrame(Opcode::Text, Message{'h', 'i'});
    Server.Send(Counting(100'000), 30'000);
    ASSERT_TRUE(PumpUntil([&] { return Messages.size() == 2; }));
    EXPECT_EQ(Messages, (std::vector{Message{1, 2, 3}, Counting(100'000)}));
    // 2 + 1 + 2 + 100,000: both parts of the first message, the undelivered text and the large
    // message. The empty ping adds nothing.
    EXPECT_EQ(BytesReceived, 100'005u);
}

TEST_F(WebSocketTest, RefusesAnUntrustedCertificateAndAWrongHostName) {
    TestCertificate misnamed("DNS:elsewhere.invalid");
    // Takes the place of the fixture's certificate as the trusted one, which is why Server itself
    // is the self-signed case below.
    misnamed.Trust();
    const WebSocketTestServer impostor(misnamed);

    const std::pair<std::string, std::string> cases[] = {
        {Server.Url("/"), "self-signed"},
        {impostor.Url("/"), "hostname mismatch"},
        {"wss://127.0.0.1:" + std::to_string(impostor.Port()), "address mismatch"}};
    for (const auto& [url, reason] : cases) {
        Open({.Url = url});
        EXPECT_NE(AwaitError().find(reason), std::string::npos) << Errors[0];
    }
    EXPECT_TRUE(Server.Requests().empty());
    EXPECT_TRUE(impostor.Requests().empty());
}

TEST_F(WebSocketTest, ReportsEachWayOfLosingTheLinkOnce) {
    Connect();
    Server.Cut();
    AwaitError();
    // Sending on a lost link must not throw.
    Socket->Send({1});

    Connect();
    Server.SendFrame(Opcode::Close, {});
    AwaitError();

    Connect(100);
    // One byte above the limit of 100 that this link was opened with.
    Server.Send(Counting(101), 60);
    AwaitError();
    EXPECT_TRUE(Messages.empty());

    Server.AnswerWith(401);
    // Open and not Connect, which would wait for a link that a refused opening never brings about.
    Open({.Url = Server.Url("/")});
    EXPECT_NE(AwaitError().find("401"), std::string::npos) << Errors[0];
}

TEST_F(WebSocketTest, AHandlerThatDestroysTheSocketHearsNothingMore) {
    int calls = 0;
    Socket.emplace(WebSocketRequest{.Url = Server.Url("/")},
                   WebSocketHandlers{.OnMessage =
                                         [&](Message) {
                                             Socket.reset();
                                             // Runs after the socket is gone, so the handler and
                                             // its captures must outlive the socket until the call
                                             // returns.
                                             ++calls;
                                         },
                                     .OnError = [](const std::string& error) { ADD_FAILURE() << error; }});
    ASSERT_TRUE(PumpUntil([&] { return Server.IsConnected(); }));
    // Several messages may arrive together; those behind the first must be dropped once its
    // handler has destroyed the socket.
    for (int i = 0; i < 20; ++i) Server.Send(Counting(5));

    ASSERT_TRUE(PumpUntil([&] { return !Server.IsConnected(); }));
    EXPECT_EQ(calls, 1);
}

TEST_F(WebSocketTest, ThrowsForWhatWouldBreakTheOpeningRequest) {
    // In turn: no TLS, no host, a space in the host, a port above 65535, a user name, and no
    // scheme.
    for (const char* url :
         {"ws://localhost/", "wss://", "wss://bad host/", "wss://localhost:70000/", "wss://a@b/", "localhost"}) {
        EXPECT_ANY_THROW(Open({.Url = url})) << url;
    }
    // The line break would end the cookie header and begin another header in the opening request.
    EXPECT_ANY_THROW(Open({.Url = Server.Url("/"), .Cookies = {{"auth", "x\r\nEvil:1"}}}));

    const auto address = WebSocketAddress::Parse("wss://[::1]:8443");
    // The host loses the brackets of the IPv6 address, the authority keeps them along with the
    // port, and a missing path becomes "/".
    EXPECT_EQ(address.Host + " " + address.Authority + " " + address.Target, "::1 [::1]:8443 /");
}

}  // namespace
}  // namespace Engine
