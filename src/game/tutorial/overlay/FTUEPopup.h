#pragma once

#include <vector>

#include "client/ui/popups/PopupBase.h"
#include "engine/scene/Maths.h"
#include "game/tutorial/overlay/FTUEControl.h"
#include "game/tutorial/overlay/PanelPlacement.h"

namespace Engine {
class Image;
class Label;
class Widget;
}  // namespace Engine

namespace Velmora {

namespace Model {
struct FTUE;
}

class FTUEHighlight;
class Highlighter;

/// Shows the tutorial's current step over whatever screen the player is on, waits for what the step asks, and completes
/// it. Cards, dialogues and the player's name are handed to their own popups. See docs/tutorial.md.
class FTUEPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<FTUEPopup>& type);

    void Init();
    /// The step that it is showing; empty while it is closed.
    const Shared<Model::FTUE>& Step() const { return _step; }
    /// The step is on the screen, its delays are over, and it is not yet completing.
    bool IsInteractionAllowed() const;

    void OnOpen() override;
    void OnClose() override;

private:
    void Reset();
    Engine::Routine DoInit();
    Engine::Routine ShowCard();
    void GiveWay(const std::string& problem);
    void AskForName();
    void RevealWidget();
    void PlayDialogue();
    void ShowOverlay();
    void HighlightRelevantWidgets();
    void PopulateFields();
    /// What the pointers must leave in sight, in the space of `frame`: the lifted widgets and the marked
    /// ones, lifted or on the step's screen.
    std::vector<Engine::Rect> KeepClear(const Engine::Widget& frame) const;
    FTUEPanelSizes PanelSizes() const;
    void PlaceFTUEPanel(Engine::Vec2 middle);
    void DoPositionFTUEPanel();
    Engine::Routine PositionFTUEPanel();
    void KeepPointersClear();
    Engine::Routine ToggleDismissableButton();
    void OnFTUEDismissButtonClicked();

    void OnUpdate() override;
    bool IsForced() const;
    bool IsFulfilled() const;
    void BeginCompleting();
    Engine::Routine DoComplete();

    Handle<Engine::Image> _backgroundScrim;
    Handle<Engine::SceneObject> _highlighted;
    /// Covers everything until the step's interaction delay has passed.
    Handle<Engine::SceneObject> _inputBlocker;
    Handle<Engine::Widget> _ftuePanel;
    Handle<Engine::SceneObject> _speaker;
    Handle<Engine::Image> _portrait;
    Handle<Engine::Label> _characterName;
    Handle<Engine::Label> _message;
    Handle<Engine::SceneObject> _buttonConfirm;
    Handle<FTUEHighlight> _highlightTemplate;

    Shared<Model::FTUE> _step;
    Shared<Highlighter> _highlighter;
    FTUEControl _ftueControl = FTUEControl::FTUEControl_Undefined;
    TextDeliveryType _textDeliveryType = TextDeliveryType::FTUE;
    float _referenceTime = 0;
    bool _highlightWorldEntity = false;
    /// A world target of a name that the tutorial knows, which alone places the text.
    bool _isNamedWorldEntity = false;
    bool _hidesScrim = false;
    bool _ftueDismissButtonClicked = false;
    bool _isCompleting = false;
};

}  // namespace Velmora
