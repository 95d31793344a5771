#pragma once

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

private:
    void Converse(ServerConnection& connection);
    HttpReply ReplyTo(const RequestHead& request);

    mutable std::mutex _mutex;
    std::map<std::string, std::vector<HttpReply>> _replies;
    std::vector<RequestHead> _requests;
    LoopbackServer _server;
};

}  // namespace Testing
