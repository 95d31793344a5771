#pragma once

#include "core/io/Files.h"
#include "support/game/service/Brokers.h"
#include "support/game/service/Directory.h"
#include "support/game/service/ServedPlayer.h"
#include "support/service/FakeContent.h"

namespace Lumo::Sdk {
class LumoMessageReader;
}

namespace Testing {

/// A game service in memory, on one thread and on the wall clock. It runs every command again on its own copy of the
/// player's models and carries out the side effects there. Clients reach it through a `MemoryLink` or a `SocketLink`.
class TestService {
public:
    /// The tables, which it uses and serves. A client gets them as they are when it asks.
    FakeContent Content;
    /// Other content by path, ahead of the data folder's. No kill switch is set.
    OrderedMap<std::string, std::string> Documents{{"KillswitchConfig", "[]"}};
    /// What the addresses of downloads are relative to.
    std::string ContentBaseAddress;
    /// When set, content is answered with the addresses that it gives for the path, one item each, to be downloaded.
    std::function<List<std::string>(const std::string& path)> ContentAddresses;

    List<Shared<ServedPlayer>> Players;
    Testing::Brokers Brokers{Players};
    Testing::Directory Directory{Brokers};

    /// With the content of a data folder, such as `Engine::Folders::ReadOnlyData()`, or else with the fixture tables.
    explicit TestService(Path dataFolder = {});
    TestService(const TestService&) = delete;

    const Path& DataFolder() const { return _dataFolder; }
    ServedPlayer& PlayerOf(Guid publicId) const;
    template <class T>
    T& SharedModel(Guid id) const {
        return *Brokers.Models.At(id).Cast<T>();
    }
    /// What commands have logged as errors, and the commands that were refused.
    List<std::string> Errors() const;

    /// Answers a token frame, and returns whose connection this now is. `connection` must not call back at once.
    ServedPlayer& Open(ByteView token, ServedPlayer::Connection connection);
    /// Finishes a request, with all that it publishes.
    void Receive(ServedPlayer& player, const Bytes& frame);

private:
    ServedPlayer& CreateSession(Lumo::Sdk::LumoMessageReader& token, ServedPlayer::Connection connection);
    void Answer(ServedPlayer& player, Lumo::Sdk::PlatformCommand type, int64_t time,
                Lumo::Sdk::LumoMessageReader& request, Lumo::Sdk::LumoMessageBuilder& result);
    Bytes ReadContent(const std::string& definitionType, const std::string& path);
    void Consume(const std::string& definitionType, const std::string& path, ByteView data);

    Path _dataFolder;
};

}  // namespace Testing
