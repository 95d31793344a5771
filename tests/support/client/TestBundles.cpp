/*
 * Bundles are packed in memory, listed in `Manifest` and put on the loopback server, so that tests
 * exercise real downloads. Publish fills the manifest, the server and `Packed` from one packing,
 * which keeps checksum, size and bytes in agreement. RequestsFor then counts what reached the
 * server, and Await drives engine and network together until a result shows.
 */
#include "support/client/TestBundles.h"

#include <thread>

#include "core/io/Files.h"
#include "engine/assets/bundles/BundleWriter.h"
#include "engine/platform/Folders.h"

namespace Testing {

using namespace Kestrix::Sdk::AssetBundleManager;
using namespace std::chrono_literals;

void LoadShippedBundles() {
    const std::string manifest = Files::ReadText(Engine::Folders::ReadOnlyData() / "AssetBundles/Manifest.json");
    AssetBundleManager::Instance()->LoadCollection(AssetBundleCollection::Parse(manifest));
}

AssetBundleDescription& ServedBundlesTest::Publish(const std::string& name,
                                                   const std::map<std::string, std::string>& files,
                                                   const std::string& variant) {
    const Engine::PackedBundle packed = Engine::PackBundle(files);
    // The manifest holds the description by shared pointer, so the returned reference stays good
    // when later calls grow the list.
    Description& bundle = *Manifest->Descriptions.emplace_back(New<Description>());
    bundle.Name = name;
    bundle.Variant = variant;
    bundle.BundleCrc = packed.Crc;
    bundle.VersionHash = packed.VersionHash;
    bundle.Size = std::ssize(packed.Bytes);
    // Name and variant are set by now, as the full name is made of them; it is address, served
    // target and key in `Packed` alike.
    bundle.Url = Server.Url("/" + bundle.FullName());
    for (const auto& [path, bytes] : files) bundle.AssetNames.Add(Path(path).stem());
    Server.Serve("/" + bundle.FullName(), HttpReply{.Body = packed.Bytes});
    Packed[bundle.FullName()] = packed.Bytes;
    return bundle;
}

int ServedBundlesTest::RequestsFor(const std::string& target) const {
    return static_cast<int>(std::ranges::count(Server.Requests(), target, &RequestHead::Target));
}

// The deadline is in real time because the network is, while each round moves the engine's clock
// by 1/30 s. At nearly 1,000 rounds a second, up to some 33 s of engine time pass in one real
// second, so timeouts on the engine's clock run out early.
bool ServedBundlesTest::Await(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
        Headless.RunFrame();
    }
    return true;
}

}  // namespace Testing
