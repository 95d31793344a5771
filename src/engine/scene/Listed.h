#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/PerHost.h"

namespace Engine {

/// A component whose enabled instances can be listed without walking the scenes. A subclass that overrides OnEnable or
/// OnDisable calls these.
template <class T>
class Listed : public Component {
public:
    /// In the order in which they were enabled.
    static const std::vector<T*>& AllEnabled() { return PerHost<std::vector<T*>>(); }

protected:
    void OnEnable() override { PerHost<std::vector<T*>>().push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(PerHost<std::vector<T*>>(), static_cast<T*>(this)); }
};

}  // namespace Engine
