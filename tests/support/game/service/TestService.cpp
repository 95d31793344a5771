/*
 * Plays the game's servers for tests: it decodes client frames, runs commands on the service's
 * copy of each player's models and queues numbered answers. `Open` takes a token frame and ties
 * its connection to a player, whom `Receive` then needs for every request; `Answer` writes the
 * part of a reply that depends on the request's type. All players share `Content`, which `Consume`
 * fills at construction and again as clients ask for content.
 */
#include "support/game/service/TestService.h"

#include "engine/platform/WallClock.h"
#include "model/VelmoraModel.h"
#include "model/content/TableGroups.h"
#include "service/content/ContentDefinition.h"
#include "service/messages/LumoMessageReader.h"
#include "service/serialization/JsonSerializer.h"
#include "support/model/FixtureTables.h"

namespace Testing {

using namespace Lumo::Sdk;
using namespace Velmora::Model;

namespace {

constexpr const char* c_tableType = "BinaryKep";

}  // namespace

TestService::TestService(Path dataFolder) : _dataFolder(std::move(dataFolder)) {
    if (_dataFolder.empty()) {
        LoadFixtureTables(Content);
        return;
    }
    for (const auto& group : {InitialTables(), CreatePlayerTables(), RemainingTables()}) {
        for (const std::string& path : group) Consume(c_tableType, path, Files::Read(_dataFolder / path));
    }
}

ServedPlayer& TestService::PlayerOf(Guid publicId) const {
    return *Players.Find([&](const auto& player) { return player->PublicId == publicId; });
}

List<std::string> TestService::Errors() const {
    List<std::string> errors;
    for (const auto& player : Players) errors.AddRange(player->Errors);
    return errors;
}

// The first byte separates the two kinds of token. One creates a session; anything else is read as
// a resume, made up of the session id and then the number of the last message that the client
// handled. A resume must name the current session of some player.
ServedPlayer& TestService::Open(ByteView token, ServedPlayer::Connection connection) {
    LumoMessageReader fields(token);
    if (PlatformCommand{fields.ReadByte()} == PlatformCommand::CreateSession)
        return CreateSession(fields, std::move(connection));

    const Bytes sessionId = fields.ReadBytesCopy(SessionIdSize);
    ServedPlayer& player = *Players.Find([&](const auto& each) { return each->SessionId == sessionId; });
    player.Resume(std::move(connection), fields.ReadInt64());
    return player;
}

ServedPlayer& TestService::CreateSession(LumoMessageReader& token, ServedPlayer::Connection connection) {
    token.ReadString();  // the game's code
    const std::string version = token.ReadString();
    const Bytes deviceToken = token.ReadBytesCopy();

    const auto known = Players.Find([&](const auto& each) { return each->DeviceToken == deviceToken; });
    ServedPlayer& player = known ? *known : *Players.emplace_back(New<ServedPlayer>(Brokers, Content));
    // Comes before the reply, which reads `SessionId` and goes out through the new connection's
    // `SendFrame`.
    player.BeginSession(std::move(connection));

    const CreateReply reply{.ServiceTime = Engine::WallClock::UnixMilliseconds(),
                            .PublicId = player.PublicId,
                            .SessionId = player.SessionId,
                            .NewDeviceToken = known ? Optional<Bytes>() : player.DeviceToken,
                            .ApplicationVersion = version,
                            .ContentBaseAddress = ContentBaseAddress};
    player.SendFrame(reply.Build());
    return player;
}

void TestService::Receive(ServedPlayer& player, const Bytes& frame) {
    const ClientFrame head(frame);
    // A heartbeat is answered at once under number 0, outside the numbered queue, and leaves
    // `HighestRequest` alone.
    if (head.Type == PlatformCommand::Heartbeat) return player.SendFrame(ServiceMessage(0, head.Type));
    // Drops a request that arrives twice: with 7 as the highest so far, 5 and 7 are ignored and 8
    // is run. Otherwise a command repeated after a resume would change the models twice.
    if (head.Sequence <= player.HighestRequest) return;
    player.HighestRequest = head.Sequence;

    LumoMessageReader request(frame);
    request.ReadByte();
    request.ReadInt64();
    const int64_t time = request.ReadInt64();
    try {
        // The number is claimed here but used up only when the frame is pushed, so `Answer` must
        // not push to this player itself. After a refusal this builder is dropped and the failure
        // takes the same number, which leaves no gap.
        LumoMessageBuilder result = LumoMessageBuilder::CommandResponse(player.NextNumber());
        result.Write(PlatformCommand::CommandAcknowledgement).Write(head.Sequence).Write(time);
        Answer(player, head.Type, time, request, result);
        player.PushFrame(result.BuildCopy());
    } catch (const std::exception& refusal) {
        player.Errors.Add(ErrorText(refusal));
        player.Push(PlatformCommand::CommandFailed, head.Sequence, time, ErrorText(refusal));
    }
    // Runs after a success and a refusal alike, once the reply is in the queue.
    Brokers.ReleaseEffects();
}

void TestService::Answer(ServedPlayer& player, PlatformCommand type, int64_t time, LumoMessageReader& request,
                         LumoMessageBuilder& result) {
    switch (type) {
        case PlatformCommand::GetModelData: result.Write(player.Envelope(request.ReadString())); break;
        case PlatformCommand::ModelCommand: {
            const ByteView payload = request.ReadBytes();
            player.RunCommand(payload, player.HighestRequest, time);
            // Not reached when the command is refused, since `RunCommand` throws.
            Directory.Note(JsonSerializer::Default().DeserializeWithType<ModelCommand>(payload));
            break;
        }
        case PlatformCommand::LoadContent:
        case PlatformCommand::LoadContentClientOnly: {
            request.ReadGuid();
            const std::string definitionType = request.ReadString();
            const std::string path = request.ReadString();
            const Bytes data = ReadContent(definitionType, path);
            // Without addresses the data travels inside the reply as one item. Otherwise there is
            // one item for each address, all with the same hash of the data, so two addresses give
            // a count of 2.
            if (!ContentAddresses) {
                constexpr int32_t itemCount = 1;
                constexpr bool isUrl = false;
                result.Write(itemCount).Write(isUrl).Write(Md5(data)).Write(data);
                break;
            }
            const List<std::string> addresses = ContentAddresses(path);
            result.Write(static_cast<int32_t>(addresses.Count()));
            for (const std::string& address : addresses) result.Write(true).Write(Md5(data)).Write(address);
            break;
        }
        case PlatformCommand::DiscoverV3:
        case PlatformCommand::GetDiscoverableV3: {
            request.ReadGuid();
            const std::string typeName = request.ReadString();
            // Only `DiscoverV3` carries a query; reading one for the other type would consume the
            // field that follows.
            const std::string query = type == PlatformCommand::DiscoverV3 ? request.ReadString() : "";
            for (const Bytes& record : Directory.Find(typeName, query, request.ReadStringArray())) result.Write(record);
            break;
        }
        default: break;
    }
}

// A loaded table is serialized from `Content` on each request, so a test's edits to it reach the
// client. Anything else comes from `Documents` first, then from the folder.
Bytes TestService::ReadContent(const std::string& definitionType, const std::string& path) {
    if (definitionType == c_tableType && Content.IsLoaded(path)) {
        return JsonSerializer::Default().SerializeWithType(Content.GetContent<IContentTable>(path));
    }
    const std::string* document = Documents.Find(path);
    const Bytes data = document ? ToBytes(AsBytes(*document)) : Files::Read(_dataFolder / path);
    Consume(definitionType, path, data);
    return data;
}

void TestService::Consume(const std::string& definitionType, const std::string& path, ByteView data) {
    for (const ContentDefinition& definition : VelmoraModel().ContentDefinitions()) {
        if (definition.Type == definitionType) Content.Set(path, definition.Deserialize(data, Content));
    }
}

}  // namespace Testing
