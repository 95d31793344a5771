/*
 * Loads the one table of a holder class from its bundle, keeps it, and calls back those who wait
 * for it. The state goes from NotLoaded through Loading to Loaded, or back to NotLoaded on
 * failure; the table itself is set two frames before the state says Loaded. Preload and WhenLoaded
 * keep the handles of the routines they start, so that Reset can stop them.
 */
#include "game/assets/holders/AssetHolderBundle.h"

#include "client/media/bundles/AssetBundleManager.h"
#include "client/media/bundles/TakeAsset.h"
#include "core/logging/Console.h"
#include "runtime/ShortTypeName.h"

namespace Velmora {

using namespace Engine;
using Kestrix::Sdk::AssetBundleManager::AssetBundleManager;
using Kestrix::Sdk::AssetBundleManager::TakeAsset;

HolderSlot::HolderSlot(const std::type_info& holder)
    : AssetName(Kestrix::Sdk::ShortTypeName(holder)), _holder(holder) {}

const Shared<Asset>& HolderSlot::Table() const {
    if (!_table) throw Exception("LoadInstance first");
    return _table;
}

Routine HolderSlot::Load() {
    _state = InstanceState::Loading;
    Shared<Asset> table;
    if (AssetBundleManager::Instance()->HasAsset(AssetName)) {
        co_await TakeAsset(AssetName, _holder, table);
    } else {
        Console::LogError(Format(
            "{0} is missing from the AssetBundleCollection! Make sure the holder is included in the asset bundles!",
            AssetName));
    }
    if (!table) {
        _state = InstanceState::NotLoaded;
        co_return;
    }

    _table = table;
    Console::LogWarning(Format("Loaded instance of '{0}'", AssetName));
    co_await NextFrame();
    co_await NextFrame();
    _state = InstanceState::Loaded;
}

void HolderSlot::Preload() {
    if (!_table) Start(Load());
}

void HolderSlot::WhenLoaded(Action<> callback) {
    _table ? callback() : Start(CoWait(std::move(callback)));
}

Routine HolderSlot::CoWait(Action<> callback) {
    // The first to wait runs the load itself; later ones find Loading and only wait. After a
    // failure the state is NotLoaded again, so the wait ends and the callback is dropped.
    if (_state == InstanceState::NotLoaded) co_await Load();
    co_await While([this] { return _state == InstanceState::Loading; });
    if (_table) callback();
}

/// On the bundle manager, so that a load outlives the screen that asked for it.
void HolderSlot::Start(Routine routine) {
    const Handle<AssetBundleManager> host = AssetBundleManager::Instance();
    if (!host) return;
    // Finished routines are dropped at each start, or the list would grow with every request.
    _routines.RemoveAll([](const RoutineHandle& started) { return !started.IsRunning(); });
    _routines.Add(host->StartRoutine(std::move(routine)));
}

void HolderSlot::Reset() {
    for (const RoutineHandle& routine : std::exchange(_routines, {})) routine.Stop();
    _table = nullptr;
    // A stopped load cannot set this itself; left at Loading, later callers would wait forever.
    _state = InstanceState::NotLoaded;
}

}  // namespace Velmora
