/*
 * Answers discovery queries from memory, with one piece of JSON for each record found. Player and
 * character records are kept as Note takes them from commands, while guild and mission records are
 * built from the brokers' models on each Find and so show their present state. Find picks the
 * source by type name and then narrows it by query name. Parameters are read by position without a
 * check of their number, so a query has to bring as many as its branch reads.
 */
#include "support/game/service/Directory.h"

#include "core/text/Strings.h"
#include "model/guilds/GuildModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/underfire/UnderfireMissionSharedModel.h"
#include "model/social/DiscoveryCommands.h"
#include "service/serialization/JsonSerializer.h"
#include "support/game/service/Brokers.h"

namespace Testing {
namespace {

using namespace Velmora::Model;
using namespace Velmora::Model::Discovery;

template <class Record>
using Store = OrderedMap<std::string, Shared<Record>>;

template <class Record>
List<Bytes> Written(const List<Shared<Record>>& records) {
    return records.Select([](const auto& record) { return Lumo::Sdk::JsonSerializer::Default().Serialize(record); });
}

// Ids without a record are left out, so the answer can be shorter than the question. The order is
// that of the ids, not of the store.
template <class Record>
List<Bytes> ById(const Store<Record>& store, const List<std::string>& ids) {
    const auto known = ids.Where([&](const std::string& id) { return store.Contains(id); });
    return Written(known.Select([&](const std::string& id) { return store.At(id); }));
}

template <class Record, class Live>
Store<Record> RecordsOf(const Brokers& brokers) {
    Store<Record> records;
    for (const auto& [id, model] : brokers.Models) {
        // The brokers keep models of different kinds in one map, and the cast skips those of
        // another kind. The model's id as text becomes the record's key, which is what a request
        // by id looks up.
        if (const auto live = model.As<Live>()) records.Add(id.ToString(), live->CreateDiscovery(id));
    }
    return records;
}

/// The level restriction of a search by name is not applied.
bool Matches(const GuildDiscovery& guild, const std::string& query, const List<std::string>& parameters) {
    const auto number = [&](int position) { return Strings::ParseInt(parameters[position]); };
    // Both bounds belong to the range: for the parameters 10, 1 and 29, a guild of 29 members
    // matches and one of 30 does not. The first parameter is the limit that FindGuilds applies.
    if (query == "GetDefaultBucket") return guild.MemberCount >= number(1) && guild.MemberCount <= number(2);
    if (!query.starts_with("GetByName") || !Strings::Contains(guild.SearchSimplifiedName, parameters[1])) return false;

    const auto hasJoinType = [&](int position) { return guild.JoinType == GuildJoinType{number(position)}; };
    const auto hasPurpose = [&](int position) { return guild.Purpose == GuildPurpose{number(position)}; };
    // The position after the name is passed over, so the filters start at 3. Where both are asked
    // for, the join type stands at 3 and the purpose at 4. Other queries by name match on the name
    // alone.
    if (query == "GetByNameType") return hasJoinType(3);
    if (query == "GetByNameAmbition") return hasPurpose(3);
    if (query == "GetByName2Param") return hasJoinType(3) && hasPurpose(4);
    return true;
}

List<Bytes> FindGuilds(const Store<GuildDiscovery>& guilds, const std::string& query,
                       const List<std::string>& parameters) {
    if (query.empty()) return ById(guilds, parameters);
    auto found = guilds.Values().Where([&](const auto& guild) { return Matches(*guild, query, parameters); });
    // The limit is applied after matching and can only shorten the list: three matches under a
    // limit of 10 stay three. Without the minimum, resizing would add empty entries.
    found.resize(std::min(found.Count(), Strings::ParseInt(parameters[0])));
    return Written(found);
}

}  // namespace

void Directory::Note(const Shared<ModelCommand>& command) {
    if (const auto player = command.As<SavePlayerInfoCommand>()) {
        // Players are stored under their own id and characters under the command's id, the keys
        // that Find later uses.
        Players.Set(player->PlayerInfo->PlayerId.ToString(), player->PlayerInfo);
    } else if (const auto character = command.As<SavePlayerCharacterDiscoveryCommand>()) {
        Characters.Set(character->Id, character->PlayerCharacter);
    }
}

List<Bytes> Directory::Find(const std::string& typeName, const std::string& query,
                            const List<std::string>& parameters) {
    // Noted before the type is looked at, so requests for unknown types are listed too. Ids "a"
    // and "b" without a query become "ById a b".
    Requests.Add((query.empty() ? "ById" : query) + ' ' + Strings::Join(parameters, " "));

    if (typeName == "GuildDiscovery") {
        return FindGuilds(RecordsOf<GuildDiscovery, Guilds::GuildModel>(_brokers), query, parameters);
    }
    if (typeName == "UnderfireMissionDiscovery") {
        return Written(RecordsOf<UnderfireMissionDiscovery, UnderfireMissionSharedModel>(_brokers).Values());
    }
    if (typeName == "HVTMissionDiscovery") {
        // Only "GetByGuild" filters, by the guild id in the second parameter. Another query gets
        // every raid.
        return Written(RecordsOf<HVTMissionDiscovery, HVTMissionSharedModel>(_brokers).Values().Where(
            [&](const auto& raid) { return query != "GetByGuild" || raid->CreatorGuild.ToString() == parameters[1]; }));
    }
    if (typeName == "PlayerCharacterDiscovery") return ById(Characters, parameters);
    if (typeName != "PlayerDataInfoDiscovery") return {};
    // The query for random players returns all known ones, without chance or a check of their
    // activity, which keeps tests repeatable. Other queries are treated as a list of ids.
    return query == "GetRandomPlayersActiveSince" ? Written(Players.Values()) : ById(Players, parameters);
}

}  // namespace Testing
