/*
 * Lends the street's case button to other screens. The intel and the call variants first set up
 * the button's controls and then pass through ShowCaseProgressionButton, which activates the
 * button, refreshes it and plays the slide from its start. Hiding plays the same slide backwards
 * but leaves the objects active; OnClose deactivates them.
 */
#include "game/ux/hud/HUDReusedComponentsPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/Tween.h"
#include "engine/ui/controls/Button.h"
#include "game/story/cases/CaseProgressionPopup.h"
#include "game/ux/Popups.h"

namespace Velmora {
namespace {

using ButtonStatus = StreetHudCaseButton::ButtonStatus;

constexpr std::string_view c_slide = "HUDReusedCaseProgressionShow";

}  // namespace

DESCRIBE(HUDReusedComponentsPopup) {
    type.Base<PopupBase>()
        .REQUIRED_FIELDS(_caseProgressButton, _caseProgressButtonAnalytics, _caseProgressButtonFullScreen)
        .HANDLERS(OnCaseProgressionClicked);
}

void HUDReusedComponentsPopup::ShowCaseProgressionButton(Cases caseContainer, Case currentCase,
                                                         ButtonStatus forceStatus) {
    _caseProgressButton->Owner().SetActive(true);
    _caseProgressButton->UpdateVisualisation(caseContainer, currentCase, forceStatus);
    Engine::Tweens::Rewind(c_slide);
    Engine::Tweens::Play(c_slide);
}

void HUDReusedComponentsPopup::ShowCaseProgressionButtonForIntelGathering(Cases caseContainer, Case currentCase,
                                                                          int32_t oldIntelValue) {
    // Comes before the refresh in ShowCaseProgressionButton, as the intel count is set going
    // there.
    _caseProgressButton->ForcePreviousIntelValue(oldIntelValue);
    _caseProgressButtonAnalytics->SetInteractable(false);
    ShowCaseProgressionButton(caseContainer, currentCase, ButtonStatus::GatherIntel);
}

void HUDReusedComponentsPopup::ShowCassunCalling(Cases caseContainer, Case currentCase) {
    _caseProgressButtonAnalytics->SetInteractable(true);
    // None forces nothing: the button works out its status from the cases, so it shows a call only
    // if they call for one.
    ShowCaseProgressionButton(caseContainer, currentCase, ButtonStatus::None);
    _caseProgressButtonFullScreen->SetActive(true);
}

void HUDReusedComponentsPopup::HideCaseProgressionButton() {
    Engine::Tweens::PlayBackwards(c_slide);
}

void HUDReusedComponentsPopup::OnClose() {
    _caseProgressButton->Owner().SetActive(false);
    // ShowCassunCalling turns this on and sliding the button away does not turn it off, so it
    // stays until the popup closes.
    _caseProgressButtonFullScreen->SetActive(false);
    PopupBase::OnClose();
}

void HUDReusedComponentsPopup::OnCaseProgressionClicked() {
    Popups().Open<CaseProgressionPopup>(OpenFlags::Additive);
    Popups().Close<HUDReusedComponentsPopup>();
}

}  // namespace Velmora
