#pragma once

#include "core/Core.h"
#include "engine/assets/Resources.h"
#include "engine/scene/PerHost.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Sdk::Core {

/// Base of a data asset of which one is in use at a time: the one loaded last. T is the deriving class.
template <class T>
class AssetHolder : public Engine::DataAsset {
public:
    static void Describe(TypeBuilder<AssetHolder>& type) { type.template Base<Engine::DataAsset>(); }

    /// When none has been loaded yet, loads the resource that is named like the class. Empty while there is no such
    /// resource; one of another class is an error.
    static Shared<T> Instance() {
        if (!Registered()) Registered() = Find();
        return Registered();
    }

    /// An override must call this one.
    void OnLoaded() override { Registered() = Share(static_cast<T*>(this)); }

private:
    struct Registration {
        Shared<T> Asset;
    };

    static Shared<T>& Registered() { return Engine::PerHost<Registration>().Asset; }

    static Shared<T> Find() {
        if (const auto loaded = Engine::Resources::Loaded<T>(); !loaded.empty()) return loaded.front();
        return Engine::Resources::Load<Engine::DataAsset>(ShortTypeName(typeid(T))).template Cast<T>();
    }
};

}  // namespace Kestrix::Sdk::Core
