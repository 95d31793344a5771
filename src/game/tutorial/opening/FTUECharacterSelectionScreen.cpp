/*
 * Runs the opening ride as one long routine, from fetching what it needs to letting the verdict's
 * scene take over. Prepare comes first, because the later parts use the transition controller that
 * it makes sure of. After that, timelines take turns with popups, and the routine waits for each
 * popup through a Signal that is handed to it. The verdict's scene loads meanwhile with its
 * activation held back until the last timeline has ended. The main camera is off during the ride
 * and is switched on again in OnDisable.
 */
#include "game/tutorial/opening/FTUECharacterSelectionScreen.h"

#include "core/ScopeExit.h"
#include "core/types/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/assets/CharacterLoader.h"
#include "game/location/travel/TransitionController.h"
#include "game/shell/GameManager.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/utilities/ClientUtils.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/opening/CharacterSelectionPopup.h"
#include "game/story/staging/StoryHelpers.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/TransitionPopup.h"
#include "model/content/Config.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using namespace Engine;

namespace {

// Dereferences the instance without a check, so it may be called only after Prepare has finished.
const TransitionController& Skycar() {
    return *TransitionController::Instance();
}

// Waits until the popup has been made, so the fetches in Prepare run one after the other.
template <class Popup>
Routine Fetch() {
    const Signal made;
    Popups().Get<Popup>(made);
    co_await made.Called();
}

}  // namespace

DESCRIBE(FTUECharacterSelectionScreen) {
    type.Base<Component>()
        .FIELDS(_skycarSceneName, _delayBeforeCharacterSelection, _delayAfterCharacterSelection)
        .FIELDS(_delayAfterCassunCall, _flowTestMode);
}

Handle<FTUECharacterSelectionScreen> FTUECharacterSelectionScreen::Instance() {
    return Scenes::FindComponent<FTUECharacterSelectionScreen>();
}

void FTUECharacterSelectionScreen::BeginFTUESkycarSequence(Action<> callback) {
    StartRoutine(StartFTUECharacterSelection(std::move(callback)));
}

void FTUECharacterSelectionScreen::OnDisable() {
    // Undoes the routine's Disable. The camera itself may be gone by now, hence the check.
    if (const auto camera = MainCamera::Instance()) camera->Enable();
}

Routine FTUECharacterSelectionScreen::StartFTUECharacterSelection(Action<> callback) {
    co_await Prepare();
    // The skycar has a camera of its own.
    MainCamera::Instance()->Disable();
    if (callback) callback();

    ClientUtils::DecreaseLoadingPriority();
    // Runs when this scope is left, at its end or by an exception, so the lowered priority does
    // not outlast the ride.
    const ScopeExit restorePriority(&ClientUtils::ResetLoadingPriority);
    const Shared<SceneLoad> verdict = Scenes::LoadAsync("VerdictScene");
    // Lets the load go on behind the ride without the new scene replacing this one before the
    // landing has played.
    verdict->AllowActivation = false;
    Game().UpdateLoadingStep("FTUESkycarSequence_Begin");

    co_await Play(Skycar().BlackToSkycarDirector);
    co_await Seconds(_delayBeforeCharacterSelection);
    // With a character already chosen, the trip to the monitor and back is left out and the ride
    // goes on to the call.
    if (Game().VelmoraModel->Player->PlayerCharacterId.empty()) {
        co_await Play(Skycar().SkycarToMonitorDirector);
        co_await CharacterSelectionScreen();
        co_await Play(Skycar().MonitorToSkycarDirector);
    }
    co_await CassunCall();

    co_await Seconds(_delayAfterCassunCall);
    // Waits for Ready and not for a finished load, since activation is still held back. Doing so
    // before the last timeline means that the scene can follow directly when it ends.
    co_await Until([verdict] { return verdict->Progress() >= SceneLoad::Ready; });
    co_await Play(Skycar().TransitionEndDirector);
    verdict->AllowActivation = true;
    Game().UpdateLoadingStep("VerdictSceneLoaded");
}

Routine FTUECharacterSelectionScreen::Prepare() {
    const Signal cached;
    // Started before the popups are fetched and awaited after them, so that the two overlap.
    CharacterLoader::Instance()->CacheCharacters(Model::GetConfig(Game().Content()).GetPlayerCharacters(), cached);
    co_await Fetch<CharacterSelectionPopup>();
    co_await Fetch<DialoguePopup>();
    co_await Fetch<TransitionPopup>();
    co_await cached.Called();
    // Added to the running scene, which must stay because this routine lives in it; skipped when a
    // controller is already there.
    if (!TransitionController::Instance()) co_await Scenes::LoadAsync(_skycarSceneName, LoadMode::Additive);
}

Routine FTUECharacterSelectionScreen::CharacterSelectionScreen() {
    if (_flowTestMode) {
        co_await Seconds(_delayAfterCharacterSelection);
        co_return;
    }
    const Signal chosen;
    Popups().Open<CharacterSelectionPopup>(OpenFlags::Additive,
                                           [chosen](CharacterSelectionPopup& popup) { popup.Init(chosen); });
    co_await chosen.Called();
}

Routine FTUECharacterSelectionScreen::CassunCall() {
    Game().UpdateLoadingStep("FTUECassunCall_Begin");
    co_await Seconds(_delayAfterCharacterSelection);
    co_await Play(Skycar().CallStartDirector);

    const Signal ended;
    const int32_t call = Model::GetConfig(Game().Content()).NarrativeIdForVerdictIntroductionInSkycar;
    // A popup keeps the flags of its first opening, and later dialogues must lie over the street's HUD.
    OpenOnTop<DialoguePopup>([call, ended](DialoguePopup& dialogue) { dialogue.Init(call, ended, {.Verdict = true}); });
    co_await ended.Called();

    co_await Play(Skycar().CallEndDirector);
    Game().UpdateLoadingStep("FTUECassunCall_End");
}

// Not a coroutine itself: the directors are swapped as soon as it is called, and the wait is
// handed back for the caller to await.
Routine FTUECharacterSelectionScreen::Play(Handle<Director> director) {
    StoryHelpers::SwapDirectors(_currentDirector, director);
    return StoryHelpers::WaitForEndOfDirector(director);
}

}  // namespace Velmora
