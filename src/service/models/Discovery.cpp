/*
 * Rejects blank discovery database names at construction, testing the member because the parameter
 * has already been moved from.
 */
#include "service/models/Discovery.h"

#include "core/Errors.h"
#include "core/text/Strings.h"

namespace Lumo::Sdk {

DiscoveryDatabaseAttribute::DiscoveryDatabaseAttribute(std::string databaseName) : Name(std::move(databaseName)) {
    if (Strings::Trim(Name).empty()) {
        throw ArgumentNullException("Discovery database name cannot be null, empty or consist of whitespaces");
    }
}

}  // namespace Lumo::Sdk
