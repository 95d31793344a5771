/*
 * Declares the factory through which the service core obtains a game's session from a small
 * context; the forward declarations suffice, since the types are only named in pointers,
 * references and template arguments.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Guid.h"
#include "core/Shared.h"

namespace Lumo::Sdk {

class GameManager;
class ILoggingService;
struct ContentDefinition;

struct CreateSessionContext {
    Guid PublicId;
    std::string CurrentVersion = {};
    bool IsNew = false;
    // May be null; the context does not own it.
    ILoggingService* LoggingService = nullptr;
};

/// How a game plugs into the service core.
class IGameEntryPoint {
public:
    virtual ~IGameEntryPoint() = default;
    virtual Shared<GameManager> CreateSession(const CreateSessionContext& context) = 0;
};

class IClientGameEntryPoint : public IGameEntryPoint {
public:
    virtual const std::vector<ContentDefinition>& ContentDefinitions() const = 0;
};

}  // namespace Lumo::Sdk
