#pragma once

#include <limits>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {

/// A component that has a size, such as a mesh.
class Bounded {
public:
    virtual Bounds LocalBounds() const = 0;

protected:
    ~Bounded() = default;
};

/// A volume that rays can hit while it is enabled. It follows its object; nothing is simulated.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    Vec3 Center;

    /// The distance at which the ray enters.
    virtual std::optional<float> Hit(const Ray& ray) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    /// When it is left at 0, the sphere is fitted to the object's mesh on creation (0.5 without one).
    float Radius = 0;

    std::optional<float> Hit(const Ray& ray) const override;

protected:
    void OnCreate() override;
};

/// Upright along the object's y axis.
class CapsuleCollider : public Collider {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float Radius = 0.5f;
    /// From end to end.
    float Height = 1;

    std::optional<float> Hit(const Ray& ray) const override;
};

struct RaycastHit {
    Handle<Engine::Collider> Collider;
    Vec3 Point;
    float Distance = 0;
};

/// The nearest collider on those layers.
std::optional<RaycastHit> Raycast(const Ray& ray, LayerMask layers = LayerMask::All(),
                                  float maxDistance = std::numeric_limits<float>::infinity());

}  // namespace Engine
