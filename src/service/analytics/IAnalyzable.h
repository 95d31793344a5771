#pragma once

#include "core/Shared.h"

namespace Lumo::Sdk::Analytics {

class IEmitsRecords;

/// A model that offers an analytics view.
class IAnalyzable {
public:
    virtual ~IAnalyzable() = default;
    virtual Shared<IEmitsRecords> GetAnalyticsView() = 0;
};

}  // namespace Lumo::Sdk::Analytics
