/*
 * Picks the starting location from the map tables, and lets one command replace the current
 * location and its occupants together.
 */
#include "model/world/LocationModel.h"

#include "core/types/Describe.h"
#include "model/content/MapTables.h"

namespace Velmora::Model {

DESCRIBE(LocationModel::PlayerInfo) {
    type.FIELDS(PlayerId, isNPC, Role, MissionRefId, NPCCharacterId, NPCCharacterLevel, NPCCharacterRarity,
                MissionStarted, PlayerName, PlayerLevel);
}

DESCRIBE(LocationModel) {
    type.Base<Model>().FIELDS(CurrentLocationId, Characters);
}

void LocationModel::Init(const ModelCommandContext& context) {
    // Both flags must be clear: a row that is open from the start but marked NotALocation is
    // passed over.
    const auto canStartAt = [](const auto& location) { return !location->LockedAtStart && !location->NotALocation; };
    CurrentLocationId = context.ContentManager.Table<MapLocationsList>().Get(canStartAt, "a location to start at")->Id;
}

DESCRIBE(SetLocationCommand) {
    type.Base<ModelCommand>().FIELDS(LocationId, LocationModel, Characters);
}

void SetLocationCommand::Execute(ModelCommandContext&) {
    LocationModel->Characters = Characters;
    LocationModel->CurrentLocationId = LocationId;
}

}  // namespace Velmora::Model
