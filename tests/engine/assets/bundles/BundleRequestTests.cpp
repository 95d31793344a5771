/*
 * Runs bundle requests against a local HTTP server and a temporary folder, then uses the bundles
 * they yield. Fetch drives one request to its end by pumping the engine, and the tests then read
 * its outcome, take its bundle or look into BundleCache. Downloads are cached under their address
 * and version hash, whereas a shipped bundle is read from a local file. The last tests follow what
 * remains usable once a bundle is unloaded.
 */
#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/assets/bundles/BundleCache.h"
#include "engine/assets/bundles/BundleRequest.h"
#include "engine/assets/bundles/BundleWriter.h"
#include "engine/scene/Scenes.h"
#include "support/engine/HeadlessEngine.h"
#include "support/net/HttpTestServer.h"

namespace Engine {
namespace {

using namespace Testing;
using Outcome = BundleRequest::Outcome;

struct BundleTest : EngineTest {
    // Replaces the previous request, so take its bundle before fetching again. A new request must
    // not be done at once, and it has an error text exactly when it did not succeed.
    Outcome Fetch(const BundleLocation& location) {
        Request.emplace(location);
        EXPECT_FALSE(Request->IsDone());
        EXPECT_TRUE(PumpUntil([&] { return Request->IsDone(); }));
        EXPECT_EQ(Request->Error().empty(), Request->Result() == Outcome::Succeeded);
        return Request->Result();
    }

    // Every version is served at the same address, so publishing again replaces the body and only
    // the hash and checksum tell versions apart.
    BundleLocation Published(const PackedBundle& bundle) {
        Server.Serve("/street", {.Body = bundle.Bytes});
        return {Server.Url("/street"), bundle.VersionHash, bundle.Crc};
    }

    BundleLocation Shipped() {
        Files::Write(Folder / "street", AsBytes(Street.Bytes));
        return {.Address = Folder / "street", .Crc = Street.Crc, .IsLocal = true};
    }

    Shared<AssetBundle> LoadShipped() {
        Fetch(Shipped());
        return Request->TakeBundle();
    }

