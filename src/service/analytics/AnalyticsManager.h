#pragma once

#include <memory>
#include <vector>

#include "service/analytics/Analyzable.h"
#include "service/analytics/IAnalyticsManager.h"

namespace Lumo::Sdk {
class ModelCommandContext;
}

namespace Lumo::Sdk::Analytics {

class AnalyticsScope final : public IAnalyticsScope {
public:
    void StartScope(uint64_t scopeId) override { _scopeId = scopeId; }
    void EndScope() override { _scopeEnded = _scopeEnded || HasScope(); }
    bool HasScope() const { return _scopeId != 0; }
    /// Forgets a scope that has ended.
    void TryClearScope();
    void AttachScope(IRecordable& recordable, bool tryClearScope);

private:
    uint64_t _scopeId = 0;
    bool _scopeEnded = false;
};

/// Sends one "model_event" for each command that the model host runs from bytes. The client's manager keeps no field
/// and tracks no model; a host that wants them passes a record that keeps its fields and overrides RegisterAnalyzable.
class AnalyticsManager : public IAnalyticsManager {
public:
    struct FieldNames {
        static constexpr std::string_view CommandFailedMessage = "command_failed_message";
    };

    /// Set by the model host, which owns it.
    ModelCommandContext* Context = nullptr;

    explicit AnalyticsManager(std::unique_ptr<Recordable> commandRecord = std::make_unique<Recordable>());

    IRecordable& Analytics() override { return *_recordable; }
    AnalyticsScope& Scope() override { return _scope; }
    void RegisterAnalyzable(Shared<IAnalyzable> analyzable, Shared<Recordable> properties) override;

    void RecordCommandInfo(std::string commandType);
    void RecordCommandFailure(std::string_view message);
    void SendEvents();

protected:
    /// Reports the model from the next event on, with `properties` (if any) merged into its record.
    void Track(Shared<IAnalyzable> analyzable, Shared<Recordable> properties);

private:
    struct AnalyzableContainer {
        Shared<IAnalyzable> Analyzable;
        Shared<Recordable> Properties;
    };

    Recordable& GetCommandRecordable();
    AnalyticsEvent::Tree GetModelAnalytics();
    void AdoptPending();
    bool TryCollect(IEmitsRecords& view, AnalyticsEvent::Tree& tree);

    AnalyticsScope _scope;
    std::vector<AnalyzableContainer> _pending;
    std::vector<Shared<IEmitsRecords>> _inspectables;
    std::unique_ptr<Recordable> _recordable;
};

}  // namespace Lumo::Sdk::Analytics
