#include "support/net/HttpTestServer.h"

#include "core/text/Format.h"

namespace Testing {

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
        connection.Write(Format("HTTP/1.1 {0} Reply\r\nContent-Length: {1}\r\n{2}\r\n", reply.Status, reply.Body.size(),
                                reply.Headers));
        connection.Write(std::string_view(reply.Body).substr(0, reply.StopAfter.value_or(reply.Body.size())));
        if (reply.StopAfter && !reply.Stall) return;
    }
}

HttpReply HttpTestServer::ReplyTo(const RequestHead& request) {
    const std::scoped_lock lock(_mutex);
    _requests.push_back(request);
    auto& replies = _replies[request.Target];
    if (replies.empty()) return {.Status = 404};
    const HttpReply reply = replies.front();
    if (replies.size() > 1) replies.erase(replies.begin());
    return reply;
}

}  // namespace Testing
