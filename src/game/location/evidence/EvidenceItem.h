#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class SphereCollider;
}

namespace Velmora {

namespace Model {
class EvidenceItemModel;
class RewardEntry;
}  // namespace Model

/// The kinds of surface that a spot offers and that a pickup fits, as flags.
enum class EvidenceSurface : int32_t { Ground = 1, Floor = 2, Table = 4 };
ENUM_NAMES(EvidenceSurface, Ground, Floor, Table);

/// A prop in the street that stands for one of the player's pieces of evidence, and is collected by a tap.
class EvidenceItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EvidenceItem>& type);

    /// A line for each of the entry's items.
    static std::string DescribeReward(const Model::RewardEntry& entry);

    bool Fits(EvidenceSurface spot) const { return (int32_t(_availableSpots) & int32_t(spot)) == int32_t(spot); }
    /// Without this it can be pressed but not collected.
    void Initialize(Shared<Model::EvidenceItemModel> evidence, Handle<Engine::SceneObject> collectEffect);

    void OnPointerDown() { SetPressed(true); }
    void OnPointerUp();

private:
    void OnStart() override;
    void SetPressed(bool pressed);
    void Collect();

    EvidenceSurface _availableSpots = EvidenceSurface::Ground;
    /// Catches the eye until it has been collected.
    Handle<Engine::SceneObject> _glint;

    Shared<Model::EvidenceItemModel> _evidenceItemModel;
    Handle<Engine::SceneObject> _collectEffect;
    Handle<Engine::SphereCollider> _collider;
    bool _pressed = false;
};

}  // namespace Velmora
