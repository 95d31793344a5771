#pragma once

#include "core/logging/Log.h"
#include "engine/routines/Routine.h"
#include "game/location/street/CharacterNode.h"

namespace Velmora {

/// Decides who stands in a street's slots, and stores that for the next visit.
class StreetPopulation final : public Object {
public:
    using Slots = List<Handle<CharacterNode>>;

    StreetPopulation(Slots slots, int32_t maxPopulation, Handle<Engine::SceneObject> nameTemplate);

    const Slots& InSceneOrder() const { return _inSceneOrder; }
    /// A stored slot number is a position in this list, so a character may come back to another place.
    const Slots& InPresentOrder() const { return _slots; }
    void Shuffle();

    /// With the tutorial's givers while it has battles left, else with those of the last visit, else with new ones.
    /// The street's models must be loaded.
    Engine::Routine Populate();
    Engine::Routine FillWithPlaceholderCharacters();

    /// To everybody who stays in the street, the tutorial's giver aside.
    void Offer(const Shared<Model::SoloClueMission>& mission) const;
    /// The same, and to every empty slot, for whoever is placed there.
    void OfferInEverySlot(const Shared<Model::SoloClueMission>& mission) const;
    void StoreStateToModel() const;

private:
    using Record = Shared<Model::Discovery::PlayerDataInfoDiscovery>;
    using Profile = CharacterNode::PlayerInfoProfile;

    void FillLocationWithFTUEMissionGivers();
    Engine::Routine PrepareLocation();
    void FillSoloMissionGivers();
    Engine::Routine PrepareLocationCharacters();
    void RestoreLocationFromModel();
    void SendAway(CharacterNode& slot);
    void FillWithReplacement(CharacterNode& slot);
    void Fill(CharacterNode& slot, const Profile& profile, bool walkIn = false) const;
    List<std::string> TakenCharacterIds() const;

    Slots _inSceneOrder;
    Slots _slots;
    int32_t _maxPopulation;
    Handle<Engine::SceneObject> _nameTemplate;

    /// Other players found for a new street.
    List<Record> _players;
    ILog& _log = LogManager::GetLogger<StreetPopulation>();
};

}  // namespace Velmora
