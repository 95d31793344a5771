/*
 * Lists the fields that each discovery command carries; saving a character sends its id along with
 * the record.
 */
#include "model/social/DiscoveryCommands.h"

#include "core/types/Describe.h"

namespace Velmora::Model {

DESCRIBE(SavePlayerInfoCommand) {
    type.Base<ModelCommand>().FIELDS(PlayerInfo);
}

DESCRIBE(SavePlayerCharacterDiscoveryCommand) {
    type.Base<ModelCommand>().FIELDS(PlayerCharacter, Id);
}

DESCRIBE(RemovePlayerCharacterDiscoveryCommand) {
    type.Base<ModelCommand>().FIELDS(Id);
}

}  // namespace Velmora::Model
