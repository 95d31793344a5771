// What the root model tells the service core about this game.

#include "core/text/LocalizationReader.h"
#include "core/text/Strings.h"
#include "model/VelmoraModel.h"
#include "model/content/AssetBundles.h"
#include "model/content/ContentTable.h"
#include "model/content/Killswitch.h"
#include "model/shop/ShopConfig.h"
#include "model/social/Discovery.h"
#include "model/support/SupportViews.h"
#include "service/migration/Version.h"
#include "service/serialization/JsonSerializer.h"
#include "service/session/GameManager.h"

namespace Velmora::Model {
namespace {

using Lumo::Sdk::ContentDefinition;
using Lumo::Sdk::JsonSerializer;
using enum Lumo::Sdk::ContentLoad;

// The target is an interface, so the choice of the concrete table class is left to the
// deserializer, unlike the records below, whose type is named. The content manager goes unused,
// but every reader has to share one signature to fit the definitions.
Shared<IContentTable> ReadTable(ByteView data, IContentManager&) {
    return JsonSerializer::Default().DeserializeWithType<IContentTable>(data);
}

Shared<OrderedMap<std::string, std::string>> ReadTexts(ByteView data, IContentManager&) {
    return New<OrderedMap<std::string, std::string>>(LocalizationReader::Read(AsText(data)));
}

// T fixes the record's class at compile time, so `ReadRecord<GuildDiscovery>` in the definitions
// below becomes a plain reader for one object.
template <class T>
Shared<T> ReadRecord(ByteView data, IContentManager&) {
    return JsonSerializer::Default().Deserialize<T>(data);
}

/// The records come as one array or as objects that follow one another.
template <class T>
Shared<List<Shared<T>>> ReadRecords(ByteView data, IContentManager&) {
    using Records = List<Shared<T>>;
    const JsonSerializer& json = JsonSerializer::Default();
    // Trimming comes first so that an array with blanks before its bracket, such as "  [{...}]",
    // is still taken for one. Empty data has no bracket and goes the way of the objects in
    // sequence.
    const bool isArray = Strings::Trim(AsText(data)).starts_with('[');
    return New<Records>(isArray ? json.DeserializeValue<Records>(data) : json.DeserializeList<T>(data));
}

// Null when the data holds no record. Otherwise the whole list is read, the first record is kept
// and the others go with the local list.
template <class T>
Shared<T> ReadFirstRecord(ByteView data, IContentManager& content) {
    const auto records = ReadRecords<T>(data, content);
    return records->empty() ? nullptr : records->front();
}

}  // namespace

std::string VelmoraModel::GameCode() {
    return "velmora";
}

Lumo::Sdk::Version VelmoraModel::Version() {
    return {1, 1, 1};
}

const std::vector<ContentDefinition>& VelmoraModel::ContentDefinitions() const {
    using namespace Discovery;
    // Built once, on the first call, and kept until the process ends, so the returned reference
    // stays valid. Each entry ties a content name to the function that reads its bytes, and the
    // two must agree: the names ending in [] yield a list, the others a single object.
    static const std::vector<ContentDefinition> definitions{
        {"BinaryKep", Server, ReadTable},
        {"BinaryLocalizationData", Server, ReadTexts},
        {"LeaderboardDiscovery", Client, ReadRecord<LeaderboardDiscovery>},
        {"PlayerDataInfoDiscovery", Client, ReadRecord<PlayerDataInfoDiscovery>},
        {"PlayerCharacterDiscovery", Client, ReadRecord<PlayerCharacterDiscovery>},
        {"UnderfireMissionDiscovery", Client, ReadRecord<UnderfireMissionDiscovery>},
        {"HVTMissionDiscovery", Client, ReadRecord<HVTMissionDiscovery>},
        {"GuildDiscovery", Client, ReadRecord<GuildDiscovery>},
        {"ShopConfig", Server, ReadRecord<ShopConfig>},
        {"AssetBundleCollection[]", Client, ReadRecords<Content::AssetBundleCollection>},
        {"AssetBundle[]", Client, ReadRecords<Content::AssetBundle>},
        {"KillswitchConfig", Server, ReadFirstRecord<Killswitch::KillswitchConfig>},
        {"ShopConfigV2", Server, ReadRecord<ShopConfigV2>},
    };
    return definitions;
}

const std::vector<Lumo::Sdk::SupportViewDefinition>& VelmoraModel::SupportViewDefinitions() {
    static const std::vector<Lumo::Sdk::SupportViewDefinition> views{
        {"Currencies", SupportViews::GetCurrenciesView},
        {"Characters", SupportViews::GetCharactersView},
    };
    return views;
}

// `&New<VelmoraModel>` hands over a factory instead of a model, so this object does not become the
// session's root here. Both definition lists are static and outlive the session.
Shared<Lumo::Sdk::GameManager> VelmoraModel::CreateSession(const Lumo::Sdk::CreateSessionContext& context) {
    const Lumo::Sdk::SupportSearchIndexDefinition searchIndex{SupportViews::GetSearchParameters};
    return New<Lumo::Sdk::GameManager>(JsonSerializer::Default(), ContentDefinitions(), SupportViewDefinitions(),
                                       searchIndex, &New<VelmoraModel>, context);
}

}  // namespace Velmora::Model
