#include "support/game/service/SocketLink.h"

namespace Testing {

SocketLink::SocketLink(TestService& service) : _service(service) {
    _certificate.Trust();
    if (!service.DataFolder().empty()) ServeBundles();
}

void SocketLink::ServeBundles() {
    _service.ContentBaseAddress = _downloads.Url("/");
    for (const Path& file : std::filesystem::directory_iterator(_service.DataFolder() / "AssetBundles")) {
        _downloads.Serve("/AssetBundles/" + file.filename().native(),
                         HttpReply{.Body = std::string(AsText(Files::Read(file)))});
    }
}

void SocketLink::Pump() {
    // What was sent on an earlier connection comes first: a new one is silent until its token has been answered.
    for (const Bytes& frame : _socket.TakeMessages()) _service.Receive(*_player, frame);

    // The reply to a token goes on the connection that carried it: a client that has since connected anew would
    // otherwise be answered for one that it has given up, such as a resume while it creates a session.
    const WebSocketTestServer::Peer latest = _socket.Latest();
    if (latest.Number == 0 || latest.Number == _connections) return;
    _connections = latest.Number;

    const std::string cookie = _socket.Requests()[latest.Number - 1].Headers.at("cookie");
    const Bytes token = FromBase64(cookie.substr(cookie.find('=') + 1));
    _player = &_service.Open(token, Bind(this, [this, latest](const Bytes& frame) { _socket.SendTo(latest, frame); }));
}

}  // namespace Testing
