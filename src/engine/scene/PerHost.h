#pragma once

#include <utility>

namespace Engine {

namespace Detail {
void AtHostEnd(void (*release)());
}

/// The one T of this run of the engine: made on first use, destroyed when the Host ends (after every scene object,
/// youngest first). Whatever would otherwise be a static variable lives here, so that each test starts clean.
/// Main thread only.
template <class T>
T& PerHost() {
    static T* instance = nullptr;
    if (!instance) [[unlikely]] {
        instance = new T();
        Detail::AtHostEnd([] { delete std::exchange(instance, nullptr); });
    }
    return *instance;
}

}  // namespace Engine
