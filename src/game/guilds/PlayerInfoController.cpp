/*
 * Holds a cache of players' public records and keeps the player's own entry in step with the
 * service or, offline, with the device. The own record enters through `CacheOwnInfo`; from then on
 * `UpdatePlayerInfo` edits it in place and saves it, while edits that came too early wait in a
 * queue that the caching replays. The roster is compared with what this run has published, and its
 * changes go through the same update. Lookups of players answer from the cache and merge what they
 * fetch through `CacheFetched`, which keeps the service's copy from replacing the own record.
 */
#include "game/guilds/PlayerInfoController.h"

#include "core/text/UtcText.h"
#include "engine/scene/Random.h"
#include "game/guilds/DiscoveryAnswer.h"
#include "model/VelmoraModel.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/content/Config.h"
#include "model/player/PlayerModel.h"
#include "model/social/DiscoveryCommands.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora {
namespace {

using Guilds::RequestTimer;
using PlayerList = List<Shared<PlayerDataInfoDiscovery>>;
using CharacterList = List<Shared<PlayerCharacterDiscovery>>;

constexpr const char* c_playerQuery = "GetByPlayerId";

// The model is dereferenced unchecked, so the pipeline must already hold a `VelmoraModel` with its
// `Player`.
const Model::PlayerModel& PlayerOf(const Lumo::Sdk::CommandPipeline& pipeline) {
    return *pipeline.Primary().Cast<Model::VelmoraModel>()->Player;
}

List<int64_t> RefIdsOf(const CharacterList& characters) {
    return characters.Select([](const auto& character) { return character->RefId; });
}

// Makes an empty id count as found in `GetPlayerInfos`, so that it is not requested. The record is
// built anew at each lookup and does not enter the cache.
Shared<PlayerDataInfoDiscovery> RecordOfNobody() {
    const auto record = New<PlayerDataInfoDiscovery>();
    record->PlayerName = "Empty GUID";
    return record;
}

}  // namespace

PlayerInfoController::PlayerInfoController(Shared<Lumo::Sdk::CommandPipeline> pipeline, Shared<Guilds::IShell> shell)
    : _pipeline(std::move(pipeline)), _shell(std::move(shell)) {
    const auto& config = Model::GetConfig(_pipeline->ContentManager());
    MaxGuildMatesPerLocation = config.MaxGuildMatesPerLocation;
    MinLastOnlineDelta = std::chrono::seconds(config.PlayerInfoDiscoveryMinLastOnlineDeltaSecs);
}

// Leaves `PlayerId` unset: `CacheOwnInfo` stamps it.
Shared<PlayerDataInfoDiscovery> PlayerInfoController::CreateDefaultPlayerInfoDiscovery() const {
    // The pipeline's time is taken as milliseconds since the clock's epoch.
    const std::chrono::system_clock::time_point now{std::chrono::milliseconds(_pipeline->Time())};
    const auto record = New<PlayerDataInfoDiscovery>();
    record->BucketId = BucketId;
    record->PlayerLevel = 1;
    record->SOrtandDate = UtcText(now, "%y");
    return record;
}

void PlayerInfoController::CacheOwnInfo(const Shared<PlayerDataInfoDiscovery>& record) {
    record->PlayerId = _pipeline->PublicId();
    CacheInfo(record->PlayerId, record);
    // The record has to be in the cache by now, or the edits would go straight back into the
    // queue. The queue is emptied before the replay, so an edit that calls `UpdatePlayerInfo`
    // itself does not change the list being walked. Edits run in the order in which they came,
    // each with its own `save`.
    for (const auto& [edit, save] : std::exchange(_pendingEdits, {})) UpdatePlayerInfo(edit, save);
}

Shared<PlayerDataInfoDiscovery> PlayerInfoController::GetOwnDiscoveryInfo() const {
    return _playerInfos.ValueOr(_pipeline->PublicId());
}

void PlayerInfoController::QueryPlayersOwnInfo() {
    if (!_shell->IsOffline()) {
        _pipeline->Discover<PlayerDataInfoDiscovery>(c_playerQuery, {_pipeline->PublicId().ToString(), BucketId},
                                                     Bind(this, &PlayerInfoController::OnOwnInfo));
    } else if (!GetOwnDiscoveryInfo()) {
        // Made only when none is cached, so that a repeated call leaves the record and the edits
        // in it alone.
        MakeOfflineInfo();
    }
}

