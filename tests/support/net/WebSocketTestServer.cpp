/*
 * Plays the server's side of WebSocket over TLS. On the connection's thread `Converse` answers the
 * handshake, makes the connection the current client and collects its binary messages until it
 * ends. Tests meanwhile send frames, cut the client or take the messages from their own thread.
 * The mutex guards the requests, the messages and the current client that both sides use.
 */
#include "support/net/WebSocketTestServer.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <utility>

#include "core/text/Format.h"

namespace Testing {
namespace {

constexpr std::uint8_t c_finalBit = 0x80;
// Lengths below 126 stand in the length byte itself. 126 announces a length in the next two bytes,
// 127 one in the next eight.
constexpr std::size_t c_length16 = 126;
constexpr std::size_t c_length64 = 127;

// Proves to the client that its handshake was understood: the Base64 form of the SHA-1 of its key
// and the GUID fixed by the WebSocket standard. The 20-byte digest gives 28 characters, so `text`
// has room to spare for the terminating null.
std::string AcceptKey(const std::string& key) {
    const std::string salted = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    unsigned char text[2 * SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
    return {text, text + EVP_EncodeBlock(text, digest, sizeof digest)};
}

std::string Acceptance(RequestHead request) {
    // A missing header becomes an empty entry, which is why the request is taken by value. The
    // reference outlives the lookup of the key below, because a map does not move its elements.
    const std::string& subProtocol = request.Headers["sec-websocket-protocol"];
    return Format(
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
        "{0}\r\n{1}\r\n",
        AcceptKey(request.Headers["sec-websocket-key"]),
        subProtocol.empty() ? "" : "Sec-WebSocket-Protocol: " + subProtocol + "\r\n");
}

std::size_t ReadNumber(ServerConnection& connection, std::size_t byteCount) {
    std::size_t number = 0;
    // The most significant byte comes first: 01 2C gives 1 * 256 + 44 = 300. The bytes are
    // unsigned so that values from 0x80 up do not turn negative.
    for (const unsigned char byte : connection.Read(byteCount)) number = number << 8 | byte;
    return number;
}

std::string ReadMaskedPayload(ServerConnection& connection) {
    // Drops the top bit, which marks a masked payload. Clients have to mask their frames, so the
    // four mask bytes are read without looking at that bit.
    std::size_t size = ReadNumber(connection, 1) & 0x7F;
    if (size >= c_length16) size = ReadNumber(connection, size == c_length16 ? 2 : 8);
    const std::string mask = connection.Read(4);
    std::string payload = connection.Read(size);
    for (std::size_t i = 0; i < size; ++i) payload[i] ^= mask[i % 4];
    return payload;
}

// The reverse of the reading above, without a mask bit: 5 gives the byte 5, 300 gives 126 01 2C,
// and 65536 gives 127 and eight bytes.
std::string EncodeLength(std::size_t size) {
    if (size < c_length16) return {static_cast<char>(size)};
    const bool isShort = size <= 0xFFFF;
    std::string bytes{static_cast<char>(isShort ? c_length16 : c_length64)};
    for (int shift = isShort ? 8 : 56; shift >= 0; shift -= 8) bytes += static_cast<char>(size >> shift);
    return bytes;
}

}  // namespace

WebSocketTestServer::WebSocketTestServer(const TestCertificate& certificate)
    : _server(&certificate, [this](const auto& connection) { Converse(connection); }) {}

std::string WebSocketTestServer::Url(const std::string& target) const {
    return Format("wss://localhost:{0}{1}", Port(), target);
}

std::vector<RequestHead> WebSocketTestServer::Requests() const {
    const std::scoped_lock lock(_mutex);
    return _requests;
}

bool WebSocketTestServer::IsConnected() const {
    return Client() != nullptr;
}

WebSocketTestServer::Peer WebSocketTestServer::Latest() const {
    const std::scoped_lock lock(_mutex);
    // Number and connection are taken under one lock, so they belong together.
    return _client ? Peer{_clientNumber, _client} : Peer{};
}

std::vector<std::vector<std::uint8_t>> WebSocketTestServer::TakeMessages() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_messages, {});
}

