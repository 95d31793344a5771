#pragma once

#include "core/Core.h"
#include "engine/scene/Instantiate.h"

namespace Velmora::Core {

/// A component that an `ObjectPool` hands out. It is in use for as long as its object is active.
class PooledBehaviour : public Engine::Component {
public:
    /// Hands it back.
    void Release() { Owner().SetActive(false); }
    bool IsInUse() const { return Owner().IsActiveSelf(); }
    virtual void OnCreateInstance() { Owner().SetActive(true); }
};

/// Copies of one template, made at the root of the active scene when none is free, and then used again and again.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(Handle<T> original = {}) : _template(std::move(original)) {}

    /// Those in use, and all that there are.
    int Count() const {
        return _pool.Where([](const Handle<T>& each) { return each && each->IsInUse(); }).Count();
    }
    int Capacity() const { return _pool.Count(); }

    Handle<T> CreateInstance() {
        Handle<T> instance = _pool.Find([](const Handle<T>& each) { return each && !each->IsInUse(); });
        if (!instance) instance = _pool.emplace_back(Engine::Instantiate(_template));
        instance->OnCreateInstance();
        return instance;
    }

    void Clear() {
        for (const Handle<T>& instance : std::exchange(_pool, {})) {
            if (instance) instance->Owner().Destroy();
        }
    }

private:
    Handle<T> _template;
    List<Handle<T>> _pool;
};

}  // namespace Velmora::Core
