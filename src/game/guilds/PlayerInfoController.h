#pragma once

#include <chrono>

#include "core/logging/Log.h"
#include "game/guilds/IShell.h"
#include "model/Forward.h"
#include "model/social/Discovery.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora {

using Model::Discovery::PlayerCharacterDiscovery;
using Model::Discovery::PlayerDataInfoDiscovery;

/// The one way to players' public records: it keeps and publishes the player's own and caches everybody else's.
///
/// Records are shared and edited in place. A callback may be empty; it runs at once, later or never, so `Bind` it.
class PlayerInfoController final : public Object {
public:
    using PlayersCallback = Action<const List<Shared<PlayerDataInfoDiscovery>>&>;

    static constexpr const char* BucketId = Model::Discovery::DefaultBucket;

    int32_t MaxGuildMatesPerLocation = 0;
    /// How recently those who stand in a street have played.
    std::chrono::seconds MinLastOnlineDelta{};
    /// Where in the cache the next street's choice begins.
    int32_t PlayerDiscoveryIndex = 0;

    PlayerInfoController(Shared<Lumo::Sdk::CommandPipeline> pipeline, Shared<Guilds::IShell> shell);

    // The player's own record

    Shared<PlayerDataInfoDiscovery> CreateDefaultPlayerInfoDiscovery() const;
    /// The default record with the player's name, identifier, three random digits and model number.
    Shared<PlayerDataInfoDiscovery> CreateOwnPlayerInfoDiscovery() const;
    /// Stamps the player's id into the record.
    void CacheOwnInfo(const Shared<PlayerDataInfoDiscovery>& record);
    /// Empty until it has been cached or `QueryPlayersOwnInfo` has found it.
    Shared<PlayerDataInfoDiscovery> GetOwnDiscoveryInfo() const;
    /// Fetches the record, or makes one if the service has none. Offline the device keeps it between runs.
    void QueryPlayersOwnInfo();
    /// Edits the record and, with `save`, publishes it, or offline keeps it on the device. An edit that comes before
    /// the record waits for it.
    void UpdatePlayerInfo(Action<PlayerDataInfoDiscovery&> edit, bool save);

    // The player's own characters

    static Shared<PlayerCharacterDiscovery> CharacterModelToDiscovery(const Model::CharacterModel& character,
                                                                      Guid playerId);
    void SavePlayerCharacter(const Shared<PlayerCharacterDiscovery>& character);
    /// Publishes what has changed about the roster, once that is loaded, and the player's guild.
    void UpdatePlayerDiscovery(const Shared<Model::VelmoraModel>& root);
    const List<Shared<PlayerCharacterDiscovery>>& PublishedCharacters() const { return _playerCharacterDiscoveryData; }

    // Other players

    void CacheInfo(Guid playerId, Shared<PlayerDataInfoDiscovery> record);
    /// Empty when the cache has none for that player.
    Shared<PlayerDataInfoDiscovery> CachedInfo(Guid playerId) const { return _playerInfos.ValueOr(playerId); }
    /// Calls back at once with a cached record, and in any case with the fetched one, which is blank for an unknown id.
    void GetPlayerInfo(const std::string& playerId, Action<Shared<PlayerDataInfoDiscovery>> callback);
    /// Calls back once, with a slot for each id, which is empty for an unknown one. Fetches only those not cached.
    void GetPlayerInfos(const List<Guid>& playerIds, PlayersCallback callback);
    /// Refreshes these records in the cache, one query at a time.
    void QueryPlayers(List<std::string> playerIds, Action<> done);
    /// Never calls back for a record without a list of characters.
    void GetCharacters(const PlayerDataInfoDiscovery& player,
                       Action<const List<Shared<PlayerCharacterDiscovery>>&> callback);

    // Streets (StreetCrowd.cpp)

    /// Players to stand in a street, each with a different leader of a fitting level; there may be fewer than `count`.
    void GetPlayersForLocation(std::string locationId, int32_t count, PlayersCallback callback);
    /// The same, from the cache as it is.
    Engine::Routine AssemblePlayersForLocation(std::string locationId, int32_t count, PlayersCallback callback);

private:
    struct PendingEdit {
        Action<PlayerDataInfoDiscovery&> Edit;
        bool Save = false;
    };

    static List<std::string> CharacterDocumentIds(const PlayerDataInfoDiscovery& player);

    void MakeOfflineInfo();
    /// Offline, the record as the device keeps it; empty when it has none that is the player's.
    Shared<PlayerDataInfoDiscovery> KeptOwnInfo() const;
    /// Offline, hands the record to the device, which writes it meanwhile: this runs at every edit, in battle too.
    void KeepOwnInfo(const PlayerDataInfoDiscovery& record) const;
    void OnOwnInfo(const List<Shared<PlayerDataInfoDiscovery>>& records);
    void PublishRoster(const Model::CharacterInventoryModel& inventory);
    Shared<PlayerDataInfoDiscovery> CacheFetched(const Shared<PlayerDataInfoDiscovery>& record);
    Engine::Routine CoQueryPlayerInfos(List<std::string> playerIds, Action<> done);
    List<Shared<PlayerDataInfoDiscovery>> NextCandidates(int32_t count);

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    Shared<Guilds::IShell> _shell;
    /// In the order in which players were first met.
    OrderedMap<Guid, Shared<PlayerDataInfoDiscovery>> _playerInfos;
    /// No two are equal.
    List<Shared<PlayerCharacterDiscovery>> _playerCharacterDiscoveryData;
    List<PendingEdit> _pendingEdits;
    ILog& _log = LogManager::GetLogger<PlayerInfoController>();
};

}  // namespace Velmora
