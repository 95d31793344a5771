#pragma once

#include "service/content/ContentDefinition.h"
#include "service/session/IGameEntryPoint.h"
#include "support/pipeline/MemoryClient.h"
#include "support/service/Sample.h"

namespace Sample {

/// Its one kind of content, "Item", is an `Item` as plain JSON.
class Game final : public Lumo::Sdk::IClientGameEntryPoint {
public:
    Shared<Lumo::Sdk::GameManager> CreateSession(const Lumo::Sdk::CreateSessionContext& context) override;
    const std::vector<Lumo::Sdk::ContentDefinition>& ContentDefinitions() const override;
};

/// Runs whatever the test wants with a command's context.
struct ScriptCommand : Lumo::Sdk::ModelCommand {
    ScriptCommand() = default;
    explicit ScriptCommand(Action<ModelCommandContext&> script) : _script(std::move(script)) {}

    void Execute(ModelCommandContext& context) override { _script(context); }

    static void Describe(TypeBuilder<ScriptCommand>& type);

private:
    Action<ModelCommandContext&> _script;
};

/// A client of the sample game, without analytics events of the pipeline's own.
class Client : public Testing::MemoryClient {
public:
    Client();

    /// Creates a session and a new player, which takes request 1 and message 1.
    void Connect();

    Shared<Hero> Root() const { return Pipeline->Primary().Cast<Hero>(); }
    void Earn(int64_t coins) { Pipeline->ExecuteCommand(New<EarnCommand>(Root()->Purse, coins)); }
};

}  // namespace Sample
