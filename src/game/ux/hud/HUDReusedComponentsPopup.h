#pragma once

#include "client/ui/popups/PopupBase.h"
#include "game/ux/hud/StreetHudCaseButton.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Velmora {

/// The case button of the street, for other screens to slide in.
class HUDReusedComponentsPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    using Cases = const Shared<Model::CaseContainerModel>&;
    using Case = const Shared<Model::CaseProgressionModel>&;

    static void Describe(TypeBuilder<HUDReusedComponentsPopup>& type);

    void ShowCaseProgressionButton(Cases caseContainer, Case currentCase,
                                   StreetHudCaseButton::ButtonStatus forceStatus);
    /// Counts the intel up, and takes no press.
    void ShowCaseProgressionButtonForIntelGathering(Cases caseContainer, Case currentCase, int32_t oldIntelValue);
    /// A press anywhere then takes the call.
    void ShowCassunCalling(Cases caseContainer, Case currentCase);
    void HideCaseProgressionButton();

    void OnClose() override;

private:
    void OnCaseProgressionClicked();

    Handle<StreetHudCaseButton> _caseProgressButton;
    Handle<Engine::Button> _caseProgressButtonAnalytics;
    Handle<Engine::SceneObject> _caseProgressButtonFullScreen;
};

}  // namespace Velmora
