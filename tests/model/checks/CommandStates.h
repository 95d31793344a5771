#pragma once

#include <functional>

#include "support/model/TestPlayer.h"

namespace Velmora::Model {

/// A state of a new player in which the command that `Make` returns is refused with a message that starts with
/// `Refusal`, or runs when that is empty.
struct CommandState {
    std::string Refusal;
    std::function<Shared<ModelCommand>(Testing::TestPlayer&)> Make;
    /// A fixture of its own, else a plain `TestPlayer`.
    std::function<std::unique_ptr<Testing::TestPlayer>()> NewPlayer = {};
};

/// By the command's type name.
using CommandStates = OrderedMap<std::string, List<CommandState>>;

CommandStates CaseCommandStates();
CommandStates CharacterCommandStates();
CommandStates EconomyCommandStates();
CommandStates GuildCommandStates();
CommandStates MemoryCommandStates();
CommandStates PlayerCommandStates();
CommandStates SocialCommandStates();
CommandStates SoloClueCommandStates();
CommandStates TimedMissionCommandStates();
CommandStates TutorialCommandStates();

}  // namespace Velmora::Model
