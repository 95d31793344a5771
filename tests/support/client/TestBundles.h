#pragma once

#include <map>

#include "client/media/bundles/AssetBundleManager.h"
#include "support/engine/HeadlessEngine.h"
#include "support/net/HttpTestServer.h"

namespace Testing {

/// Gives the bundle manager the manifest of the asset build, as start-up does.
void LoadShippedBundles();

/// A test whose bundles come from a real server on loopback.
class ServedBundlesTest : public EngineTest {
protected:
    using Manager = Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
    using Collection = Kestrix::Sdk::AssetBundleManager::AssetBundleCollection;
    using Description = Kestrix::Sdk::AssetBundleManager::AssetBundleDescription;

    using EngineTest::EngineTest;

    static Manager& Bundles() { return *Manager::Instance(); }

    /// Packs the files, serves them as "/<name>" or "/<name>.<variant>" and lists them in `Manifest`.
    Description& Publish(const std::string& name, const std::map<std::string, std::string>& files,
                         const std::string& variant = "");
    int RequestsFor(const std::string& target) const;
    /// Runs frames for as long as the network needs.
    [[nodiscard]] bool Await(const std::function<bool()>& condition);

    HttpTestServer Server;
    Shared<Collection> Manifest = New<Collection>();
    /// By full name.
    std::map<std::string, std::string> Packed;
};

}  // namespace Testing
