/*
 * Chooses who stands in a street's slots, dresses the slots accordingly and records the result for
 * the next visit. Populate takes one of three routes: tutorial givers, the occupants stored in the
 * location model, or newcomers, with discovered players placed before invented characters. The
 * last two may wait for the player service, up to a limit, and then go on with what has arrived.
 * Stored occupants that no longer fit send the second route into the third. Slot numbers in the
 * model are positions in _slots, so that list must not be shuffled between placing characters and
 * storing them.
 */
#include "game/location/street/StreetPopulation.h"

#include "engine/platform/Analytics.h"
#include "engine/scene/Host.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "game/assets/CharacterHelpers.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/InventedCharacters.h"
#include "game/location/street/LocationController.h"
#include "game/shell/GameManager.h"
#include "game/shell/utilities/Signal.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Localization.h"
#include "model/VelmoraModel.h"
#include "model/content/Config.h"
#include "model/content/MapTables.h"
#include "model/content/TutorialTables.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueMissionSet.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/social/Discovery.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/world/LocationModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {
namespace {

using namespace Engine;
using Model::LocationModel;
using Role = LocationModel::LocationRole;

// Asked for before characters unknown to the content are filtered out, so fewer may remain.
// Players beyond _maxPopulation are not placed.
constexpr int32_t c_playersToDiscover = 10;
constexpr float c_farewellSeconds = 3;
constexpr const char* c_placeholderId = "0000";
/// In real time. The street is peopled without the answer after that, rather than stay behind the loading screen.
constexpr float c_longestWaitForTheService = 10;

LocationModel& Place() {
    return *Game().VelmoraModel->LocationModelDynamic.Ref();
}

/// Expired or not; empty when the location has none.
Shared<Model::SoloClueMissionSet> MissionSetHere() {
    return Game().VelmoraModel->SoloClueModelDynamic->MissionSets.Find(
        [](const auto& set) { return set->MapLocationId == Place().CurrentLocationId; });
}

Shared<Model::SoloClueMission> MissionHere() {
    const auto set = MissionSetHere();
    return set ? set->NextMission : nullptr;
}

bool IsOffline() {
    return Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode;
}

// The deadline is fixed when the wait is created and uses unscaled time, so a paused or slowed
// game still gets past it. An answer that comes later still runs its callback, but the routine has
// moved on by then.
Wait AnsweredOrGivenUp(const Signal& answered) {
    return Until([answered, givenUpAt = Time::UnscaledNow() + c_longestWaitForTheService] {
        return answered.WasCalled() || Time::UnscaledNow() >= givenUpAt;
    });
}

LocationModel::PlayerInfo OccupantOf(const CharacterNode& slot) {
    const auto& [isNPC, record] = slot.PlayerProfile;
    return {.PlayerId = isNPC ? Guid() : record->PlayerId,
            .isNPC = isNPC,
            .Role = slot.SoloClue() ? Role::SoloMission : Role::Undefined,
            .MissionRefId = slot.SoloClue() ? slot.SoloClue()->RefId : 0,
            .NPCCharacterId = record->LeaderCharacterId,
            .NPCCharacterLevel = record->LeaderCharacterLevel,
            .NPCCharacterRarity = record->LeaderCharacterRarity,
            .MissionStarted = slot.MissionStarted,
            .PlayerName = record->PlayerName,
            .PlayerLevel = record->PlayerLevel};
}

/// With the guild of the player's record, when one has been fetched, now or before.
CharacterNode::PlayerInfoProfile ProfileOf(const LocationModel::PlayerInfo& occupant) {
    const auto record = InventedCharacters::MakeRecord(occupant.PlayerName, occupant.NPCCharacterId,
                                                       occupant.NPCCharacterLevel, occupant.NPCCharacterRarity);
    record->PlayerId = occupant.PlayerId;
    // The stored occupant carries no guild, so it has to come from the controller's cache. Without
    // a cached record the guild stays as MakeRecord left it.
    if (const auto known = Game().PlayerInfoController->CachedInfo(occupant.PlayerId)) record->GuildId = known->GuildId;
    return {occupant.isNPC, record};
}

}  // namespace

// The first list is copied before the argument is moved into _slots, and the limit is taken from
// _slots because the argument is spent by then. A limit of 5 with 3 slots becomes 3, which keeps
// the filling loops within the list.
StreetPopulation::StreetPopulation(Slots slots, int32_t maxPopulation, Handle<SceneObject> nameTemplate)
    : _inSceneOrder(slots),
      _slots(std::move(slots)),
      _maxPopulation(std::min(maxPopulation, _slots.Count())),
      _nameTemplate(std::move(nameTemplate)) {}

// Swaps a random slot from the unsettled front part into its last place, then shortens that part
// by one. With 4 slots, position 3 is settled first, then 2, then 1. _inSceneOrder is left alone,
// because tutorial battles refer to it.
void StreetPopulation::Shuffle() {
    for (int count = _slots.Count(); count > 1; --count) std::swap(_slots[Random::Range(0, count)], _slots[count - 1]);
}

