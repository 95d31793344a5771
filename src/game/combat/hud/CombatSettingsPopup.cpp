/*
 * Stops game time while the pause menu is open, and offers the two sound switches and the forfeit.
 * A forfeit is checked when the button is pressed and again once the player confirms, because the
 * battle's state may differ by then.
 */
#include "game/combat/hud/CombatSettingsPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/Prompts.h"
#include "game/ux/SoundSwitch.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"

namespace Velmora::UX::Popup {
namespace {

using namespace Engine;

/// The rules run ahead of the screen, so the last blow may still be playing when the outcome has been booked.
bool IsDecided(const Model::CombatModel& battle) {
    using enum Model::ActionType;
    // The whole list is searched, not just its last entry, so an outcome counts wherever it stands
    // among the actions.
    return battle.TurnActions.Any([](const Model::TurnAction& step) {
        return step.Type == Victory || step.Type == Defeat || step.Type == Forfeit;
    });
}

}  // namespace

DESCRIBE(CombatSettingsPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_musicToggle, _effectsToggle)
        .HANDLERS(ToggleMusicClick, ToggleEffectsClick, ButtonForfeitClicked);
}

void CombatSettingsPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    _musicToggle->SetOnSilently(SoundSwitch::Music.IsOn());
    _effectsToggle->SetOnSilently(SoundSwitch::Effects.IsOn());
    // OnClose has to undo this, or everything that runs on scaled time stays frozen after the menu
    // is gone.
    Time::SetScale(0);
}

void CombatSettingsPopup::OnClose() {
    AnimatedPopup::OnClose();
    Time::SetScale(1);
}

void CombatSettingsPopup::ToggleMusicClick(bool on) {
    SoundSwitch::Music.Set(on);
}

void CombatSettingsPopup::ToggleEffectsClick(bool on) {
    SoundSwitch::Effects.Set(on);
}

void CombatSettingsPopup::ButtonForfeitClicked() {
    // The question is put only if the command would be accepted now; otherwise the player sees the
    // reason at once.
    if (const auto refusal = Game().Check<Model::ForfeitCombatCommand>(Game().VelmoraModel)) {
        return Prompts::Refuse(*refusal);
    }
    Prompts::Confirm("LOC_UI_FORFEIT_CONFIRMATION", Bind(this, &CombatSettingsPopup::Forfeit));
}

void CombatSettingsPopup::Forfeit() {
    // Closing comes first, so time runs again whichever of the checks below ends the call.
    Close();
    if (Game().Check<Model::ForfeitCombatCommand>(Game().VelmoraModel)) return;
    if (!IsDecided(*Game().VelmoraModel->Combat)) Game().Execute<Model::ForfeitCombatCommand>(Game().VelmoraModel);
}

}  // namespace Velmora::UX::Popup
