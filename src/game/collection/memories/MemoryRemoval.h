#pragma once

#include "core/Core.h"
#include "service/commands/Refusal.h"

namespace Velmora::Model {
class CharacterModel;
class MemoryModel;
}  // namespace Velmora::Model

/// Taking a memory off its character, for a price.
namespace Velmora::MemoryRemoval {

/// Why the memory cannot be taken off now, or nothing.
std::optional<Lumo::Sdk::Refusal> Refusal(const Shared<Model::MemoryModel>& memory,
                                          const Shared<Model::CharacterModel>& carrier);
/// What the question before a removal says.
enum class Question { PriceAlone, PriceAndHeld };

/// Throws when the tables name no price for it. Asks the player, and removes it or says why it cannot. `onRemoved`
/// comes late: `Bind` it.
void Offer(Shared<Model::MemoryModel> memory, Shared<Model::CharacterModel> carrier, Question question,
           Action<> onRemoved);

}  // namespace Velmora::MemoryRemoval
