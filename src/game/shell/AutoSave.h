#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {
class CommandPipeline;
class ModelCommand;
}  // namespace Lumo::Sdk

namespace Velmora {

namespace Model {
class VelmoraModel;
}

/// Saves the device's player during play, and not only when the game pauses or quits, so that a crash or a power cut
/// loses a few seconds at most: a short, fixed time after the first command that it has not saved (the commands of a
/// burst go into one save, and a stream of them does not put it off), and at once when a battle ends. The frame only
/// collects the models; the files are written meanwhile.
class AutoSave final : public Object {
public:
    /// Seconds of real time from the first unsaved command to the save.
    static constexpr double c_delay = 3;

    AutoSave(Shared<Lumo::Sdk::CommandPipeline> pipeline, Handle<Model::VelmoraModel> root);

    /// Every frame: saves once the delay has passed.
    void Update();

private:
    void OnCommandExecuted(const Shared<Lumo::Sdk::ModelCommand>& command);
    void Save();

    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    Handle<Model::VelmoraModel> _root;
    Optional<double> _dueAt;
    bool _isInBattle = false;
};

}  // namespace Velmora
