#pragma once

#include "core/Core.h"

namespace Velmora {

namespace Model {
class HVTMissionSharedModel;
class UnderfireMissionSharedModel;
}  // namespace Model

/// What the player can do outside the story.
namespace EventCounts {

/// Asks for the models that the rest needs, and calls back when they are there.
void LoadModels(Action<> onLoaded);

// Those that the player follows, as far as they have arrived.
List<Shared<Model::HVTMissionSharedModel>> FollowedRaids();
List<Shared<Model::UnderfireMissionSharedModel>> FollowedUnderfireMissions();

/// For the HUD's badge. 0 until the models are loaded.
int32_t GetTotalActiveEventCount();

}  // namespace EventCounts
}  // namespace Velmora
