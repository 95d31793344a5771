/*
 * Places pickups for the evidence at the player's current location. Spots that no template fits
 * are dropped first; then each matching piece of evidence uses up one random spot, where a random
 * fitting template is created and tied to that evidence. Evidence beyond the number of spots is
 * not shown.
 */
#include "game/location/evidence/EvidenceSpot.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "game/location/RandomPick.h"
#include "game/shell/GameManager.h"
#include "model/VelmoraModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(EvidenceSpot) {
    type.Base<Component>().FIELDS(Spot);
}

DESCRIBE(EvidenceHolder) {
    type.Base<AssetHolder>().FIELDS(Items);
}

Handle<EvidenceItem> EvidenceHolder::GetRandomItem(EvidenceSurface spot) const {
    // An item must cover all the flags of the spot: a spot of Ground and Table, 5, takes an item
    // with 5 or 7, but not one with 1.
    const auto fitting = Items.Where([&](const auto& item) { return item->Fits(spot); });
    return fitting.empty() ? nullptr : PickAny(fitting);
}

void SpawnEvidences(const SceneObject& spots, const Handle<SceneObject>& collectEffect) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const EvidenceHolder& pickups = *EvidenceHolder::Instance();
    // This draw only tests whether something fits. It ensures that the second draw, at spawning,
    // never comes back empty.
    auto free = spots.GetComponentsInChildren<EvidenceSpot>().Where(
        [&](const auto& spot) { return bool(pickups.GetRandomItem(spot->Spot)); });

    for (const auto& evidence : root.EvidenceModelDynamic->Evidences) {
        if (free.empty() || evidence->MapLocationId != root.LocationModelDynamic->CurrentLocationId) continue;
        const auto spot = PickAny(free);
        free.Remove(spot);
        SceneObject& place = spot->Owner();
        const auto pickup = Instantiate(pickups.GetRandomItem(spot->Spot), place.Position(), place.Rotation(), &place);
        pickup->Initialize(evidence, collectEffect);
    }
}

}  // namespace Velmora
