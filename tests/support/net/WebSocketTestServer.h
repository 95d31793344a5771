#pragma once

#include <atomic>
#include <cstdint>
#include <span>

#include "support/net/LoopbackServer.h"

namespace Testing {

/// A real secure WebSocket server that a test drives from its own thread. It does its own framing, so that it checks
/// the client against the protocol rather than against the client's library. It talks to the client that came last.
class WebSocketTestServer {
public:
    enum class Opcode : std::uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

    explicit WebSocketTestServer(const TestCertificate& certificate);

    int Port() const { return _server.Port(); }
    std::string Url(const std::string& target) const;

    /// Answers the next opening requests with this status; 101 accepts them, with the sub-protocol that they offer.
    void AnswerWith(int status) { _status = status; }

    /// The connection of one client, by the number of its opening request among `Requests()`, from 1.
    struct Peer {
        std::size_t Number = 0;
        std::weak_ptr<ServerConnection> Connection;
    };

    /// Every opening request so far.
    std::vector<RequestHead> Requests() const;
    bool IsConnected() const;
    /// The client that came last, while it is connected; else a number of 0.
    Peer Latest() const;
    /// The binary messages received since the last call.
    std::vector<std::vector<std::uint8_t>> TakeMessages();

    /// One binary message, in fragments of at most `fragmentSize` bytes. Without a client it is lost.
    void Send(std::span<const std::uint8_t> message, std::size_t fragmentSize = SIZE_MAX);
    void SendFrame(Opcode opcode, std::span<const std::uint8_t> payload, bool final = true);
    /// To that client alone, whichever came since: lost once it has gone.
    void SendTo(const Peer& peer, std::span<const std::uint8_t> message);
    /// Ends the connection without a word.
    void Cut();

private:
    void Converse(const std::shared_ptr<ServerConnection>& connection);
    void ReadMessages(ServerConnection& connection);
    std::shared_ptr<ServerConnection> Client() const;
    static void Write(ServerConnection& client, Opcode opcode, std::span<const std::uint8_t> payload, bool final);

    std::atomic<int> _status = 101;
    mutable std::mutex _mutex;
    std::vector<RequestHead> _requests;
    std::vector<std::vector<std::uint8_t>> _messages;
    std::shared_ptr<ServerConnection> _client;
    std::size_t _clientNumber = 0;
    LoopbackServer _server;
};

}  // namespace Testing