Shared<PlayerDataInfoDiscovery> PlayerInfoController::CreateOwnPlayerInfoDiscovery() const {
    const auto record = CreateDefaultPlayerInfoDiscovery();
    record->PlayerId = _pipeline->PublicId();
    record->PlayerName = PlayerOf(*_pipeline).Name;
    record->PlayerIdentifier = PlayerOf(*_pipeline).Identifier;
    record->LeaderCharacterId = "";
    std::string digits;
    // The digits are joined as text, not added up, so zeros in front stay: draws of 0, 4 and 7
    // give "047".
    for (int drawn = 0; drawn < 3; ++drawn) digits += ToText(Engine::Random::Range(0, 10));
    record->SThreeRandomNumbers = digits;
    record->SModelNo = "Z7";
    return record;
}

/// The record as the last run kept it, with what the player model knows better: the level, which may have been reached
/// while nothing kept the record, and the name. Keeping it at once keeps the digits of one made here. The roster is
/// published as well, since the device answers for the player's characters with those published in this run only
/// (`OfflineDiscovery.h`), and the profile shows them.
void PlayerInfoController::MakeOfflineInfo() {
    const auto kept = KeptOwnInfo();
    // Caching comes first because the update below needs a cached record to edit. It also replays
    // the waiting edits, so the level and name from the model are set after them and win.
    CacheOwnInfo(kept ? kept : CreateOwnPlayerInfoDiscovery());
    const Model::PlayerModel& player = PlayerOf(*_pipeline);
    UpdatePlayerInfo(
        [level = player.Level, name = player.Name](PlayerDataInfoDiscovery& own) {
            own.PlayerLevel = level;
            own.PlayerName = name;
        },
        true);
    UpdatePlayerDiscovery(_pipeline->Primary().Cast<Model::VelmoraModel>());
}

/// The record is a file of the player's save. One that is not as it was saved throws as the read finds it; one that
/// does not read as a record, or that another player's save left (its identifier is not this player's), is refused in
/// the same way: the session ends and the save is told as damaged, rather than the record written over.
Shared<PlayerDataInfoDiscovery> PlayerInfoController::KeptOwnInfo() const {
    const auto device = Lumo::Sdk::DeviceCommandPipeline::OfflineTransportOf(_pipeline);
    // Without the device's transport nothing can have been kept, and the caller makes a new
    // record.
    if (!device) return nullptr;
    const std::string_view type = TypeOf<PlayerDataInfoDiscovery>().Name();
    const std::string id = _pipeline->PublicId().ToString();
    const auto kept = device->SavedRecord(type, id);
    if (!kept) return nullptr;
    Shared<PlayerDataInfoDiscovery> record;
    try {
        record = Lumo::Sdk::JsonSerializer::Default().Deserialize<PlayerDataInfoDiscovery>(*kept);
    } catch (const std::exception& error) {
        device->RefuseRecord(type, id, Format("cannot be read: {0}", ErrorText(error)));
    }
    // The check below dereferences the record, so this relies on `RefuseRecord` not returning.
    if (!record) device->RefuseRecord(type, id, "holds no record");
    if (record->PlayerId != _pipeline->PublicId() || record->PlayerIdentifier != PlayerOf(*_pipeline).Identifier) {
        device->RefuseRecord(
            type, id, Format("is the record of another player, {0}#{1}", record->PlayerName, record->PlayerIdentifier));
    }
    return record;
}

// Files the record under its own `PlayerId`, which `UpdatePlayerInfo` has stamped just before.
// That is the public id under which `KeptOwnInfo` looks for it in the next run.
void PlayerInfoController::KeepOwnInfo(const PlayerDataInfoDiscovery& record) const {
    if (const auto device = Lumo::Sdk::DeviceCommandPipeline::OfflineTransportOf(_pipeline)) {
        device->SaveRecord(record.PlayerId.ToString(), record);
    }
}

void PlayerInfoController::OnOwnInfo(const PlayerList& records) {
    // Should the answer hold several records, the last one is taken.
    if (!records.empty()) return CacheOwnInfo(records.back());

    CacheOwnInfo(CreateDefaultPlayerInfoDiscovery());
    // The empty edit changes nothing and is there to reach the saving. Waiting edits have been
    // replayed by then, so this save includes them.
    UpdatePlayerInfo({}, true);
}

