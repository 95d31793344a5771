#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

/// Owns a list of root objects. Nothing in it is active until it is live.
class Scene final : public Object {
public:
    /// The scene that holds stored templates has no name, and never goes live.
    explicit Scene(std::string name);
    ~Scene() override;

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    SceneObject& CreateRoot(std::string name);

    bool IsLive() const { return _live; }
    /// Activates the roots in order.
    void GoLive();
    /// Destroys every object at once. A live scene must end this way.
    void Unload();

private:
    friend class SceneObject;

    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    bool _live = false;
};

}  // namespace Engine
