#pragma once

#include "model/combat/CombatModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"

namespace Testing {

/// All that a replay must bring back, as JSON.
std::string StateOf(const Velmora::Model::CombatModel& combat);

/// Sends what the screens send after a restart.
void Resume(const Shared<Velmora::Model::VelmoraModel>& root,
            const Optional<List<Velmora::Model::HVTMissionSharedModel::Target>>& raidTargets,
            const std::function<void(const Shared<Lumo::Sdk::ModelCommand>&)>& execute);

/// The moves recorded for the unit that waits.
List<Velmora::Model::Move> OfferedMoves(const Velmora::Model::CombatModel& combat);

/// Fails the test unless all holds that must hold between two commands.
void CheckInvariants(const Velmora::Model::CombatModel& combat);

}  // namespace Testing