// Edits the cached object itself, so whoever holds the record sees the change at once, whether or
// not it is saved.
void PlayerInfoController::UpdatePlayerInfo(Action<PlayerDataInfoDiscovery&> edit, bool save) {
    const auto record = GetOwnDiscoveryInfo();
    // The `save` flag waits along with the edit, so nothing is saved before there is a record to
    // save.
    if (!record) return _pendingEdits.Add({std::move(edit), save});

    if (edit) edit(*record);
    // Stamped after the edit, so that no edit can change whose record this is.
    record->PlayerId = _pipeline->PublicId();
    if (!save) return;
    if (_shell->IsOffline()) return KeepOwnInfo(*record);
    _pipeline->ExecuteCommand(New<Model::SavePlayerInfoCommand>(record));
}

// Takes a snapshot of the character, which must have its `Progression`. `PublishRoster` compares
// such snapshots to see what has changed since the last one.
Shared<PlayerCharacterDiscovery> PlayerInfoController::CharacterModelToDiscovery(const Model::CharacterModel& character,
                                                                                 Guid playerId) {
    const auto record = New<PlayerCharacterDiscovery>();
    record->CharacterId = character.Id;
    record->Level = character.Progression->Level;
    record->Rarity = character.Progression->Rarity;
    record->RefId = character.RefId;
    record->PlayerId = playerId;
    return record;
}

void PlayerInfoController::SavePlayerCharacter(const Shared<PlayerCharacterDiscovery>& character) {
    _pipeline->ExecuteCommand(New<Model::SavePlayerCharacterDiscoveryCommand>(character));
}

void PlayerInfoController::UpdatePlayerDiscovery(const Shared<Model::VelmoraModel>& root) {
    const auto publish = [this, player = root->Player](const Shared<Model::CharacterInventoryModel>& inventory) {
        PublishRoster(*inventory);
        // Compared first, so that an unchanged guild causes no further save. The own record is
        // looked up here, when the inventory has loaded, because it may have been cached since the
        // request.
        if (const auto own = GetOwnDiscoveryInfo(); own && own->GuildId != player->GuildId) {
            UpdatePlayerInfo([id = player->GuildId](PlayerDataInfoDiscovery& info) { info.GuildId = id; }, true);
        }
    };
    _pipeline->LoadModel(root->CharacterInventoryDynamic, Bind(this, publish));
}

/// The records of characters that are gone stay with the service; they are only no longer listed.
void PlayerInfoController::PublishRoster(const Model::CharacterInventoryModel& inventory) {
    CharacterList current;
    for (const auto& character : inventory.Inventory) {
        const auto record = CharacterModelToDiscovery(*character, _pipeline->PublicId());
        const auto isEqual = [&](const auto& other) { return *other == *record; };
        // An equal record from the last call means that the service has been sent this state
        // already, so it is not sent again.
        const auto published = _playerCharacterDiscoveryData.Find(
            [&](const auto& old) { return old->RefId == record->RefId && isEqual(old); });
        if (!published) SavePlayerCharacter(record);
        // Inventory entries that give equal records are listed once. Where there is an earlier
        // equal record that object is kept, so those who hold it share it with the new list.
        if (!current.Any(isEqual)) current.Add(published ? published : record);
    }

    const List<int64_t> refIds = RefIdsOf(current);
    // Reads the old ids from the very list that is being replaced. On the first call of a run that
    // list is empty, so a roster with characters in it counts as changed.
    const List<int64_t> earlierRefIds = RefIdsOf(std::exchange(_playerCharacterDiscoveryData, current));
    // Order does not count: ids 7, 9 after 9, 7 save nothing, while 7, 9, 12 after 9, 7 do. A
    // character that has only gained a level leaves the ids alike, so its own record is sent but
    // the player's is not.
    if (!std::ranges::is_permutation(refIds, earlierRefIds)) {
        UpdatePlayerInfo([refIds](PlayerDataInfoDiscovery& info) { info.PlayerCharacterRefIds = refIds; }, true);
    }
}

void PlayerInfoController::CacheInfo(Guid playerId, Shared<PlayerDataInfoDiscovery> record) {
    _playerInfos.Set(playerId, std::move(record));
}

/// The service's copy of the player's own record is never newer than ours, and lacks the edits made since the request.
Shared<PlayerDataInfoDiscovery> PlayerInfoController::CacheFetched(const Shared<PlayerDataInfoDiscovery>& record) {
    // Callers should go on with the object returned and not with their argument: for the player's
    // own id it is the cached one.
    if (const auto own = GetOwnDiscoveryInfo(); own && own->PlayerId == record->PlayerId) return own;
    CacheInfo(record->PlayerId, record);
    return record;
}