// Five bytes in fragments of two go out as a binary frame of 2, a continuation of 2 and a final
// continuation of 1. An empty message still sends one final frame. `fragmentSize` must be above
// zero, or the loop would not advance.
void WebSocketTestServer::Send(std::span<const std::uint8_t> message, std::size_t fragmentSize) {
    Opcode opcode = Opcode::Binary;
    do {
        const auto fragment = message.first(std::min(fragmentSize, message.size()));
        message = message.subspan(fragment.size());
        SendFrame(std::exchange(opcode, Opcode::Continuation), fragment, message.empty());
    } while (!message.empty());
}

void WebSocketTestServer::SendFrame(Opcode opcode, std::span<const std::uint8_t> payload, bool final) {
    // Without a client the frame is dropped.
    if (const auto client = Client()) Write(*client, opcode, payload, final);
}

void WebSocketTestServer::SendTo(const Peer& peer, std::span<const std::uint8_t> message) {
    if (const auto client = peer.Connection.lock()) Write(*client, Opcode::Binary, message, true);
}

void WebSocketTestServer::Write(ServerConnection& client, Opcode opcode, std::span<const std::uint8_t> payload,
                                bool final) {
    const auto first = static_cast<char>(static_cast<std::uint8_t>(opcode) | (final ? c_finalBit : 0));
    try {
        // Header and payload go out in one call, so frames sent from different threads cannot mix.
        client.Write(first + EncodeLength(payload.size()) + std::string(payload.begin(), payload.end()));
    } catch (const ServerConnection::Ended&) {
        // The client has left; its reader notices as well.
    }
}

void WebSocketTestServer::Cut() {
    if (const auto client = Client()) client->Cut();
}

void WebSocketTestServer::Converse(const std::shared_ptr<ServerConnection>& connection) {
    const RequestHead request = connection->ReadRequestHead();
    {
        const std::scoped_lock lock(_mutex);
        _requests.push_back(request);
        if (_status != 101)
            return connection->Write(Format("HTTP/1.1 {0} Refused\r\nContent-Length: 0\r\n\r\n", _status.load()));
        // Written under the lock and before `_client` is set, so no test can find the client and
        // send it a frame ahead of the handshake's answer.
        connection->Write(Acceptance(request));
        _client = connection;
        // Counts refused requests as well: a client accepted after two refusals gets number 3.
        _clientNumber = _requests.size();
    }
    ReadMessages(*connection);
    const std::scoped_lock lock(_mutex);
    // A newer connection may have become the client meanwhile and must then stay.
    if (_client == connection) _client.reset();
}

// Catching `Ended` here lets `Converse` go on and clear the client.
void WebSocketTestServer::ReadMessages(ServerConnection& connection) try {
    for (std::vector<std::uint8_t> message;;) {
        const std::size_t first = ReadNumber(connection, 1);
        const auto opcode = static_cast<Opcode>(first & 0x0F);
        const std::string payload = ReadMaskedPayload(connection);
        if (opcode == Opcode::Close || opcode == Opcode::Text) return;
        // Control frames may arrive between the fragments of a message. Their payload has been
        // read off the connection but must not get into `message`.
        if (opcode == Opcode::Ping || opcode == Opcode::Pong) continue;

        message.insert(message.end(), payload.begin(), payload.end());
        if (first & c_finalBit) {
            const std::scoped_lock lock(_mutex);
            // Leaves `message` empty for the next one.
            _messages.push_back(std::exchange(message, {}));
        }
    }
} catch (const ServerConnection::Ended&) {
    // The usual way for a conversation to end.
}

std::shared_ptr<ServerConnection> WebSocketTestServer::Client() const {
    const std::scoped_lock lock(_mutex);
    return _client;
}

}  // namespace Testing
