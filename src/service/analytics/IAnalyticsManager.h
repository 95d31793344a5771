#pragma once

#include "service/analytics/IAnalyzable.h"
#include "service/analytics/Recordable.h"

namespace Lumo::Sdk::Analytics {

/// Ties the events of several commands together: the id goes on each of them, and on one more after EndScope.
class IAnalyticsScope {
public:
    virtual ~IAnalyticsScope() = default;
    /// 0 means no scope.
    virtual void StartScope(uint64_t scopeId) = 0;
    virtual void EndScope() = 0;
};

/// What a command sees of analytics.
class IAnalyticsManager {
public:
    /// A command switches this off to go unreported; the next one starts with it on again.
    bool TrackAnalytics = true;

    virtual ~IAnalyticsManager() = default;
    /// The record of the command now running.
    virtual IRecordable& Analytics() = 0;
    virtual IAnalyticsScope& Scope() = 0;
    virtual void RegisterAnalyzable(Shared<IAnalyzable> analyzable, Shared<Recordable> properties) = 0;
};

}  // namespace Lumo::Sdk::Analytics
