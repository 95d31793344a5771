#pragma once

#include <functional>
#include <memory>

#include "support/model/TestPlayer.h"

namespace Velmora::Model {

/// A state of a new player in which the command that `Make` returns is refused with a message that starts with
/// `Refusal`, or runs when that is empty.
struct CommandState {
    std::string Refusal;
    std::function<Shared<ModelCommand>(Testing::TestPlayer&)> Make;
    /// A fixture of its own, else a plain `TestPlayer`. Shared, so that the fixture is deleted as what it is: the
    /// player has no virtual destructor.
    std::function<std::shared_ptr<Testing::TestPlayer>()> NewPlayer = {};
};

/// By the command's type name.
using CommandStates = OrderedMap<std::string, List<CommandState>>;

/// A state on a new `Fixture`, a test player with more to it.
template <class Fixture>
CommandState StateOf(std::string refusal, std::function<Shared<ModelCommand>(Fixture&)> make) {
    return {std::move(refusal), [make](Testing::TestPlayer& player) { return make(static_cast<Fixture&>(player)); },
            [] { return std::make_shared<Fixture>(); }};
}

CommandStates CaseCommandStates();
CommandStates CharacterCommandStates();
CommandStates CombatCommandStates();
CommandStates EconomyCommandStates();
CommandStates GuildCommandStates();
CommandStates MemoryCommandStates();
CommandStates MissionBattleCommandStates();
CommandStates PlayerCommandStates();
CommandStates RaidCommandStates();
CommandStates SocialCommandStates();
CommandStates SoloClueCommandStates();
CommandStates TimedMissionCommandStates();
CommandStates TutorialCommandStates();
CommandStates UnderfireCommandStates();

}  // namespace Velmora::Model
