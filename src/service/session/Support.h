#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Core.h"
#include "core/Guid.h"
#include "core/OrderedMap.h"
#include "core/Shared.h"
#include "core/io/Bytes.h"

// What customer support can see of a player, and do to one.

namespace Lumo::Sdk {

class IContentManager;
class IInboxService;
class ILoggingService;
class ISupportService;
class PrimaryModel;

struct SupportViewDefinition {
    std::string Name;
    std::function<Bytes(IContentManager&, PrimaryModel&)> GetView;
};

struct SupportSearchIndexDefinition {
    /// The player's entries in the search index; may be unset.
    std::function<OrderedMap<std::string, std::string>(PrimaryModel&)> GetParameters;
};

enum class SupportExecuteState : int32_t { SessionLoad = 0, SessionOnline = 1 };
enum class SupportCommandType : uint8_t { GameDefined = 0, BlockPlayer = 1 };

/// One action of customer support.
class ISupportContext {
public:
    SupportExecuteState State = SupportExecuteState::SessionLoad;
    SupportCommandType CommandType = SupportCommandType::GameDefined;
    Guid ActionId;
    /// The full name of the command's type.
    std::string Name;

    virtual ~ISupportContext() = default;
    virtual ILoggingService& LoggingService() = 0;
    virtual ISupportService& SupportService() = 0;
    virtual IInboxService& InboxService() = 0;
    /// The command that support prepared.
    virtual Shared<Object> GetCommand(const TypeInfo& type) = 0;
};

class ISupportViewsFeature {
public:
    virtual ~ISupportViewsFeature() = default;
    virtual std::vector<std::string> SupportViews() const = 0;
    virtual Bytes BuildSupportView(std::string_view view) = 0;
};

class ISupportCommandFeature {
public:
    virtual ~ISupportCommandFeature() = default;
    /// Sends the command to the player's inbox. The outcome goes to the context's support service, never to the caller.
    virtual void ExecuteSupportCommand(ISupportContext& context) = 0;
};

class ISupportSearchIndexFeature {
public:
    virtual ~ISupportSearchIndexFeature() = default;
    /// A JSON object of the entries that differ from `previousIndex` and of its entries that are no longer produced.
    virtual std::optional<Bytes> BuildSupportSearchIndex(ByteView previousIndex) = 0;
};

}  // namespace Lumo::Sdk
