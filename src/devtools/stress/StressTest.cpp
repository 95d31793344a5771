/*
 * Runs the stress test's screen. At the start of the scene the controller closes other popups and
 * opens the setup popup, handing it the spawner that the buttons then drive. The popup switches
 * between two panels, one for entering a number and one for watching the result, and exactly one
 * of them is active at a time.
 */
#include "devtools/stress/StressTest.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "devtools/stress/UnitSpawner.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"

namespace Velmora {

DESCRIBE(StressTestController) {
    type.Base<Component>().REQUIRED_FIELDS(_spawner);
}

void StressTestController::OnStart() {
    Popups().CloseAll();
    OpenOnTop<StressTestSetupPopup>(
        [spawner = _spawner](StressTestSetupPopup& popup) { popup.SetUnitSpawner(spawner); });
}

DESCRIBE(StressTestSetupPopup) {
    type.Base<AnimatedPopup>()
        .FIELDS(FpsUpdateInterval)
        .REQUIRED_FIELDS(_inputText, _fpsText, _characterAmountText, _setupRoot, _testRoot)
        .HANDLERS(OnSpawnButtonClicked, OnClearButtonClicked, Leave);
}

void StressTestSetupPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _inputText->SetText("");
    ShowTestPanel(false);
}

void StressTestSetupPopup::OnUpdate() {
    // Both texts change only in a frame in which the meter says so, so the character count can lag
    // behind the spawner.
    if (!_meter.CountFrame()) return;
    _fpsText->SetText("FPS: " + _meter.Reading());
    if (_unitSpawner) _characterAmountText->SetText(Format("Characters: {0}", _unitSpawner->GetActualUnitCount()));
}

void StressTestSetupPopup::OnSpawnButtonClicked() {
    const Optional<int32_t> count = Strings::TryParseInt(_inputText->Text());
    // Text that is not a number leaves the setup panel open and spawns nothing.
    if (!count) return;
    // Set before the start, since the spawning routine takes its count from this field.
    _unitSpawner->UnitCount = *count;
    _unitSpawner->StartSpawnUnits();
    ShowTestPanel(true);
}

void StressTestSetupPopup::OnClearButtonClicked() {
    _unitSpawner->ClearUnits();
    ShowTestPanel(false);
}

void StressTestSetupPopup::Leave() {
    Close();
    Game().ReturnToStreet();
}

void StressTestSetupPopup::ShowTestPanel(bool shown) {
    _setupRoot->SetActive(!shown);
    _testRoot->SetActive(shown);
}

}  // namespace Velmora
