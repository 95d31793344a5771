/*
 * Runs one migration on a stored payload: unpack the JSON, let the subclass edit it, write it out
 * and pack it again. `Reads` decides both what the edit receives and how the result is written.
 * All of it happens inside one try block, so a failed step yields the original bytes and never a
 * half-edited model.
 */
#include "model/migrations/Migration.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/types/Json.h"
#include "service/commands/ILoggingService.h"
#include "service/serialization/JsonSerializer.h"

namespace Velmora::Model {
namespace {

/// Two spaces a level, each member and element on a line of its own.
void WriteIndented(std::string& text, const boost::json::value& node, int depth = 0) {
    const auto newLine = [&](int level) { text.append("\n").append(2 * level, ' '); };
    // Empty objects and arrays fall through to the last branch, and stay on one line as {} or [].
    if (const auto* object = node.if_object(); object && !object->empty()) {
        text += '{';
        // The comma is empty for the first member and "," from the second on, so none trails after
        // the last.
        for (std::string_view comma; const auto& member : *object) {
            text += std::exchange(comma, ",");
            newLine(depth + 1);
            // Wrapped in a value so that the key gets its quotes and escapes.
            text += serialize(boost::json::value(member.key())) + ": ";
            WriteIndented(text, member.value(), depth + 1);
        }
        newLine(depth);
        text += '}';
    } else if (const auto* array = node.if_array(); array && !array->empty()) {
        text += '[';
        for (std::string_view comma; const auto& element : *array) {
            text += std::exchange(comma, ",");
            newLine(depth + 1);
            WriteIndented(text, element, depth + 1);
        }
        newLine(depth);
        text += ']';
    } else {
        text += serialize(node);
    }
}

}  // namespace

Bytes MigrationSteps::Run(const TypeInfo& type, ByteView data, const Lumo::Sdk::ModelMigrationContext& context) const {
    try {
        const auto* serializer = dynamic_cast<const Lumo::Sdk::JsonSerializer*>(context.Serializer);
        if (!serializer) throw InvalidCastException("A migration needs the JSON serializer.");

        const Bytes stored = Reads() == Input::Ignored ? ToBytes("{}") : serializer->ExtractPayload(data);
        // Only to refuse what the current class cannot read, before the edit could hide it.
        if (Reads() == Input::Model) serializer->Deserialize(type, stored);
        // Raises the nesting limit above the library's default of 32.
        boost::json::value document = boost::json::parse(AsText(stored), {}, {.max_depth = 128});

        // Logged before the result is written, so a later failure leaves both this summary and an
        // error in the log.
        const std::string summary = Edit(document.as_object());
        // The summary is this function's, so the lambda's return copies it whatever its constness.
        context.LoggingService.Info([&] { return summary; });  // NOLINT(performance-no-automatic-move)

        std::string json;
        if (Reads() == Input::OldShape) {
            WriteIndented(json, document);
        } else {
            json = serialize(document);
            // The edited text passes through the current class, which writes the final form. An
            // `Ignored` result skips this and is packed as the edit left it.
            if (Reads() == Input::Model) Json::Write(json, Json::Read(std::exchange(json, {}), type));
        }
        return serializer->Pack(type, AsBytes(json));
    } catch (const std::exception& error) {
        context.LoggingService.Error([&] { return ErrorText(error); });
        // The payload as it came in, still packed, not the extracted JSON.
        return ToBytes(data);
    }
}

}  // namespace Velmora::Model
