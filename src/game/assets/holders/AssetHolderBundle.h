#pragma once

#include "engine/assets/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/scene/PerHost.h"

namespace Velmora {

/// The one table of a holder class, and its loading: what `AssetHolderBundle` does, whatever the class.
class HolderSlot {
public:
    explicit HolderSlot(const std::type_info& holder);

    const std::string AssetName;

    /// Throws while there is none.
    const Shared<Engine::Asset>& Table() const;
    Engine::Routine Load();
    void Preload();
    void WhenLoaded(Action<> callback);
    void Reset();

private:
    enum class InstanceState { NotLoaded, Loading, Loaded };

    void Start(Engine::Routine routine);
    Engine::Routine CoWait(Action<> callback);

    const std::type_info& _holder;
    InstanceState _state = InstanceState::NotLoaded;
    Shared<Engine::Asset> _table;
    List<Engine::RoutineHandle> _routines;
};

/// Base of an authored table that comes in a bundle, under the name of its class T, and is loaded on demand.
template <class T>
class AssetHolderBundle : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<AssetHolderBundle>& type) { type.template Base<Engine::DataAsset>(); }

    /// Throws until the table is there.
    static Shared<T> Instance() { return Slot().Table().template Cast<T>(); }
    static const std::string& GetAssetName() { return Slot().AssetName; }

    static void PreloadInstance() { Slot().Preload(); }
    static Engine::Routine LoadInstance() { return Slot().Load(); }
    /// Calls back at once when the table is there, else when it arrives; never when it cannot be loaded.
    static void Async(Action<Shared<T>> callback) {
        Slot().WhenLoaded([callback = std::move(callback)] { callback(Instance()); });
    }
    /// Forgets the table, and whoever waits for it.
    static void ResetInstance() { Slot().Reset(); }

private:
    struct OwnSlot : HolderSlot {
        OwnSlot() : HolderSlot(typeid(T)) {}
    };

    static HolderSlot& Slot() { return Engine::PerHost<OwnSlot>(); }
};

}  // namespace Velmora
