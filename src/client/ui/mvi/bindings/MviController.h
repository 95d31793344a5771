#pragma once

#include <limits>

#include "client/ui/mvi/bindings/MviBindingBase.h"

namespace Lumo::Sdk {
class CommandPipeline;
class SharedModel;
}  // namespace Lumo::Sdk

namespace Kestrix::Sdk::UX::Mvi::Bindings {

enum class IntervalUpdateUnit { None, Frames, Milliseconds };

/// The root of a bound screen. It binds all below it to a view model and looks for changes, at most once a frame: every
/// second, or as the `With...` calls say.
class MviController final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviController>& type);

    /// Given to the logger of the whole kit when the controller is created.
    Logging::LogLevel LogLevel = Logging::LogLevel::Warn;

    MviController& Bind(Shared<ViewModelBase> viewModel);

    // Each of these ends the default interval, but not one that `WithIntervalUpdates` sets.
    MviController& WithUpdatesAfterCommands(Lumo::Sdk::CommandPipeline& pipeline);
    MviController& WithUpdatesAfterSharedMessages(Lumo::Sdk::CommandPipeline& pipeline);
    MviController& WithUpdatesAfterSharedCommands(Lumo::Sdk::CommandPipeline& pipeline);
    MviController& WithUpdatesAfterSharedCommands(Lumo::Sdk::CommandPipeline& pipeline,
                                                  const Shared<Lumo::Sdk::SharedModel>& sharedModel);

    /// At every whole multiple of the amount, which must be 1 or more.
    MviController& WithIntervalUpdates(IntervalUpdateUnit unit, int intervalAmount);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Changed(const Value&, const Value&) override {}

    auto UpdateRequest();
    int64_t CurrentCount() const;

    IntervalUpdateUnit _intervalUnit = IntervalUpdateUnit::Milliseconds;
    int _updateInterval = 1000;
    bool _forceUpdateOnIntervals = false;
    int64_t _nextUpdateAt = std::numeric_limits<int64_t>::min();
    bool _updatePending = false;
};

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
