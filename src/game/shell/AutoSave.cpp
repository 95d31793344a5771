/*
 * Turns executed commands into saves: the constructor subscribes to the pipeline, the handler
 * saves at once or sets a deadline, and Update meets it.
 */
#include "game/shell/AutoSave.h"

#include "engine/scene/Time.h"
#include "model/VelmoraModel.h"
#include "pipeline/CommandPipeline.h"

namespace Velmora {

AutoSave::AutoSave(Shared<Lumo::Sdk::CommandPipeline> pipeline, Handle<Model::VelmoraModel> root)
    : _pipeline(std::move(pipeline)), _root(std::move(root)) {
    _isInBattle = _root && _root->Combat;
    _pipeline->OnCommandExecuted.Add(this, &AutoSave::OnCommandExecuted);
}

void AutoSave::OnCommandExecuted(const Shared<Lumo::Sdk::ModelCommand>&) {
    const bool wasInBattle = std::exchange(_isInBattle, _root && _root->Combat);
    if (wasInBattle && !_isInBattle) return Save();
    // A deadline already set stays: commands at 10 s and 12 s are both saved at 13 s.
    if (!_dueAt) _dueAt = Engine::Time::PreciseUnscaledNow() + c_delay;
}

void AutoSave::Update() {
    if (_dueAt && Engine::Time::PreciseUnscaledNow() >= *_dueAt) Save();
}

void AutoSave::Save() {
    _dueAt.reset();
    _pipeline->StartSavingModels();
}

}  // namespace Velmora
