#include "model/migrations/Migration.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/types/Json.h"
#include "service/commands/ILoggingService.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora::Model {

Bytes MigrationSteps::Run(const TypeInfo& type, ByteView data, const Lumo::Sdk::ModelMigrationContext& context) const {
    try {
        const auto* serializer = dynamic_cast<const Lumo::Sdk::JsonSerializer*>(context.Serializer);
        if (!serializer) throw InvalidCastException("A migration needs the JSON serializer.");

        const Bytes stored = Reads() == Input::Ignored ? ToBytes("{}") : serializer->ExtractPayload(data);
        // Only to refuse what the current class cannot read, before the edit could hide it.
        if (Reads() == Input::Model) serializer->Deserialize(type, stored);
        boost::json::value document = boost::json::parse(AsText(stored), {}, {.max_depth = 128});

        const std::string summary = Edit(document.as_object());
        context.LoggingService.Info([&] { return summary; });

        std::string json = serialize(document);
        if (Reads() == Input::Model) Json::Write(json, Json::Read(std::exchange(json, {}), type));
        return serializer->Pack(type, AsBytes(json));
    } catch (const std::exception& error) {
        context.LoggingService.Error([&] { return ErrorText(error); });
        return ToBytes(data);
    }
}

}  // namespace Velmora::Model
