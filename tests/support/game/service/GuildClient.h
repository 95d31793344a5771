#pragma once

#include "game/guilds/GuildController.h"
#include "game/guilds/InboxController.h"
#include "game/guilds/PlayerInfoController.h"
#include "model/VelmoraModel.h"
#include "support/game/service/MemoryLink.h"

namespace Testing {

/// Gives a player a level and cash, on the device and on the service alike.
class SetStandingCommand final : public Lumo::Sdk::ModelCommand {
public:
    Lumo::Sdk::ModelRef<Velmora::Model::VelmoraModel> Root;
    int32_t Level = 0;
    int32_t Cash = 0;

    SetStandingCommand() = default;
    SetStandingCommand(const Shared<Velmora::Model::VelmoraModel>& root, int32_t level, int32_t cash)
        : Root(root), Level(level), Cash(cash) {}

    void Execute(Lumo::Sdk::ModelCommandContext& context) override;
    static void Describe(TypeBuilder<SetStandingCommand>& type);
};

/// A shell that notes what it is told, and steps its routines when asked. They wait for conditions, never for time.
class TestShell final : public Velmora::Guilds::IShell {
public:
    bool Offline = false;
    /// "full", "joined" and "left".
    List<std::string> Notes;

    /// False when no routine could go on.
    bool StepRoutines();

    bool IsOffline() const override { return Offline; }
    void StartRoutine(Engine::Routine routine) override;
    void ShowGuildFull() override { Notes.Add("full"); }
    void JoinedGuild(Guid) override { Notes.Add("joined"); }
    void LeftGuild(Guid) override { Notes.Add("left"); }

private:
    List<Shared<Engine::Routine>> _routines;
};

/// A pipeline with the three controllers on it, started in the order in which the game starts them.
class GuildSession : public Object {
public:
    Shared<TestShell> Shell = New<TestShell>();
    Shared<Lumo::Sdk::CommandPipeline> Pipeline;
    Shared<Velmora::PlayerInfoController> PlayerInfo;
    Shared<Velmora::Guilds::InboxController> Inbox;
    Shared<Velmora::Guilds::GuildController> Guilds;

    /// On a pipeline whose session is being created. A new player gets the name, and all that founding a guild takes.
    /// `settle` must run the pipeline until it is at rest.
    void Start(const std::string& name, const Action<>& settle);

    Guid Id() const { return Pipeline->PublicId(); }
    Guid InboxId() const { return Player().InboxId; }
    Shared<Velmora::Model::VelmoraModel> Root() const {
        return Pipeline->Primary().Cast<Velmora::Model::VelmoraModel>();
    }
    Velmora::Model::PlayerModel& Player() const { return *Root()->Player; }

    template <class Command, class... Args>
    void Execute(Args&&... arguments) {
        Pipeline->ExecuteCommand(New<Command>(std::forward<Args>(arguments)...));
    }

private:
    void LoadTables();
    void CreatePlayer(const std::string& name);
    void CreateControllers();
};

/// A real client without the application around it, so that any number can share a test service, also with a whole
/// game. It is at rest when constructed.
class GuildClient final : public GuildSession {
public:
    MemoryClient Device;
    MemoryLink Link;

    /// With a device token, that player comes back.
    GuildClient(TestService& service, const std::string& name, Optional<Bytes> deviceToken = {});

    /// Lets the client see the time, talk and go on with its routines. False when it is at rest.
    bool Pump();
};

/// The clients of one test.
class GuildClients {
public:
    explicit GuildClients(TestService& service) : _service(service) {}

    GuildClient& Add(const std::string& name, Optional<Bytes> deviceToken = {});
    /// Ends that client and returns its device token.
    Bytes Quit(GuildClient& client);
    /// Until all are at rest.
    void Settle();

    const List<Shared<GuildClient>>& All() const { return _clients; }

private:
    TestService& _service;
    List<Shared<GuildClient>> _clients;
};

}  // namespace Testing
