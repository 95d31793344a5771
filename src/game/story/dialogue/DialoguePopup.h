#pragma once

#include <memory>

#include "client/ui/popups/PopupBase.h"
#include "engine/routines/Routine.h"
#include "game/ux/Popups.h"

namespace Engine {
class Canvas;
class Image;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
struct Narrative;
}

namespace Location {
class SceneShaderSettings;
}

class DialogueStage;
class NarrativeChoice;

using NarrativeRows = List<Shared<Model::Narrative>>;

/// The rows of one narrative, in table order.
NarrativeRows FindNarrative(int32_t narrativeId);

struct DialogueOptions {
    /// The row to begin with.
    int32_t Phase = 0;
    bool ClearCharacters = true;
    /// No figures and no letterbox, and a choice ends the dialogue.
    bool Verdict = false;
    /// Hides the scene altogether; otherwise it is dimmed by `BackgroundOpacity`.
    bool DarkenBackground = false;
    float BackgroundOpacity = 0;
    // In place of the popup's own. Giving a text label hides the popup's panel.
    Handle<Engine::Label> Text{};
    Handle<Engine::Label> Name{};
    Handle<Engine::Image> Portrait{};
};

/// For routines: opens the popup with those rows, and waits until they have been read. Under a screen kept open it
/// waits for that screen to go; rows whose popup cannot be made at all are left unread.
Engine::Routine PlayNarrative(NarrativeRows rows, DialogueOptions options = {});

/// For a HUD that stays open under a dialogue, each frame: hidden while one plays, as it would stick out between the
/// bars, and its buttons would seem to take the clicks that go to the dialogue. Call it late in the frame, after the
/// updates and routines that open dialogues, or the HUD shows over the first frame of one; the load of its figures can
/// keep that frame on the screen for a while.
void HideWhileADialoguePlays(Engine::Canvas& hud);

/// Shows a narrative line by line, with its speakers, and the choice of route in which it may end. Open it additively
/// and call `Init` in the callback; `onDone` runs once, and the popup closes by itself.
class DialoguePopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<DialoguePopup>& type);

    void Init(int32_t narrativeId, Action<> onDone, const DialogueOptions& options = {});
    /// With a copy of that template turning over the lines.
    void Init(int32_t narrativeId, const Engine::SceneObject& itemToDisplay, Action<> onDone,
              const DialogueOptions& options = {});
    void Init(NarrativeRows rows, Action<> onDone, const DialogueOptions& options = {});

    /// Goes on with another narrative.
    void TurnToPage(int32_t narrativeId);

    void OnCreated() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnClicked() { Advance(); }
    void Start(NarrativeRows rows, Action<> onDone, const DialogueOptions& options);
    void Dress(const DialogueOptions& options);
    void Advance();
    void ShowLine(const Model::Narrative& row);
    void OfferChoices();
    void End();

    Handle<Engine::Label> _dialogueName;
    Handle<Engine::Label> _dialogueText;
    Handle<Engine::Image> _portrait;
    Handle<Engine::SceneObject> _container;
    /// Shown for a line that names its speaker.
    Handle<Engine::SceneObject> _namePlate;
    /// Shown from the first speaker on: a narrator's line leaves the portrait of the last.
    Handle<Engine::SceneObject> _portraitFrame;
    /// The figures' light, but not in the verdict, which has none.
    Handle<Location::SceneShaderSettings> _sceneShaderSettings;
    Handle<Engine::SceneObject> _dialogueBars;
    Handle<Engine::SceneObject> _lightsContainer;
    Handle<Engine::Image> _translucentBackground;
    Handle<Engine::SceneObject> _opaqueBackground;
    Handle<Engine::SceneObject> _displayItemRoot;
    Handle<DialogueStage> _stage;
    Handle<NarrativeChoice> _narrativeChoiceTemplate;
    Handle<Engine::SceneObject> _narrativeChoiceRoot;

    Handle<Engine::Label> _activeDialogueName;
    Handle<Engine::Label> _activeDialogueText;
    Handle<Engine::Image> _activeDialoguePortrait;
    NarrativeRows _narrativeDefinitions;
    int32_t _currentDialoguePhase = 0;
    bool _allowContinuing = false;
    bool _isOver = false;
    bool _verdict = false;
    Action<> _dialogDoneCallback;
};

}  // namespace Velmora
