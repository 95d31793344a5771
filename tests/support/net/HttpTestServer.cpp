/*
 * Answers HTTP requests with replies prepared per target and records the request heads. Each
 * connection has its own thread, which loops in `Converse` until the client leaves or a reply ends
 * the conversation. Tests prepare and inspect from another thread, so replies and requests share a
 * mutex and the byte count is atomic.
 */
#include "support/net/HttpTestServer.h"

#include "core/text/Format.h"

namespace Testing {

// Connections may be served as soon as `_server` is constructed. It is the last member, so the
// state its threads use is built before it and destroyed after it has joined them.
HttpTestServer::HttpTestServer(const TestCertificate* certificate)
    : _server(certificate, [this](const auto& connection) { Converse(*connection); }) {}

std::string HttpTestServer::Url(const std::string& target) const {
    return Format("{0}://localhost:{1}{2}", _server.IsSecure() ? "https" : "http", _server.Port(), target);
}

void HttpTestServer::Serve(const std::string& target, std::vector<HttpReply> replies) {
    const std::scoped_lock lock(_mutex);
    _replies[target] = std::move(replies);
}

std::vector<RequestHead> HttpTestServer::Requests() const {
    const std::scoped_lock lock(_mutex);
    return _requests;
}

void HttpTestServer::Converse(ServerConnection& connection) {
    for (;;) {
        const HttpReply reply = ReplyTo(connection.ReadRequestHead());
        if (reply.Endless) return SendForEver(connection, reply);
        // The length is that of the whole body even if `StopAfter` shortens it: with 10 bytes and
        // a stop after 4, the client is promised 10 and gets 4.
        connection.Write(Format("HTTP/1.1 {0} Reply\r\nContent-Length: {1}\r\n{2}\r\n", reply.Status, reply.Body.size(),
                                reply.Headers));
        const std::string_view body =
            std::string_view(reply.Body).substr(0, reply.StopAfter.value_or(reply.Body.size()));
        connection.Write(body);
        _bodyBytesSent += body.size();
        // A stalled reply goes back to waiting for a request head, which keeps the connection open
        // and silent.
        if (reply.StopAfter && !reply.Stall) return;
    }
}

void HttpTestServer::SendForEver(ServerConnection& connection, const HttpReply& reply) {
    connection.Write(
        Format("HTTP/1.1 {0} Reply\r\nTransfer-Encoding: chunked\r\n{1}\r\n", reply.Status, reply.Headers));
    // The body must not be empty, since a chunk of size 0 ends a chunked reply.
    const std::string chunk = Format("{0:X}\r\n", reply.Body.size()) + reply.Body + "\r\n";
    for (;;) {
        connection.Write(chunk);
        _bodyBytesSent += reply.Body.size();
    }
}

HttpReply HttpTestServer::ReplyTo(const RequestHead& request) {
    const std::scoped_lock lock(_mutex);
    _requests.push_back(request);
    auto& replies = _replies[request.Target];
    if (replies.empty()) return {.Status = 404};
    const HttpReply reply = replies.front();
    // Replies A and B are thus served as A, B, B and so on.
    if (replies.size() > 1) replies.erase(replies.begin());
    return reply;
}

}  // namespace Testing
