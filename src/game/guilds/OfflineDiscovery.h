#pragma once

#include "core/Core.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora {
class PlayerInfoController;
}

namespace Velmora::Guilds {

class GuildController;

/// Has an offline pipeline answer for the records that the device knows: the player's own, their characters' and their
/// guild's. Does nothing online. `guilds` may be empty.
void AnswerDiscoveryOffline(const Shared<Lumo::Sdk::CommandPipeline>& pipeline, Handle<PlayerInfoController> players,
                            Handle<GuildController> guilds);

}  // namespace Velmora::Guilds
