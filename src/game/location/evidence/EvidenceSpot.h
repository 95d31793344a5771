#pragma once

#include "game/location/evidence/EvidenceItem.h"
#include "runtime/AssetHolder.h"

namespace Velmora {

/// A place where one pickup may lie.
class EvidenceSpot final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EvidenceSpot>& type);

    EvidenceSurface Spot = EvidenceSurface::Ground;
};

/// The templates of the pickups.
class EvidenceHolder final : public Kestrix::Sdk::Core::AssetHolder<EvidenceHolder> {
public:
    static void Describe(TypeBuilder<EvidenceHolder>& type);

    List<Handle<EvidenceItem>> Items;

    /// One that fits every surface of the spot; empty when none does.
    Handle<EvidenceItem> GetRandomItem(EvidenceSurface spot) const;
};

/// Lays the evidence of the player's location on random spots below `spots`, for as long as there are any that fit.
void SpawnEvidences(const Engine::SceneObject& spots, const Handle<Engine::SceneObject>& collectEffect);

}  // namespace Velmora
