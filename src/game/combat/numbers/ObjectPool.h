#pragma once

#include "core/Core.h"
#include "engine/scene/Instantiate.h"

namespace Velmora::Core {

class PooledBehaviour;

/// What a pooled instance knows of the pool that made it.
class IObjectPool {
public:
    virtual void ReleaseInstance(PooledBehaviour& instance) = 0;

protected:
    ~IObjectPool() = default;
};

/// A component that an `ObjectPool` hands out, and that hands itself back.
class PooledBehaviour : public Engine::Component {
public:
    /// Back to the pool that made it; without one, as when the pool has gone, it is only switched off.
    void Release() {
        if (_pool) return _pool->ReleaseInstance(*this);
        OnReleaseInstance();
    }
    /// Its place in its pool's list, which changes as others are handed back.
    int32_t PoolIndex() const { return _poolIndex; }

    virtual void OnCreateInstance() { Owner().SetActive(true); }
    virtual void OnReleaseInstance() { Owner().SetActive(false); }

private:
    template <class T>
    friend class ObjectPool;

    IObjectPool* _pool = nullptr;
    int32_t _poolIndex = 0;
};

/// Copies of one template, made at the root of the active scene when none is free, and then used again and again. Those
/// in use come first in its list; a release swaps the one released with the last in use, so both handing out and
/// handing back take the same short time, and the list never shrinks.
template <class T>
class ObjectPool final : public IObjectPool {
public:
    explicit ObjectPool(Handle<T> original = {}) : _template(std::move(original)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    /// The instances outlive it in their scene, and no longer come back.
    ~ObjectPool() {
        for (const Handle<T>& instance : _pool) {
            if (instance) instance->_pool = nullptr;
        }
    }

    /// Those in use.
    int32_t Count() const { return _poolCount; }
    /// All that there are.
    int32_t Capacity() const { return _pool.Count(); }
    /// In use or not.
    const Handle<T>& operator[](int32_t index) const { return _pool[index]; }

    Handle<T> CreateInstance() {
        if (_poolCount == _pool.Count()) _pool.emplace_back();
        Handle<T>& instance = _pool[_poolCount];
        // One that its scene has taken with it is made anew in its place.
        if (!instance) {
            instance = Engine::Instantiate(_template);
            instance->_pool = this;
            instance->_poolIndex = _poolCount;
        }
        ++_poolCount;
        instance->OnCreateInstance();
        return instance;
    }

    /// Only while it is in use, and once.
    void ReleaseInstance(PooledBehaviour& released) override {
        released.OnReleaseInstance();
        const int32_t index = released._poolIndex;
        --_poolCount;
        std::swap(_pool[index], _pool[_poolCount]);
        if (_pool[index]) _pool[index]->_poolIndex = index;
        released._poolIndex = _poolCount;
    }

    void Clear() {
        for (const Handle<T>& instance : std::exchange(_pool, {})) {
            if (!instance) continue;
            instance->_pool = nullptr;
            instance->OnReleaseInstance();
            instance->Owner().Destroy();
        }
        _poolCount = 0;
    }

private:
    Handle<T> _template;
    List<Handle<T>> _pool;
    int32_t _poolCount = 0;
};

}  // namespace Velmora::Core