Routine StreetPopulation::Populate() {
    const FTUEManager& tutorial = *FTUEManager::Instance();
    if (tutorial.ShouldPlayFTUE() && tutorial.HasRemainingFTUEBattles()) {
        FillLocationWithFTUEMissionGivers();
    } else if (!Place().Characters.empty()) {
        // Must finish before the restore, which reads the guilds from the cache that this fills.
        co_await PrepareLocationCharacters();
        RestoreLocationFromModel();
    } else {
        if (!IsOffline()) co_await PrepareLocation();
        FillSoloMissionGivers();
    }
}

void StreetPopulation::Fill(CharacterNode& slot, const Profile& profile, bool walkIn) const {
    slot.FillWithCharacter(profile.PlayerDiscovery->LeaderCharacterId, _nameTemplate, profile, walkIn, 0, true);
}

// Shuffling first varies which slots are used when there are more than _maxPopulation. Waiting for
// the end of the frame after each character spreads the work of creating them. Nothing is stored.
Routine StreetPopulation::FillWithPlaceholderCharacters() {
    Shuffle();
    for (int i = 0; i < _maxPopulation; ++i) {
        const Profile profile{true, InventedCharacters::MakeRecord("ABC", c_placeholderId, 0, 0)};
        _slots[i]->FillWithCharacter(c_placeholderId, _nameTemplate, profile, false, 0, false);
        co_await EndOfFrame();
    }
}

void StreetPopulation::FillLocationWithFTUEMissionGivers() {
    const auto model = Game().VelmoraModel->FTUEBattlesModelDynamic.Ref();
    if (model->FTUEBattles().empty()) {
        throw Exception("FTUEBattle misconfiguration! Make sure the KEP is filled out, and rows are being exported.");
    }
    const auto battles = model->GetRemainingFTUEBattles();
    const int count = std::min(Model::GetConfig(Game().Content()).MaxFTUEMissionsInLocation, battles.Count());
    for (int i = 0; i < count; ++i) {
        const Model::FTUEBattles& battle = *battles[i];
        // Rows that share an Id are waves of one battle, and the first of them places the giver.
        // For Ids 7, 7, 9 the searches give 0, 0, 2: row 1 is skipped because 0 < 1, while rows 0
        // and 2 each place a character.
        const bool isLaterWave = battles.FindIndex([&](const auto& row) { return row->Id == battle.Id; }) < i;
        if (isLaterWave) continue;

        // The tables come from the service, and a slot that the street lacks would stop it before it is shown.
        if (!_inSceneOrder.HasIndex(battle.nodeLocation)) {
            _log.Error("Tutorial battle {0} stands in slot {1}, which this street has not", battle.Id,
                       battle.nodeLocation);
            continue;
        }
        const auto name = Texts().GetCharacterName(CharacterHelpers::GetCharacterVisualId(battle.MissionGiverID));
        // The battle names a slot by its place in the scene, so the shuffled list would put the
        // giver somewhere else.
        CharacterNode& slot = *_inSceneOrder[battle.nodeLocation];
        Fill(slot, {true, InventedCharacters::MakeRecord(name, battle.MissionGiverID, 1, 1)});
        slot.SetAsFTUEMissionGiver(model, i);
    }
}

Routine StreetPopulation::PrepareLocation() {
    _log.Warn("Preparing online location");
    const Signal answered;
    const auto onFound = Bind(this, [this, answered, askedAt = Time::Now()](const List<Record>& found) {
        _log.Warn("Got discovery results");
        Analytics::CustomEvent("Location_Discovery", {{"Duration", double(Time::Now() - askedAt)}});
        _players =
            found.Where([](const Record& p) { return CharacterHelpers::IsCharacterInKEP(p->LeaderCharacterId); });
        for (const Record& p : _players) {
            _log.Debug("Player: {0} ({1}) on location {2} [{3}] Leader = {4} Entered = {5}", p->PlayerName,
                       p->PlayerLevel, p->LastLocationId, p->PlayerId, p->LeaderCharacterId, p->LastLocationEnterTime);
        }
        // Comes after _players is set, since the waiting routine takes the signal to mean that the
        // list can be used.
        answered();
    });
    Game().PlayerInfoController->GetPlayersForLocation(Place().CurrentLocationId, c_playersToDiscover, onFound);
    co_await AnsweredOrGivenUp(answered);
}

