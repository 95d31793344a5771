#pragma once

#include <cmath>
#include <thread>

#include "runtime/BuildConfiguration.h"
#include "support/game/GameTest.h"
#include "support/game/service/SocketLink.h"
#include "support/game/service/TestService.h"

namespace Testing {

/// The real game online, over TLS on loopback, against the test service. The service runs every command again, so a
/// test must not change the player behind the rules' back, and cannot `StartPastTutorial`.
class OnlineGameTest : public GameTest {
protected:
    static constexpr double c_servedFrame = 0.004;

    void Configure(Kestrix::Sdk::BuildConfiguration& build) override {
        build.OfflineMode = false;
        build.ServerEndpoint = SocketLink::Host;
        build.ServerPort = Link.Port();
    }

    /// Short frames, or the game's time-outs would outrun the real network.
    void RunFrameWhileWaiting() override {
        Link.Pump();
        Headless.RunFrame(c_servedFrame);
    }

    /// Lets that much of the game's time pass with the service answering, in the frames of a wait. Over
    /// `Headless.RunFor` the service is silent, and a silence as long as the session's time-out ends the session.
    void RunServedFor(double seconds) {
        for (int frame = int(std::ceil(seconds / c_servedFrame)); frame > 0; --frame) {
            RunFrameWhileWaiting();
            std::this_thread::yield();
        }
    }

    ServedPlayer& Served() { return Service.PlayerOf(Velmora::Game().Pipeline->PublicId()); }

    TestService Service{Engine::Folders::ReadOnlyData()};
    SocketLink Link{Service};
};

}  // namespace Testing
