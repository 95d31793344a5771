/*
 * Drives a bound screen: Bind gives the view model to the bindings below and starts them from the
 * view model itself, and OnUpdate later has its Watcher look for changes. Pipeline events and the
 * interval do no checking themselves; they raise _updatePending, so several requests before one
 * update lead to a single check.
 */
#include "client/ui/mvi/bindings/MviController.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "pipeline/CommandPipeline.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

using Lumo::Sdk::CommandPipeline;

DESCRIBE(MviController) {
    type.Base<MviBindingBase>().FIELDS(LogLevel);
}

MviController& MviController::Bind(Shared<ViewModelBase> viewModel) {
    Initialize(std::move(viewModel));
    InitializeMviBindingBase(ViewModel, Owner(), false);
    // Observed and not shared, or the view model's own watcher would keep it alive.
    BindChildren("", ViewModel.Get());
    return *this;
}

/// A handler for any event of the pipeline. Its subscription ends with the controller.
auto MviController::UpdateRequest() {
    // WithIntervalUpdates sets both the flag and the unit, so its interval stays whichever of the
    // calls comes first.
    if (!_forceUpdateOnIntervals) _intervalUnit = IntervalUpdateUnit::None;
    return [this](const auto&...) { _updatePending = true; };
}

MviController& MviController::WithUpdatesAfterCommands(CommandPipeline& pipeline) {
    // UpdateRequest has a deduced return type, so its definition must stay above this first use.
    pipeline.OnCommandExecuted.Add(this, UpdateRequest());
    return *this;
}

MviController& MviController::WithUpdatesAfterSharedMessages(CommandPipeline& pipeline) {
    pipeline.OnSharedMessage.Add(this, UpdateRequest());
    return *this;
}

MviController& MviController::WithUpdatesAfterSharedCommands(CommandPipeline& pipeline) {
    pipeline.OnSharedCommandExecuted.Add(this, UpdateRequest());
    return *this;
}

MviController& MviController::WithUpdatesAfterSharedCommands(CommandPipeline& pipeline,
                                                             const Shared<Lumo::Sdk::SharedModel>& sharedModel) {
    pipeline.RegisterOnSharedCommandExecuted(sharedModel, this, UpdateRequest());
    return *this;
}

MviController& MviController::WithIntervalUpdates(IntervalUpdateUnit unit, int intervalAmount) {
    // OnUpdate divides by the interval, so 0 must not get through.
    if (intervalAmount < 1) throw ArgumentOutOfRangeException("The interval must be 1 or more");
    _forceUpdateOnIntervals = true;
    _intervalUnit = unit;
    _updateInterval = intervalAmount;
    return *this;
}

void MviController::OnCreate() {
    // The logger is shared, so the controller created last decides the level for all.
    Log().SetLogLevel(LogLevel);
}

void MviController::OnUpdate() {
    if (!ViewModel) return;
    const int64_t count = CurrentCount();
    if (_intervalUnit != IntervalUpdateUnit::None && count >= _nextUpdateAt) _updatePending = true;
    if (!_updatePending) return;

    // The next whole multiple: at 2350 with 1000 it is 2350 + 1000 - 350 = 3000, and at exactly
    // 3000 it is 4000. Multiples missed in a long frame are not made up for.
    _nextUpdateAt = count + _updateInterval - count % _updateInterval;
    try {
        // A listener may bind the screen to another view model.
        Shared(ViewModel)->Watcher.Check();
    } catch (const std::exception&) {
        throw Exception("Binding update failed for " + GetSceneObjectPath(Owner()), std::current_exception());
    }
    // Not reached when Check throws, so the request stands and the next update tries again.
    _updatePending = false;
}

int64_t MviController::CurrentCount() const {
    switch (_intervalUnit) {
        case IntervalUpdateUnit::Milliseconds: return int64_t(Engine::Time::PreciseNow() * 1000);
        case IntervalUpdateUnit::Frames: return Engine::Time::FrameCount();
        case IntervalUpdateUnit::None: break;
    }
    return 0;
}

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
