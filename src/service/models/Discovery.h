#pragma once

#include <cstdint>
#include <string>

#include "core/text/OptionalText.h"
#include "core/types/Enums.h"

namespace Lumo::Sdk {

enum class DiscoverySink : int32_t { Player = 1, Shared = 2, World = 3 };
ENUM_NAMES(DiscoverySink, Player, Shared, World);

/// A searchable record in the service's discovery database.
class IDiscoverable {
public:
    virtual ~IDiscoverable() = default;
};

/// A record whose save fails with a DiscoverableConflictException if it has changed since it was read.
class IConcurrentDiscoverable : public IDiscoverable {
public:
    OptionalText Etag;
};

// A record class declares these as static members for the service to read; the device never looks at them.

struct DiscoveryDatabaseAttribute {
    /// Refuses a blank name.
    explicit DiscoveryDatabaseAttribute(std::string databaseName);

    std::string Name;
};

struct DiscoverableAttribute {
    OptionalText Name;
    OptionalText Query;
};

struct DiscoveryQueryAttribute {
    OptionalText Name;
    OptionalText Query;
};

}  // namespace Lumo::Sdk
