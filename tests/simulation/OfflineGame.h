#pragma once

#include "model/VelmoraModel.h"
#include "support/engine/HeadlessEngine.h"
#include "support/pipeline/MemoryClient.h"
#include "support/service/ModelHost.h"

namespace Testing {

/// The rules on the shipped tables, behind the real pipeline and the offline transport, without any screen. A second
/// host plays the service: it runs every command from its bytes, and must arrive at the same models.
class OfflineGame {
public:
    using Command = Shared<Lumo::Sdk::ModelCommand>;

    /// Creates the player at that time.
    explicit OfflineGame(int64_t now);
    ~OfflineGame();

    /// After each command, once everything that it set off has been delivered.
    Event<> Settled;
    /// Whether to compare the models with the service's and, after a refusal, with those from before. It is slow.
    bool Compares = true;
    /// By command type, how often it was carried out and how often refused.
    OrderedMap<std::string, int> Accepted;
    OrderedMap<std::string, int> Refused;
    /// The type of the command that was carried out or refused last.
    std::string LastCommand;

    /// False for a refusal, which must have changed nothing.
    bool Try(const Command& command);
    /// Throws for a refusal.
    void Do(const Command& command);

    int64_t Now() const { return _pipeline->Time(); }
    void Wait(int64_t milliseconds);
    /// Quits, starts again from the save and loads all that the shell would. Earlier models are no longer live.
    void Restart();

    Shared<Velmora::Model::VelmoraModel> Root() const;
    const Lumo::Sdk::IContentManager& Content() const { return _pipeline->ContentManager(); }
    Guid PlayerId() const { return _pipeline->PublicId(); }

    /// The loaded shared models of one class, by id.
    template <class T>
    OrderedMap<Guid, Shared<T>> Mirrors() const {
        OrderedMap<Guid, Shared<T>> found;
        for (const auto& [id, model] : _mirrors) {
            if (dynamic_cast<T*>(model.Get())) found.Add(id, model.template Cast<T>());
        }
        return found;
    }
    void Forget(Guid sharedModel) { _mirrors.Remove(sharedModel); }

private:
    void Connect();
    void LoadContent(const std::string& type, const List<std::string>& paths);
    void LoadModels();
    void Deliver();
    /// Returns the refusal, if there is one.
    Optional<std::string> Execute(const Command& command);
    void Compare();

    CapturedLog _log;
    HeadlessEngine _engine;
    PipelineOwner _owner;
    ModelHostOf<Velmora::Model::VelmoraModel> _service;
    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    OrderedMap<Guid, Shared<Lumo::Sdk::SharedModel>> _mirrors;
    List<std::string> _uncompared;
};

}  // namespace Testing
