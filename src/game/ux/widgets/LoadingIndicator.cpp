/*
 * Shows one shared spinner while any context still has a condition that does not hold.
 * `StartLoading` files conditions under a context and starts a single polling routine, which drops
 * finished contexts and hides the spinner when none is left.
 */
#include "game/ux/widgets/LoadingIndicator.h"

#include "core/types/Describe.h"
#include "engine/assets/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/PerHost.h"

namespace Velmora {
namespace {

using namespace Engine;

constexpr float c_pollInterval = 0.5f;

}  // namespace

DESCRIBE(LoadingIndicator) {
    type.Base<Component>().REQUIRED_FIELDS(_graphic);
}

Handle<LoadingIndicator> LoadingIndicator::Instance() {
    auto& instance = PerHost<Handle<LoadingIndicator>>();
    // Also true once the object behind the handle is gone, so a new one is made then.
    if (!instance) {
        instance = Instantiate(Resources::LoadTemplate<LoadingIndicator>("widgets/LoadingIndicator"));
        instance->Owner().KeepAcrossScenes();
    }
    return instance;
}

void LoadingIndicator::Reset() {
    // Reads the handle itself, as `Instance` would create an indicator just to reset it.
    const auto instance = PerHost<Handle<LoadingIndicator>>();
    if (!instance) return;
    instance->_polling.Stop();
    instance->_active.Clear();
    // The stopped routine no longer gets to its own last line, so the spinner is hidden here.
    instance->_graphic->SetActive(false);
}

void LoadingIndicator::StartLoading(const std::string& context, Condition condition) {
    StartLoading(context, List<Condition>{std::move(condition)});
}

void LoadingIndicator::StartLoading(const std::string& context, List<Condition> conditions) {
    // A context that is loading already keeps its conditions and gains these.
    _active.GetOrAdd(context).AddRange(std::move(conditions));
    if (!_polling.IsRunning()) _polling = StartRoutine(CoPoll());
}

Routine LoadingIndicator::CoPoll() {
    // Finished contexts are dropped before each check, so conditions that hold from the start show
    // no spinner.
    for (DropFinished(); !_active.empty(); DropFinished()) {
        _graphic->SetActive(true);
        co_await Seconds(c_pollInterval);
    }
    _graphic->SetActive(false);
}

void LoadingIndicator::DropFinished() {
    // A copy, since a condition may register another. Every one is asked, also after one has said no.
    for (const auto& [context, conditions] : OrderedMap(_active)) {
        const int met = conditions.Count([](const Condition& isMet) { return isMet(); });
        // Compares with the present count, not the copy's: if two conditions hold but one of them
        // has just added a third, 2 is not 3 and the context stays.
        if (met == _active.ValueOr(context).Count()) _active.Remove(context);
    }
}

}  // namespace Velmora
