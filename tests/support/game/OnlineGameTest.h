#pragma once

#include "runtime/BuildConfiguration.h"
#include "support/game/GameTest.h"
#include "support/game/service/SocketLink.h"
#include "support/game/service/TestService.h"

namespace Testing {

/// The real game online, over TLS on loopback, against the test service. The service runs every command again, so a
/// test must not change the player behind the rules' back, and cannot `StartPastTutorial`.
class OnlineGameTest : public GameTest {
protected:
    void Configure(Kestrix::Sdk::BuildConfiguration& build) override {
        build.OfflineMode = false;
        build.ServerEndpoint = SocketLink::Host;
        build.ServerPort = Link.Port();
    }

    /// Short frames, or the game's time-outs would outrun the real network.
    void RunFrameWhileWaiting() override {
        Link.Pump();
        Headless.RunFrame(0.004);
    }

    ServedPlayer& Served() { return Service.PlayerOf(Velmora::Game().Pipeline->PublicId()); }

    TestService Service{Engine::Folders::ReadOnlyData()};
    SocketLink Link{Service};
};

}  // namespace Testing