    const PackedBundle Street = PackBundle({{"texts/Sign.txt", "Harbour"},
                                            {"Lamp.template", "<Template><Object name='Lamp'/></Template>"},
                                            {"Street.scene", "<Scene><Use template='Lamp'/></Scene>"}});
    TemporaryFolder Folder;
    HttpTestServer Server;
    std::optional<BundleRequest> Request;
};

TEST_F(BundleTest, DownloadsEachVersionOnceAndKeepsOnlyTheLast) {
    const BundleLocation first = Published(Street);
    EXPECT_FALSE(BundleCache::Contains(first.Address, first.VersionHash));
    EXPECT_EQ(Fetch(first), Outcome::Succeeded);
    // The cached copy has to outlive the restart: after the second fetch the server has still seen
    // a single request.
    Headless.Restart();
    EXPECT_EQ(Fetch(first), Outcome::Succeeded);
    EXPECT_EQ(Server.Requests().size(), 1u);

    const BundleLocation second = Published(PackBundle({{"Sign.txt", "Market"}}));
    EXPECT_EQ(Fetch(second), Outcome::Succeeded);
    EXPECT_EQ(Request->TakeBundle()->Load<TextAsset>("Sign")->Text, "Market");
    EXPECT_TRUE(BundleCache::Contains(second.Address, second.VersionHash));
    EXPECT_FALSE(BundleCache::Contains(first.Address, first.VersionHash));
}

TEST_F(BundleTest, ADamagedCachedCopyIsDownloadedAgain) {
    const BundleLocation location = Published(Street);
    // The rotten bytes lie under the right address and hash, so finding the file is not enough;
    // its contents must be checked before use.
    BundleCache::Store(location.Address, location.VersionHash, "rotten");

    EXPECT_EQ(Fetch(location), Outcome::Succeeded);
    EXPECT_EQ(Files::ReadText(BundleCache::FileOf(location.Address, location.VersionHash)), Street.Bytes);
}

TEST_F(BundleTest, AFailedRequestGivesNoBundleAndCachesNothing) {
    const auto [address, hash, crc, isLocal] = Published(Street);
    Server.Serve("/junk", {.Body = "no zip"});
    // In order: a wrong checksum, a missing page, a hash that would lead out of the cache folder,
    // a file path not marked as local, and a missing local file. The junk case passes no checksum,
    // so its transfer succeeds and it fails only when opened as a bundle, hence the other outcome.
    const std::pair<BundleLocation, Outcome> cases[] = {
        {{address, hash, crc + 1}, Outcome::TransferFailed},
        {{Server.Url("/missing"), hash, crc}, Outcome::TransferFailed},
        {{address, "../../escape", crc}, Outcome::TransferFailed},
        {{Shipped().Address, hash, crc}, Outcome::TransferFailed},
        {{Folder / "missing", hash, crc, true}, Outcome::TransferFailed},
        {{Server.Url("/junk"), hash}, Outcome::Unusable},
    };
    for (const auto& [location, expected] : cases) {
        EXPECT_EQ(Fetch(location), expected) << location.Address;
        EXPECT_FALSE(Request->TakeBundle());
    }
    EXPECT_TRUE(std::filesystem::is_empty(Folders::TemporaryCache()));
}

TEST_F(BundleTest, ReportsProgressAndCanBeAborted) {
    // The server sends 50 of 100 bytes and then stalls, which holds progress at exactly 0.5 until
    // the abort.
    Server.Serve("/slow", {.Body = std::string(100, 'x'), .StopAfter = 50, .Stall = true});
    Request.emplace(BundleLocation{Server.Url("/slow"), Street.VersionHash});
    ASSERT_TRUE(PumpUntil([&] { return Request->Progress() == 0.5f; }));

    Request->Abort();
    // The result is there right after Abort, without pumping another frame.
    EXPECT_EQ(Request->Result(), Outcome::TransferFailed);
}

TEST_F(BundleTest, ItsAssetsAndScenesCanBeLoadedUntilItIsUnloaded) {
    EXPECT_FALSE(Scenes::CanLoad("Street"));
    const Shared<AssetBundle> bundle = LoadShipped();

    EXPECT_EQ(Scenes::Load("Street")->Roots().size(), 1u);
    EXPECT_FALSE(bundle->Load<Template>("Sign"));
    // The text and the template count as assets; the scene does not.
    EXPECT_EQ(bundle->LoadAll().size(), 2u);
    EXPECT_EQ(bundle->LoadAll(typeid(TextAsset)), bundle->LoadWithSubAssets("Sign"));
    EXPECT_TRUE(bundle->LoadWithSubAssets("Sign", typeid(Template)).empty());

    // The order matters here: a load begun before Unload still delivers its asset, while one begun
    // afterwards ends with an error. Both finish in the next frame, not at the call.
    const Shared<BundleAssetLoad> pending = bundle->LoadAsync("Sign");
    bundle->Unload(false);
    EXPECT_FALSE(pending->IsDone());
    EXPECT_FALSE(Scenes::CanLoad("Street"));
    const Shared<BundleAssetLoad> tooLate = bundle->LoadAsync("Sign");
    Headless.RunFrame();

    EXPECT_TRUE(pending->IsDone() && tooLate->IsDone());
    EXPECT_EQ(pending->FirstAsset().Cast<TextAsset>()->Text, "Harbour");
    EXPECT_FALSE(tooLate->Error().empty());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(BundleTest, TemplatesOutliveTheBundleUnlessAllAssetsGoWithIt) {
    for (const bool unloadAllAssets : {true, false}) {
        const Shared<AssetBundle> bundle = LoadShipped();
        // The handle does not keep the template alive, so what it shows after the release depends
        // on the Unload argument alone. With false, the template survives even ReleaseUnused.
        const Handle<SceneObject> lamp = &bundle->Load<Template>("Lamp")->Root();
        bundle->Unload(unloadAllAssets);
        Resources::ReleaseUnused();
        Headless.RunFrame();
        EXPECT_EQ(static_cast<bool>(lamp), !unloadAllAssets);
    }
}

}  // namespace
}  // namespace Engine
