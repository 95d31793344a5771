/*
 * Gathers what a command recorded and what the tracked models report, and sends both as one event.
 * RecordCommandInfo turns on TrackAnalytics, without which SendEvents returns at once. Models
 * given to Track wait until an event is built, when each gets a view or joins an equal one already
 * held. Views stay from one event to the next, which lets them report only changes.
 */
#include "service/analytics/AnalyticsManager.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/commands/ModelCommandContext.h"
#include "service/commands/Services.h"

namespace Lumo::Sdk::Analytics {

void AnalyticsScope::TryClearScope() {
    if (HasScope() && _scopeEnded) *this = {};
}

void AnalyticsScope::AttachScope(IRecordable& recordable, bool tryClearScope) {
    if (!HasScope()) return;
    recordable.RecordField("scope_id", _scopeId);
    // Clearing comes after recording, so a scope that has ended still marks this record.
    if (tryClearScope) TryClearScope();
}

AnalyticsManager::AnalyticsManager(std::unique_ptr<Recordable> commandRecord) : _recordable(std::move(commandRecord)) {}

void AnalyticsManager::RegisterAnalyzable(Shared<IAnalyzable>, Shared<Recordable>) {}

void AnalyticsManager::Track(Shared<IAnalyzable> analyzable, Shared<Recordable> properties) {
    _pending.push_back({std::move(analyzable), std::move(properties)});
}

void AnalyticsManager::RecordCommandInfo(std::string commandType) {
    _recordable->ParentName = std::move(commandType);
    TrackAnalytics = true;
}

void AnalyticsManager::RecordCommandFailure(std::string_view message) {
    _recordable->RecordField(FieldNames::CommandFailedMessage, message);
}

void AnalyticsManager::SendEvents() {
    if (!TrackAnalytics) return;
    _scope.AttachScope(*_recordable, true);
    // Checked before the event is built, because GetCommandRecordable reads the time through this
    // pointer.
    if (!Context) throw InvalidOperationException("The analytics manager has no command context");
    const AnalyticsEvent event{"model_event", GetCommandRecordable().PopRecords(), GetModelAnalytics()};
    Context->LumoContext().AnalyticService().SendEvent(event);
}

Recordable& AnalyticsManager::GetCommandRecordable() {
    _scope.AttachScope(*_recordable, true);
    _recordable->RecordField("command_type", _recordable->ParentName);
    _recordable->RecordField("command_time", Context->Time);
    return *_recordable;
}

AnalyticsEvent::Tree AnalyticsManager::GetModelAnalytics() {
    AdoptPending();
    AnalyticsEvent::Tree tree;
    // A view that threw is dropped and reports again only if its model is tracked anew; one with
    // nothing to report stays.
    std::erase_if(_inspectables, [&](const auto& view) { return !TryCollect(*view, tree); });
    return tree;
}

void AnalyticsManager::AdoptPending() {
    // The exchange empties the list before the loop, so a model tracked meanwhile waits for the
    // next event and cannot disturb the iteration.
    for (const auto& [analyzable, properties] : std::exchange(_pending, {})) {
        auto view = analyzable->GetAnalyticsView();
        auto tracked = std::ranges::find_if(_inspectables, [&](const auto& other) { return other->Equals(*view); });
        // An equal view is kept in place of the new one, since it holds the copy that changes are
        // measured against.
        if (tracked == _inspectables.end()) tracked = _inspectables.insert(tracked, std::move(view));
        if (properties) (*tracked)->RecordProperties(*properties);
    }
}

bool AnalyticsManager::TryCollect(IEmitsRecords& view, AnalyticsEvent::Tree& tree) {
    try {
        Recordable& record = view.GetRecordable();
        if (record.HasRecords()) {
            // Attached only once the record is known to have fields, so a scope id alone never
            // puts a model into the event.
            _scope.AttachScope(record, false);
            tree.GetOrAdd(record.ParentName).push_back(record.PopRecords());
        }
        return true;
    } catch (const std::exception& error) {
        Context->LumoContext().LoggingService().Warn([&] {
            return Format("Error in collecting model snapshots of command {0}, message: {1}, stack: {2}",
                          _recordable->ParentName, error.what(), ErrorText(error));
        });
        // One failing model costs only its own report; the rest of the event is still sent.
        return false;
    }
}

}  // namespace Lumo::Sdk::Analytics
