#pragma once

#include "core/Core.h"
#include "core/Guid.h"
#include "engine/routines/Routine.h"

namespace Velmora::Guilds {

/// All that the controllers of this folder need of the application, so that a test can run several clients at once.
class IShell {
public:
    virtual ~IShell() = default;

    virtual bool IsOffline() const = 0;
    /// The routine outlives the screen that caused it, but not the session.
    virtual void StartRoutine(Engine::Routine routine) = 0;
    virtual void ShowGuildFull() = 0;

    // For the outside services.
    virtual void JoinedGuild(Guid guildId) = 0;
    virtual void LeftGuild(Guid guildId) = 0;
};

/// The running game's.
Shared<IShell> ApplicationShell();

}  // namespace Velmora::Guilds
