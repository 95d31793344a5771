/*
 * Sets up a device for tests: a temporary package with the configuration and content that the SDK
 * reads, a headless engine started on that package, and a pipeline for the sample game. Start only
 * asks for a session, so a test runs frames before it uses the player's model.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/platform/Folders.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "support/engine/HeadlessEngine.h"
#include "support/pipeline/SampleGame.h"

namespace Testing {

struct PackagedFiles {
    PackagedFiles() {
        Write("BuildConfigurationData.asset", R"(
            <BuildConfigurationData ActiveBranch="master">
              <BuildConfigurations><Item Branch="master" GameCode="test" ServerVersion="4.2.1-test" ServerEndpoint="localhost" ServerPort="443"/></BuildConfigurations>
            </BuildConfigurationData>)");
        // The limit of three is what the trimming tests count on when they take the cache from the
        // service.
        Write("ContentCacheConfiguration.asset", R"(
            <ContentCacheConfiguration>
              <ContentTypes><Item ContentType="Item" MaxCacheItems="3"/></ContentTypes>
            </ContentCacheConfiguration>)");
        Write("Lamp", R"({"Name":"Lamp"})");
    }

    void Write(const Path& name, std::string_view text) const { Files::Write(Package / name, AsBytes(text)); }

    TemporaryFolder Package;
};

/// The sample game on a device.
struct DeviceTest : PackagedFiles, EngineTest, PipelineOwner {
    // Bases are built in the order listed, so the package is written before the engine receives
    // its folder; PackagedFiles must stay first.
    DeviceTest() : EngineTest(Package.Root()) {}

    void Start(bool offline, uint32_t port = 443) {
        Pipeline = Lumo::Sdk::DeviceCommandPipeline::Create(New<Sample::Game>(), offline);
        Lumo::Sdk::PipelineOptions options = Options();
        options.ServerPort = port;
        Pipeline->Setup(options).CreateSession(DeviceToken);
    }

    Shared<Sample::Hero> Root() const { return Pipeline->Primary().Cast<Sample::Hero>(); }
    // Needs a loaded primary model, whose purse it takes.
    void Earn(int64_t coins) { Pipeline->ExecuteCommand(New<Sample::EarnCommand>(Root()->Purse, coins)); }

    Shared<Lumo::Sdk::CommandPipeline> Pipeline;
};

}  // namespace Testing
