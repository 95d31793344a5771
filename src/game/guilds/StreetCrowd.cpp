// How the player-info controller chooses the other players who stand in a street.
#include "core/text/Strings.h"
#include "engine/platform/WallClock.h"
#include "game/guilds/DiscoveryAnswer.h"
#include "game/guilds/PlayerInfoController.h"
#include "model/content/MapTables.h"

namespace Velmora {
namespace {

using Player = PlayerDataInfoDiscovery;
using PlayerList = List<Shared<Player>>;

/// The players chosen so far, no two of whom have the same leader, and those still to be considered.
class Crowd {
public:
    PlayerList Chosen;
    PlayerList Candidates;

    /// A street without a range of levels that can be read takes nobody.
    Crowd(PlayerList candidates, const List<std::string>& levelRange) : Candidates(std::move(candidates)) {
        // Leaving early keeps the range at 0 to -1, which no level fits. Both ends are set
        // together or not at all: "5" and "12" admit levels 5 to 12 inclusive, while "5" alone or
        // with a word admits none.
        if (levelRange.Count() < 2) return;
        const Optional<int32_t> lowest = Strings::TryParseInt(levelRange[0]);
        const Optional<int32_t> highest = Strings::TryParseInt(levelRange[1]);
        if (!lowest || !highest) return;
        _minLevel = *lowest;
        _maxLevel = *highest;
    }

    /// Takes matching candidates whose leader fits, until the crowd is of that size.
    void Fill(int size, const std::function<bool(const Player&)>& matches) {
        // Walks a copy, because `Remove` below changes the list itself.
        for (const auto& player : PlayerList(Candidates)) {
            // `size` is the total for the crowd, not a number to add: with 2 chosen and a size of
            // 5, up to 3 more are taken.
            if (Chosen.Count() >= size) return;
            if (!matches(*player) || !Fits(player->LeaderCharacterId, player->LeaderCharacterLevel)) continue;
            Chosen.Add(player);
            Candidates.Remove(player);
        }
    }

    /// The first character that fits becomes the leader in the player's record.
    void TakeWithOneOf(const Shared<Player>& player, const List<Shared<PlayerCharacterDiscovery>>& roster) {
        const auto leader =
            roster.Find([this](const auto& character) { return Fits(character->CharacterId, character->Level); });
        if (!leader) return;
        // This writes into the record that the cache shares, so a later street can take the player
        // by this leader in `Fill`, without fetching the roster, until a newer record replaces it.
        player->LeaderCharacterId = leader->CharacterId;
        player->LeaderCharacterLevel = leader->Level;
        player->LeaderCharacterRarity = leader->Rarity;
        Chosen.Add(player);
    }

private:
    // Leaders are compared by character id alone, so two players led by the same character do not
    // stand together even if the levels differ.
    bool Fits(const OptionalText& characterId, int32_t level) const {
        const auto isLedByIt = [&](const auto& player) { return player->LeaderCharacterId == characterId; };
        return level >= _minLevel && level <= _maxLevel && !Chosen.Any(isLedByIt);
    }

    int32_t _minLevel = 0;
    int32_t _maxLevel = -1;
};

}  // namespace

void PlayerInfoController::GetPlayersForLocation(std::string locationId, int32_t count, PlayersCallback callback) {
    // The setting is in seconds and the query takes milliseconds: 3,600 seconds before 10,000,000
    // is 6,400,000.
    const int64_t activeSince =
        Engine::WallClock::UnixMilliseconds() - std::chrono::milliseconds(MinLastOnlineDelta).count();
    const auto onAnswer = [=, this](const PlayerList& answer) {
        _log.Debug("Got {0} player infos from discovery", answer.Count());
        for (const auto& record : answer) {
            // A player without a leader does not enter the cache from this answer. Caching comes
            // before the routine starts, so the new records are among its candidates.
            if (!record->LeaderCharacterId.empty()) CacheFetched(record);
        }
        _shell->StartRoutine(AssemblePlayersForLocation(locationId, count, callback));
    };
    _pipeline->Discover<Player>("GetRandomPlayersActiveSince", {ToText(activeSince), BucketId}, Bind(this, onAnswer));
}

/// Everybody else in the cache, beginning `count` players further on with each call.
PlayerList PlayerInfoController::NextCandidates(int32_t count) {
    PlayerList others =
        _playerInfos.Values().Where([this](const auto& player) { return player->PlayerId != _pipeline->PublicId(); });
    // With 10 others, an index of 8 and a `count` of 4, the order becomes 8, 9, 0 to 7, and the
    // next call begins at (8 + 4) % 10 = 2. An index outside the list leaves the order as it is.
    if (others.HasIndex(PlayerDiscoveryIndex))
        std::rotate(others.begin(), others.begin() + PlayerDiscoveryIndex, others.end());
    // The check also keeps the remainder from being taken by zero.
    if (!others.empty()) PlayerDiscoveryIndex = (PlayerDiscoveryIndex + count) % others.Count();
    _log.Info("Cached players count: {0}", others.Count());
    return others;
}

Engine::Routine PlayerInfoController::AssemblePlayersForLocation(std::string locationId, int32_t count,
                                                                 PlayersCallback callback) {
    // Keeps the controller alive while rosters are awaited.
    const Shared<PlayerInfoController> self = Share(this);
    const auto location = _pipeline->ContentManager().Table<Model::MapLocationsList>().Find(locationId);
    Crowd crowd(NextCandidates(count), location ? location->GetDisplayedDifficulty() : List<std::string>());
    const auto report = [&] {
        if (callback) callback(crowd.Chosen);
    };
    if (!location) co_return report();

    const Guid ownGuild = GetOwnDiscoveryInfo() ? GetOwnDiscoveryInfo()->GuildId : Guid();
    // Without the first test, a player who has no guild would count everybody else without one as
    // a mate.
    const auto isMate = [&](const Player& player) { return !ownGuild.IsEmpty() && player.GuildId == ownGuild; };
    const auto isHere = [&](const Player& player) { return player.LastLocationId == locationId; };
    const auto logStage = [&](std::string_view stage) {
        _log.Info("Player count for location after matching {0}: {1}", stage, crowd.Chosen.Count());
    };

    // The passes go from the strictest match to the loosest, and each fills up what the ones
    // before left open. With a limit of 2 mates and a `count` of 6, two mates leave four places.
    // The later `Fill` passes turn mates away, so they do not exceed the limit there.
    crowd.Fill(MaxGuildMatesPerLocation, [&](const Player& player) { return isMate(player) && isHere(player); });
    logStage("guild");
    crowd.Fill(count,
               [&](const Player& player) { return !isMate(player) && isHere(player) && !player.GuildId.IsEmpty(); });
    logStage("location & open guild");
    crowd.Fill(count, [&](const Player& player) { return !isMate(player) && isHere(player); });
    logStage("location");
    crowd.Fill(count, std::not_fn(isMate));
    logStage("leaders");

    for (const auto& player : crowd.Candidates) {
        const auto& refIds = player->PlayerCharacterRefIds;
        if (crowd.Chosen.Count() >= count || !refIds || refIds->empty()) break;
        const auto roster =
            Guilds::DiscoveryAnswer<PlayerCharacterDiscovery>::ToFetch(*_pipeline, CharacterDocumentIds(*player));
        // Rosters are awaited one at a time, so the places and leaders already taken are known
        // when the next player is considered.
        co_await roster;
        // Adds to `Chosen` but leaves `Candidates` alone, since this loop is still walking it.
        crowd.TakeWithOneOf(player, roster->Records());
    }
    logStage("from roster");
    logStage("wild");
    report();
}

}  // namespace Velmora
