/*
 * Follows one load: callers name each step as it begins, which times the step before it, and poll
 * IsComplete until the sequence, the assets and the texts are all done.
 */
#include "game/shell/startup/LoadingProgress.h"

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "client/ui/localization/Localization.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Time.h"
#include "game/ux/Localization.h"

namespace Velmora {

void LoadingProgress::Restart() {
    ReadyToEnter = InitialAssetsLoaded = LocalizationLoaded = false;
    _timestamp = Engine::Time::UnscaledNow();
}

void LoadingProgress::RecordStep(const std::string& stepName, const std::string& sceneName) {
    // A repeat leaves the clock alone, so a wait polled over many frames is timed as a whole.
    if (stepName == _lastStep) return;
    _lastStep = stepName;

    const float now = Engine::Time::UnscaledNow();
    // Reads the old start and sets the new one together: a step recorded at 12.0 after one at 9.5
    // reports 2.5, which belongs to the earlier step.
    const float duration = now - std::exchange(_timestamp, now);
    Engine::Analytics::CustomEvent("Loading_Step", {{"StepName", stepName}, {"PreviousStepDuration", duration}});
    Kestrix::Sdk::Analytics::ClientAnalyticsManager::Instance()
        ->CreateEvent("Loading_Step")
        .AddProperty("Step", stepName)
        .AddProperty("PreviousStepDuration", duration)
        .Send();

    // Until the texts are loaded, the raw step name is shown.
    const bool hasTexts = Kestrix::Sdk::UX::Globalization::Localization::Instance()->AppPackageLoaded();
    State = hasTexts ? Texts().GetLoadingStepName(stepName, sceneName) : stepName;
}

bool LoadingProgress::IsComplete() {
    if (!ReadyToEnter) return false;
    if (InitialAssetsLoaded && LocalizationLoaded) return true;

    RecordStep(InitialAssetsLoaded  ? "WaitingForLocalization"
               : LocalizationLoaded ? "WaitingForAssets"
                                    : "WaitingForAssetsAndLocalization");
    return false;
}

}  // namespace Velmora
