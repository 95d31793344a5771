#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

/// Where the player is and who stands there, so that the street looks the same on the next visit.
class LocationModel : public Model, public IAnalyzable {
public:
    enum class LocationRole : int32_t { Undefined = -1, SoloMission = 1, FTUEMission = 2 };

    /// The occupant of one of the street's slots: another player, or the giver of a mission.
    struct PlayerInfo {
        Guid PlayerId;
        bool isNPC = false;  // NOLINT(readability-identifier-naming): a stored name
        LocationRole Role{};
        int64_t MissionRefId = 0;
        OptionalText NPCCharacterId;
        int32_t NPCCharacterLevel = 0;
        int32_t NPCCharacterRarity = 0;
        bool MissionStarted = false;
        OptionalText PlayerName;
        int32_t PlayerLevel = 0;

        static void Describe(TypeBuilder<PlayerInfo>& type);
    };
    /// By slot, from 0.
    using Occupants = OrderedMap<int32_t, PlayerInfo>;

    OptionalText CurrentLocationId;
    Occupants Characters;

    /// Starts at the first real location that is open from the beginning.
    void Init(const ModelCommandContext& context);

    Shared<IEmitsRecords> GetAnalyticsView() override;
    static void Describe(TypeBuilder<LocationModel>& type);
};
ENUM_NAMES(LocationModel::LocationRole, Undefined, SoloMission, FTUEMission);

/// Moves the player, and replaces the street's occupants.
class SetLocationCommand : public ModelCommand {
public:
    OptionalText LocationId;
    ModelRef<class LocationModel> LocationModel;
    LocationModel::Occupants Characters;

    SetLocationCommand() = default;
    SetLocationCommand(ModelRef<class LocationModel> location, std::string locationId,
                       LocationModel::Occupants characters = {})
        : LocationId(std::move(locationId)), LocationModel(location), Characters(std::move(characters)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<SetLocationCommand>& type);
};

}  // namespace Velmora::Model
