#pragma once

#include "core/Core.h"

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
}  // namespace Velmora::Model

/// Taking a memory off its character, for a price. Both throw when the tables name no price for it.
namespace Velmora::MemoryRemoval {

bool IsAffordable(const Model::MemoryModel& memory);
/// Asks the player, and removes it or says why it cannot. `onRemoved` comes late: `Bind` it.
void Offer(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> carrier, Action<> onRemoved);

}  // namespace Velmora::MemoryRemoval
