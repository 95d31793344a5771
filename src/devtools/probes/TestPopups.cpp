/*
 * Drives three small test popups: one overrides the map's pan speed, one turns a border object,
 * and one grants waiting rewards over several frames. Each describes its fields and click handlers
 * to the type system, which the scene's objects and buttons are tied to by name.
 */
#include "devtools/probes/TestPopups.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/map/camera/MapCamera.h"
#include "game/shell/GameManager.h"
#include "model/economy/CashierModel.h"

namespace Velmora {

DESCRIBE(MapTestPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_inputText, _panSpeedText, _setupRoot, _testRoot)
        .HANDLERS(OnSetSpeedButtonClicked, OnClearButtonClicked);
}

void MapTestPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _inputText->SetText("");
}

void MapTestPopup::OnSetSpeedButtonClicked() {
    const Optional<float> speed = Strings::TryParseFloat(_inputText->Text());
    // Text that does not parse, or parses to infinity or NaN, leaves both the speed and the
    // visible panel as they were.
    if (!speed || !std::isfinite(*speed)) return;
    // Writes through a reference to a setting that the map cameras share, so it outlives this
    // popup.
    MapCamera::DragSpeedOverride() = *speed;
    _panSpeedText->SetText(Format("Pan Speed: {0}", *speed));
    _setupRoot->SetActive(false);
    _testRoot->SetActive(true);
}

// Only swaps the panels back; the speed override stays in force.
void MapTestPopup::OnClearButtonClicked() {
    _setupRoot->SetActive(true);
    _testRoot->SetActive(false);
}

DESCRIBE(ScreenBorderDebugPopup) {
    type.Base<AnimatedPopup>().REQUIRED_FIELDS(_border);
}

void ScreenBorderDebugPopup::Init(float angle) {
    _border->SetLocalEulerAngles({0, angle, 0});
}

DESCRIBE(GachaSimulatorPopup) {
    type.Base<AnimatedPopup>()
        .FIELDS(_boxId, _numberOfPullsIntoBox, _numberOfPulls, _rarityOverride)
        .REQUIRED_FIELDS(_numberOfPullsText, _numberOfPullsIntoBoxText, _boxIdText)
        .FIELDS(_pullAll)
        .HANDLERS(OnStartClicked);
}

void GachaSimulatorPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _numberOfPullsIntoBoxText->SetText(Format("Pulls ber box: {0}", _numberOfPullsIntoBox));
    _numberOfPullsText->SetText(Format("Pulls: {0}", _numberOfPulls));
    _boxIdText->SetText("Box: " + Strings::Join(_boxId, ", "));
}

void GachaSimulatorPopup::OnStartClicked() {
    StartRoutine(ConsumeRewards());
}

Engine::Routine GachaSimulatorPopup::ConsumeRewards() {
    constexpr int c_grantsPerFrame = 50;
    // Held as a local list because the routine spans frames while it walks by index.
    const List<Shared<Model::RewardEntry>> entries = Game().VelmoraModel->Cashier->RewardEntries;
    for (int i = 0; i < entries.Count(); ++i) {
        // Entries already consumed are skipped, so a second start does not grant them again.
        if (!entries[i]->AvailableToPlayer || entries[i]->IsConsumed()) continue;
        // Spreads the work over frames. With 120 entries, all waiting, it pauses before entries 0,
        // 50, 100 and 119.
        if (i % c_grantsPerFrame == 0 || i == entries.Count() - 1) co_await Engine::NextFrame();
        Game().ConsumeReward(entries[i]->Id);
    }
}

}  // namespace Velmora
