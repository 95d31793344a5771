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

    const std::vector<RequestHead> requests = _socket.Requests();
    if (requests.size() == _connections || !_socket.IsConnected()) return;
    _connections = requests.size();

    const std::string& cookie = requests.back().Headers.at("cookie");
    const Bytes token = FromBase64(cookie.substr(cookie.find('=') + 1));
    _player = &_service.Open(token, Bind(this, [this](const Bytes& frame) { _socket.Send(frame); }));
}

}  // namespace Testing