void PlayerInfoController::GetPlayerInfo(const std::string& playerId,
                                         Action<Shared<PlayerDataInfoDiscovery>> callback) {
    if (const auto cached = _playerInfos.ValueOr(Guid::Parse(playerId)); cached && callback) callback(cached);

    const auto onAnswer = [this, callback,
                           timer = RequestTimer("DiscoverSinglePlayerInfos")](const PlayerList& answer) {
        timer.Report();
        // An answer with no record or with several counts as an unknown player. The blank record
        // goes to the callback but not into the cache, so a later lookup asks the service again.
        const auto record = answer.Count() == 1 ? CacheFetched(answer.front()) : New<PlayerDataInfoDiscovery>();
        if (callback) callback(record);
    };
    _pipeline->GetDiscoverable<PlayerDataInfoDiscovery>({playerId}, Bind(this, onAnswer));
}

void PlayerInfoController::GetPlayerInfos(const List<Guid>& playerIds, PlayersCallback callback) {
    const auto lookUp = [this](Guid id) { return _playerInfos.ValueOr(id, id.IsEmpty() ? RecordOfNobody() : nullptr); };
    // Looks the ids up when it runs, not when it is made, so it sees what the answer has put into
    // the cache. The ids are captured by value because the request may outlast this call.
    const auto report = [playerIds, callback, lookUp] {
        if (callback) callback(playerIds.Select(lookUp));
    };

    // The report walks `playerIds` and not the answer, which keeps order and duplicates. For A, B,
    // A with B not cached, B alone is requested and the callback gets three slots.
    const List<Guid> missing = playerIds.Where([&](Guid id) { return !lookUp(id); });
    if (missing.empty()) return report();

    const auto onAnswer = [this, report,
                           timer = RequestTimer("DiscoverMultiplePlayerInfos")](const PlayerList& answer) {
        timer.Report();
        for (const auto& record : answer) CacheFetched(record);
        report();
    };
    _pipeline->GetDiscoverable<PlayerDataInfoDiscovery>(Guilds::AsDocumentIds(missing), Bind(this, onAnswer));
}

void PlayerInfoController::QueryPlayers(List<std::string> playerIds, Action<> done) {
    _shell->StartRoutine(CoQueryPlayerInfos(std::move(playerIds), std::move(done)));
}

Engine::Routine PlayerInfoController::CoQueryPlayerInfos(List<std::string> playerIds, Action<> done) {
    // Keeps the controller alive across the awaits below. The parameters are taken by value for
    // the same reason, since the caller's arguments may be gone when the routine resumes.
    const Shared<PlayerInfoController> self = Share(this);
    for (const std::string& id : playerIds) {
        const auto answer =
            Guilds::DiscoveryAnswer<PlayerDataInfoDiscovery>::ToQuery(*_pipeline, c_playerQuery, {id, BucketId});
        // The next query waits for this answer, so `done` runs after the last one has been cached.
        co_await answer;
        for (const auto& record : answer->Records()) CacheFetched(record);
    }
    if (done) done();
}

// The list of ids is dereferenced unchecked; both callers make sure that it is there. The owner's
// id is part of each document id, as a `RefId` alone does not say whose character it is.
List<std::string> PlayerInfoController::CharacterDocumentIds(const PlayerDataInfoDiscovery& player) {
    return player.PlayerCharacterRefIds->Select(
        [&](int64_t refId) { return PlayerCharacterDiscovery::GetId(player.PlayerId.ToString(), refId); });
}

void PlayerInfoController::GetCharacters(const PlayerDataInfoDiscovery& player, Action<const CharacterList&> callback) {
    if (!player.PlayerCharacterRefIds) return;

    // The name is copied because `player` is a reference that may no longer be valid when the
    // answer comes.
    const auto onAnswer = [this, callback, name = player.PlayerName](const CharacterList& characters) {
        _log.Info("Got {0} character(s) from discovery for player {1}.", characters.Count(), name);
        if (callback) callback(characters);
    };
    _pipeline->GetDiscoverable<PlayerCharacterDiscovery>(CharacterDocumentIds(player), Bind(this, onAnswer));
}

}  // namespace Velmora
