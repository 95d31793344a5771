#pragma once

#include <atomic>
#include <optional>

#include "support/net/LoopbackServer.h"

namespace Testing {

struct HttpReply {
    int Status = 200;
    std::string Body{};
    /// Further header lines, each ending in "\r\n".
    std::string Headers{};
    /// Sends only so many bytes of the body and then cuts the connection, or with `Stall` stays silent.
    std::optional<std::size_t> StopAfter{};
    bool Stall = false;
    /// Sends the body again and again, in chunks, for as long as the client listens.
    bool Endless = false;
};

/// A real HTTP/1.1 server with keep-alive; HTTPS when given a certificate. An unknown target gets 404.
class HttpTestServer {
public:
    explicit HttpTestServer(const TestCertificate* certificate = nullptr);

    std::string Url(const std::string& target) const;

    /// The replies to the next requests for `target`; the last one repeats.
    void Serve(const std::string& target, std::vector<HttpReply> replies);
    void Serve(const std::string& target, HttpReply reply) { Serve(target, std::vector{std::move(reply)}); }

    std::vector<RequestHead> Requests() const;
    std::size_t ConnectionCount() const { return _server.ConnectionCount(); }
    /// Of the bodies, so far.
    std::size_t BodyBytesSent() const { return _bodyBytesSent; }

private:
    void Converse(ServerConnection& connection);
    void SendForEver(ServerConnection& connection, const HttpReply& reply);
    HttpReply ReplyTo(const RequestHead& request);

    mutable std::mutex _mutex;
    std::map<std::string, std::vector<HttpReply>> _replies;
    std::vector<RequestHead> _requests;
    std::atomic<std::size_t> _bodyBytesSent = 0;
    LoopbackServer _server;
};

}  // namespace Testing
