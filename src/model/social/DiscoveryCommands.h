/*
 * Wraps profile and roster records in commands whose Execute is empty, so their fields are all
 * that matters. Saving a character works out the record's id itself, while removing one is given
 * the id by the caller.
 */
#pragma once

#include "model/Sdk.h"
#include "model/social/Discovery.h"

// These only carry a discovery record to the service, which stores it; on the device there is nothing to do.

namespace Velmora::Model {

class SavePlayerInfoCommand : public ModelCommand {
public:
    Shared<Discovery::PlayerDataInfoDiscovery> PlayerInfo;

    SavePlayerInfoCommand() = default;
    explicit SavePlayerInfoCommand(Shared<Discovery::PlayerDataInfoDiscovery> playerInfo)
        : PlayerInfo(std::move(playerInfo)) {}

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<SavePlayerInfoCommand>& type);
};

class SavePlayerCharacterDiscoveryCommand : public ModelCommand {
public:
    Shared<Discovery::PlayerCharacterDiscovery> PlayerCharacter;
    OptionalText Id;

    SavePlayerCharacterDiscoveryCommand() = default;
    // The pointer is copied, not moved, because the id is read through it afterwards. It must not
    // be null. The id is taken once and does not follow later changes to the record.
    explicit SavePlayerCharacterDiscoveryCommand(Shared<Discovery::PlayerCharacterDiscovery> character)
        : PlayerCharacter(character), Id(character->GetId()) {}

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<SavePlayerCharacterDiscoveryCommand>& type);
};

class RemovePlayerCharacterDiscoveryCommand : public ModelCommand {
public:
    OptionalText Id;

    RemovePlayerCharacterDiscoveryCommand() = default;
    // Expects the text that GetId gives: RefId 42 of player P is "P_42".
    explicit RemovePlayerCharacterDiscoveryCommand(std::string id) : Id(std::move(id)) {}

    void Execute(ModelCommandContext&) override {}

    static void Describe(TypeBuilder<RemovePlayerCharacterDiscoveryCommand>& type);
};

}  // namespace Velmora::Model
