#pragma once

#include "core/Core.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scenes.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Sdk::Core {

/// Base of a component of which there is exactly one; T is the deriving class.
template <class T>
class SingletonBehaviour : public Engine::Component {
public:
    static void Describe(TypeBuilder<SingletonBehaviour>& type) { type.template Base<Engine::Component>(); }

    /// The registered instance, else the first active one in the loaded scenes, else a new one that survives scene
    /// changes. Empty for good once the registered instance has been destroyed, so that nothing makes a manager during
    /// teardown.
    static Handle<T> Instance() {
        Registration& registration = Engine::PerHost<Registration>();
        if (!registration.Exists() && !Engine::Host::IsEnding()) {
            const Handle<T> found = Engine::Scenes::FindComponent<T>();
            registration.Component = found ? found : Create();
        }
        return registration.Component;
    }

    /// The registered instance only; none is looked for or made.
    static Handle<T> Existing() { return Engine::PerHost<Registration>().Component; }

protected:
    /// Destroys the object of the instance that it replaces, and keeps the new one across scene changes.
    static void SetInstance(T* instance) {
        Registration& registration = Engine::PerHost<Registration>();
        if (registration.Component && registration.Component != instance) registration.Component->Owner().Destroy();
        if (!registration.IsShutDown()) registration.Component = instance;
        instance->Owner().KeepAcrossScenes();
    }

private:
    /// A handle remembers its object after the object's end, so no subclass has to report its destruction.
    struct Registration {
        Handle<T> Component;

        bool Exists() const { return Component.Identity() != nullptr; }
        bool IsShutDown() const { return Exists() && !Component; }
    };

    static Handle<T> Create() {
        const auto object = Engine::SceneObject::Create(ShortTypeName(typeid(T)) + " (singleton)");
        object->KeepAcrossScenes();
        return object->template AddComponent<T>();
    }
};

}  // namespace Kestrix::Sdk::Core
