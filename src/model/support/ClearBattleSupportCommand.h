#pragma once

#include "model/Sdk.h"

namespace Velmora::Model::SupportCommands {

/// Takes the player out of a battle that cannot be continued.
class ClearBattleSupportCommand : public Lumo::Sdk::SupportCommand {
public:
    ModelRef<class VelmoraModel> VelmoraModel;
    /// For support's own records.
    OptionalText Reason;

    void SetModelRefs(Lumo::Sdk::ModelManager& modelManager) override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<ClearBattleSupportCommand>& type);
};

}  // namespace Velmora::Model::SupportCommands
