#pragma once

#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace Lumo::Sdk {

/// What one command recorded about itself and about the models that it changed.
struct AnalyticsEvent {
    using Fields = OrderedMap<std::string, std::string>;
    using Tree = OrderedMap<std::string, std::vector<Fields>>;

    std::string EventType;
    Fields Properties;
    /// By model class name, the fields of each tracked model that had any.
    Tree Treemap;
};

}  // namespace Lumo::Sdk
