/*
 * Offers three ways into the game: the tutorial, the tutorial without its opening, or neither.
 * Each button first goes through Choose, which stores the answer and closes the popup, and then
 * sends the game on its way.
 */
#include "game/tutorial/FTUEDebugPopup.h"

#include "core/types/Describe.h"
#include "engine/platform/Preferences.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellPreferences.h"
#include "game/tutorial/FTUEManager.h"

namespace Velmora {

namespace {

constexpr int32_t c_caseAfterTheTutorial = 2;

}  // namespace

DESCRIBE(FTUEDebugPopup) {
    type.Base<AnimatedPopup>().HANDLERS(OnButtonPlayFTUEClick, OnButtonPlayFTUESkipIntroClick, OnButtonSkipFTUEClick);
}

void FTUEDebugPopup::OnButtonPlayFTUEClick() {
    Choose(true);
    Game().GoToVerdictSceneOrFirstLocation();
}

void FTUEDebugPopup::OnButtonPlayFTUESkipIntroClick() {
    Choose(true);
    // The opening is skipped and a character picked before the scene loads.
    Game().SkipOpeningSequence();
    Game().AutopickPlayerCharacter();
    Game().LoadScene();
}

void FTUEDebugPopup::OnButtonSkipFTUEClick() {
    Choose(false);
    // A player past the verdict has moved on from its case already, maybe beyond the next.
    Game().MarkFTUEVerdictDone([] { Game().ProgressCaseFileMission(c_caseAfterTheTutorial); });
    Game().AutopickPlayerCharacter();
    Game().LoadScene();
}

void FTUEDebugPopup::Choose(bool playsTutorial) {
    FTUEManager::Instance()->SetShouldPlayFTUE(playsTutorial);
    // FTUEManager::IsFTUEComplete compares a stored preference with "Skip", so this spelling has
    // to match there.
    Engine::Preferences::SetString(ShellPreferences::FTUEChoice, playsTutorial ? "Play" : "Skip");
    Engine::Preferences::Save();
    Close();
}

}  // namespace Velmora