void StreetPopulation::FillSoloMissionGivers() {
    const auto location = Game().Content().Table<Model::MapLocationsList>().Get(Place().CurrentLocationId);
    // Players take the first slots and invented characters the rest: with room for 5 and 2 players
    // found, slots 0 and 1 get players and 2 to 4 are drawn. Offline, or when the service gave no
    // answer in time, _players is empty and they are all drawn. Without a mission set nobody is
    // placed.
    for (int i = 0; i < _maxPopulation && MissionSetHere(); ++i) {
        const bool isNPC = i >= _players.Count();
        // Taken ids are gathered again for each draw, so that characters placed earlier in this
        // loop count as well.
        const Record giver =
            isNPC ? InventedCharacters::DrawGiver(InventedCharacters::Candidates(TakenCharacterIds()), *location)
                  : _players[i];
        if (!giver) break;
        Fill(*_slots[i], {isNPC, giver});
        _slots[i]->SetAsSoloClueGiver(MissionHere());
    }
    // Also reached when the candidates run out early, so a partly filled street is stored as it
    // stands.
    StoreStateToModel();
}

Routine StreetPopulation::PrepareLocationCharacters() {
    // Invented characters are stored with an empty player id, so there is no record to ask for.
    const auto others = Place().Characters.Values().Where([](const auto& occupant) { return !occupant.isNPC; });
    const Signal answered;
    // The records go to the controller's cache.
    const auto onFetched = Bind(this, [answered](const List<Record>&) { answered(); });
    Game().PlayerInfoController->GetPlayerInfos(others.Select(&LocationModel::PlayerInfo::PlayerId), onFetched);
    co_await AnsweredOrGivenUp(answered);
    Host::GiveBackFreeMemory();
}

void StreetPopulation::RestoreLocationFromModel() {
    // Loops over a copy, because filling or replacing characters from here sets the model's
    // occupants anew.
    for (const auto& [number, occupant] : LocationModel::Occupants(Place().Characters)) {
        const bool stillFits = _slots.HasIndex(number) && CharacterHelpers::IsCharacterInKEP(occupant.NPCCharacterId);
        // One misfit, through a missing slot or a character gone from the content, gives up the
        // whole restore. With 5 slots and occupants at 0, 1 and 6, the first two are placed, then
        // 6 fails and filling starts again from slot 0.
        if (!stillFits) return FillSoloMissionGivers();

        CharacterNode& slot = *_slots[number];
        Fill(slot, ProfileOf(occupant));
        if (occupant.Role != Role::SoloMission) continue;
        if (occupant.MissionStarted) {
            // The character is placed first even though it is leaving, so that the player sees it
            // walk off.
            SendAway(slot);
        } else if (const auto mission = MissionHere()) {
            slot.SetAsSoloClueGiver(mission);
        }
    }
}

/// The street holds one replacement at a time, for the last sent away, and the first to have gone makes room for it.
void StreetPopulation::SendAway(CharacterNode& slot) {
    // From here on the slot counts as empty: its character may be drawn again, and storing leaves
    // it out.
    slot.Occupied = false;
    slot.WalkOut(c_farewellSeconds);
    // If slots 1 and 4 are both sent away, the action for 4 replaces the one for 1. The first
    // walk-out to end then fills slot 4, and slot 1 stays empty. The action runs later, so it
    // checks that its slot still exists.
    LocationController::Instance()->OnCharacterWalkOutCompletedCallback(Bind(this, [this, slot = Handle(&slot)] {
        if (slot) FillWithReplacement(*slot);
    }));
}

void StreetPopulation::FillWithReplacement(CharacterNode& slot) {
    // Returning here or below stores nothing. Unless something else stores the street, the
    // departed character remains in the model with its mission started, and the next restore sends
    // it away again.
    if (!MissionHere()) return;
    const Record giver = InventedCharacters::DrawReplacement(InventedCharacters::Candidates(TakenCharacterIds()));
    if (!giver) return;
    Fill(slot, {true, giver}, true);
    slot.SetAsSoloClueGiver(MissionHere());
    StoreStateToModel();
}

List<std::string> StreetPopulation::TakenCharacterIds() const {
    return _slots.Where([](const auto& slot) { return slot->Occupied; }).Select([](const auto& slot) {
        return slot->CharacterId();
    });
}

void StreetPopulation::Offer(const Shared<Model::SoloClueMission>& mission) const {
    for (const auto& slot : _slots) {
        if (slot->Occupied && !slot->FTUEMission()) slot->SetAsSoloClueGiver(mission);
    }
}

void StreetPopulation::OfferInEverySlot(const Shared<Model::SoloClueMission>& mission) const {
    for (const auto& slot : _slots) {
        if (!slot->FTUEMission()) slot->SetAsSoloClueGiver(mission);
    }
}

// Empty slots leave gaps in the numbering: with slots 0 and 2 occupied the keys are 0 and 2, not 0
// and 1, so a restore finds the same positions. The role is read from the slot's clue at this
// moment, so a later Offer shows up in the model after the next store.
void StreetPopulation::StoreStateToModel() const {
    LocationModel::Occupants occupants;
    for (int number = 0; number < _slots.Count(); ++number) {
        if (_slots[number]->Occupied) occupants.Add(number, OccupantOf(*_slots[number]));
    }
    Game().Execute<Model::SetLocationCommand>(Game().VelmoraModel->LocationModelDynamic, Place().CurrentLocationId,
                                              std::move(occupants));
}

}  // namespace Velmora
