/*
 * Drops the battle from the player's root model; SetModelRefs has to bind that model before
 * Execute uses it.
 */
#include "model/support/ClearBattleSupportCommand.h"

#include "core/types/Describe.h"
#include "model/VelmoraModel.h"
#include "service/host/ModelManager.h"

namespace Velmora::Model::SupportCommands {

DESCRIBE(ClearBattleSupportCommand) {
    type.Base<SupportCommand>().FIELDS(VelmoraModel, Reason);
}

void ClearBattleSupportCommand::SetModelRefs(Lumo::Sdk::ModelManager& modelManager) {
    // The class keyword is needed because the member hides the type's name.
    VelmoraModel = modelManager.Primary().Cast<class VelmoraModel>();
}

void ClearBattleSupportCommand::Execute(ModelCommandContext&) {
    VelmoraModel->Combat = nullptr;
}

}  // namespace Velmora::Model::SupportCommands
