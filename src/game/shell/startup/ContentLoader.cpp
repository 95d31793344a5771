/*
 * Requests content from the pipeline and turns its callbacks into routines that a caller can
 * await. The table groups share one method and one counter, so they must be loaded one after
 * another. Killswitches and the bundle manifest have their own waits, while the support table and
 * the shop config are requested without one.
 */
#include "game/shell/startup/ContentLoader.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "game/assets/AssetBundleContentHelper.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/utilities/Signal.h"
#include "model/content/SocialTables.h"
#include "model/content/TableGroups.h"
#include "model/shop/ShopConfig.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using Engine::Routine;
using Model::Killswitch::KillswitchConfig;

namespace {

constexpr const char* c_tableType = "BinaryKep";

}  // namespace

Routine ContentLoader::LoadKillswitches() {
    // Offline, the manager is still updated, with no config, and no request is made.
    if (Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode) {
        KillswitchManager::Instance()->UpdateKillswitches(nullptr);
        co_return;
    }
    const Signal loaded;
    _game.Pipeline->LoadContent<KillswitchConfig>(KillswitchConfig::Path(), true, [loaded](const auto& config) {
        // The update comes before the signal, so whoever awaits this routine finds the
        // killswitches in place.
        KillswitchManager::Instance()->UpdateKillswitches(config);
        loaded();
    });
    co_await loaded.Called();
}

Routine ContentLoader::LoadInitialKep() {
    return LoadTables(Model::InitialTables());
}

Routine ContentLoader::LoadKepForCreatePlayer() {
    if (_createPlayerKepLoaded) co_return;
    _game.UpdateLoadingStep("LoadKepForCreatePlayer");
    co_await LoadTables(Model::CreatePlayerTables());
    // Set only once the tables have arrived, so a load that was broken off does not count as done.
    _createPlayerKepLoaded = true;
}

Routine ContentLoader::LoadRemainingKep() {
    _game.UpdateLoadingStep("LoadRemainingKep");
    co_await LoadTables(Model::RemainingTables());
}

Routine ContentLoader::LoadTables(List<std::string> paths) {
    // The full count is set before the first request, so a callback that comes at once is counted
    // properly. Three tables go 3, 2, 1, 0, and an empty list ends without waiting. A second group
    // started meanwhile would overwrite the count.
    _kepSheetsToLoad = paths.Count();
    for (const std::string& path : paths) {
        _game.Pipeline->LoadContent(c_tableType, path, true, Bind(this, [this](const auto&) { --_kepSheetsToLoad; }));
    }
    co_await Engine::Until([this] { return _kepSheetsToLoad <= 0; });
}

Routine ContentLoader::LoadAssetBundleCollection() {
    // The outer optional tells whether an answer has come, and the manifest inside it whether
    // there was anything to load. Shared ownership keeps the place valid for the callback even if
    // the routine is gone by then.
    const auto manifest = std::make_shared<Optional<AssetBundleContentHelper::Manifest>>();
    AssetBundleContentHelper::LoadCollection(_game.Pipeline,
                                             [manifest](const auto& found) { manifest->emplace(found); });
    co_await Engine::Until([manifest] { return manifest->has_value(); });

    // An answer without a manifest ends the wait too, so it has to be told apart here before the
    // manager receives it.
    if (!**manifest) throw IOException("The asset bundle manifest is missing or damaged");
    Kestrix::Sdk::AssetBundleManager::AssetBundleManager::Instance()->LoadCollection(**manifest);
}

void ContentLoader::LoadSupportDeskKep() {
    using Table = Model::SupportDeskConfigList;
    // Stored on the game, where the support pages look up their rows.
    const auto onLoaded = [this](const Lumo::Sdk::Content& table) { _game.SupportDeskConfig = table.Cast<Table>(); };
    _game.Pipeline->LoadContent(c_tableType, Table::Path(), false, Bind(this, onLoaded));
}

void ContentLoader::LoadShopConfig() {
    // The callback is empty because nothing here uses the config itself.
    _game.Pipeline->LoadContent<Model::ShopConfigV2>(Model::ShopConfigV2::Path(), true, [](const auto&) {});
}

}  // namespace Velmora
