// The test service as a program of its own, for the real game to play against over loopback: well, or as a hostile
// service does. It prints the port and the certificate to trust, one line each, and serves until it is ended.
//
//   stand_in_service good|endless|flood <data folder>
//
// endless: every content request is answered with nine items, each at an address whose download never ends.
// flood:   five seconds after the session is made, 30,000 messages of 60 kB numbered far ahead of their turn.

#include <chrono>
#include <iostream>
#include <thread>

#include "support/game/service/SocketLink.h"

namespace {

using namespace Testing;
using namespace std::chrono_literals;

constexpr int c_endlessItems = 9;
constexpr int c_endlessHosts = 3;
constexpr int64_t c_floodMessages = 30'000;
constexpr size_t c_floodMessageSize = 60'000;
constexpr int64_t c_floodAhead = 1'000'000;

void Flood(WebSocketTestServer& socket) {
    std::this_thread::sleep_for(5s);
    for (int64_t n = 1; n <= c_floodMessages; ++n) {
        // On whichever connection the client has at the moment, once it has one; its reading sets the pace.
        while (!socket.IsConnected()) std::this_thread::sleep_for(10ms);
        socket.Send(ServiceMessage(c_floodAhead + n, Lumo::Sdk::PlatformCommand::Heartbeat, Bytes(c_floodMessageSize)));
    }
    std::cerr << "flood sent\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "good" && mode != "endless" && mode != "flood") {
        std::cerr << "usage: stand_in_service good|endless|flood <data folder>\n";
        return 2;
    }
    TestService service{Path(argv[2])};
    SocketLink link{service};

    // Each host takes only so many connections of the client's at once.
    std::vector<std::unique_ptr<HttpTestServer>> hosts(c_endlessHosts);
    int endless = 0;
    if (mode == "endless") {
        for (auto& host : hosts) host = std::make_unique<HttpTestServer>();
        service.ContentAddresses = [&](const std::string&) {
            // Addresses of their own, so that no download is shared.
            List<std::string> addresses;
            for (int i = 0; i < c_endlessItems; ++i) {
                HttpTestServer& host = *hosts[i % c_endlessHosts];
                const std::string target = "/endless/" + std::to_string(++endless);
                host.Serve(target, HttpReply{.Body = std::string(1 << 16, 'x'), .Endless = true});
                addresses.Add(host.Url(target));
            }
            return addresses;
        };
    }
    // Flushed at once: whoever started the service reads these before the game starts.
    std::cout << link.Port() << '\n' << link.Certificate().File().native() << '\n' << std::flush;

    std::thread flood;
    while (true) {
        link.Pump();
        if (mode == "flood" && !flood.joinable() && !service.Players.empty())
            flood = std::thread(Flood, std::ref(link.Socket()));
        std::this_thread::sleep_for(2ms);
    }
}
