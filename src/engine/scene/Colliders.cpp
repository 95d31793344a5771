/*
 * Finds what a ray hits by testing each enabled collider of the current host in turn. Colliders
 * enter the host's list when enabled and leave it when disabled. Their shapes are worked out in
 * world space on each test, so a moved object needs no update here.
 */
#include "engine/scene/Colliders.h"

#include <algorithm>

#include "core/types/Describe.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

struct EnabledColliders : std::vector<Collider*> {};

float Largest(Vec3 vector) {
    return std::max({vector.x, vector.y, vector.z});
}

}  // namespace

DESCRIBE(Collider) {
    type.Base<Component>().FIELDS(Center);
}

void Collider::OnEnable() {
    PerHost<EnabledColliders>().push_back(this);
}

void Collider::OnDisable() {
    std::erase(PerHost<EnabledColliders>(), this);
}

DESCRIBE(SphereCollider) {
    type.Base<Collider>().FIELDS(Radius);
}

void SphereCollider::OnCreate() {
    // A radius that was set is kept, and so is its center. Fitting to a mesh replaces both.
    if (Radius != 0) return;
    const Bounded* mesh = Owner().FindComponent<Bounded>();
    Radius = mesh ? Largest(mesh->LocalBounds().Extents()) : 0.5f;
    if (mesh) Center = mesh->LocalBounds().Center();
}

std::optional<float> SphereCollider::Hit(const Ray& ray) const {
    // Under uneven scale it stays a sphere, sized by the largest axis: radius 0.5 at scale
    // (1,-3,2) becomes 1.5.
    return ray.HitSphere(Owner().TransformPoint(Center), Radius * Largest(glm::abs(Owner().WorldScale())));
}

DESCRIBE(CapsuleCollider) {
    type.Base<Collider>().FIELDS(Radius, Height);
}

std::optional<float> CapsuleCollider::Hit(const Ray& ray) const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    const float radius = Radius * std::max(scale.x, scale.z);
    const Vec3 center = Owner().TransformPoint(Center);
    // From the center to the middle of each round end. Height 2 and radius 0.5 give 0.5; a height
    // below the diameter gives 0, which leaves a sphere.
    const Vec3 reach = Owner().Up() * std::max(0.f, Height * scale.y / 2 - radius);
    return ray.HitCapsule(center - reach, center + reach, radius);
}

std::optional<RaycastHit> Raycast(const Ray& ray, LayerMask layers, float maxDistance) {
    // With a direction of length 1, distances are in world units and can be compared with
    // maxDistance.
    const Ray unit{ray.Origin, Normalized(ray.Direction)};
    std::optional<RaycastHit> nearest;
    for (Collider* collider : PerHost<EnabledColliders>()) {
        if (!layers.Contains(collider->Owner().Layer())) continue;
        const std::optional<float> distance = collider->Hit(unit);
        if (!distance || *distance > maxDistance) continue;
        // Each hit shortens the reach for the colliders after it, so the last one kept is the
        // nearest. At equal distance the later in the list wins.
        maxDistance = *distance;
        nearest = RaycastHit{Handle<Collider>(collider), unit.At(*distance), *distance};
    }
    return nearest;
}

}  // namespace Engine
