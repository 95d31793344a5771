/*
 * Answers discovery requests from the device's own data when the pipeline has an offline
 * transport. It installs a function there that offers the player's record, the published
 * characters and the held guild to each query, and returns in serialized form those asked for by
 * type and id.
 */
#include "game/guilds/OfflineDiscovery.h"

#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora::Guilds {
namespace {

using Lumo::Sdk::DiscoveryQuery;

/// The records that a request asks for by id. Searches find nothing: there is nobody else.
class AskedRecords {
public:
    List<Bytes> Found;

    explicit AskedRecords(const DiscoveryQuery& query) : _query(query) {}

    template <class Record>
    void Offer(const std::string& id, const Shared<Record>& record) {
        // Both type and id must match, so the caller can offer everything it has.
        if (_query.TypeName == TypeOf<Record>().Name() && _query.Parameters.Contains(id)) {
            Found.Add(Lumo::Sdk::JsonSerializer::Default().Serialize(record));
        }
    }

private:
    // Only a reference, so an instance must not outlive the query; it is used within a single
    // call.
    const DiscoveryQuery& _query;
};

}  // namespace

void AnswerDiscoveryOffline(const Shared<Lumo::Sdk::CommandPipeline>& pipeline, Handle<PlayerInfoController> players,
                            Handle<GuildController> guilds) {
    const auto transport = Lumo::Sdk::DeviceCommandPipeline::OfflineTransportOf(pipeline);
    if (!transport) return;

    // The handles are tested at each query, as either controller may be gone by then. Records are
    // gathered anew each time and so show the current state.
    transport->LocalRecords = [players, guilds](const DiscoveryQuery& query) {
        AskedRecords asked(query);
        if (players) {
            if (const auto own = players->GetOwnDiscoveryInfo()) asked.Offer(own->PlayerId.ToString(), own);
            for (const auto& character : players->PublishedCharacters()) asked.Offer(character->GetId(), character);
        }
        if (guilds && guilds->Guild()) {
            asked.Offer(guilds->GuildId().ToString(), guilds->Guild()->CreateDiscovery(guilds->GuildId()));
        }
        return asked.Found;
    };
}

}  // namespace Velmora::Guilds
