#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Button;
class ClipPlayer;
class Image;
class Label;
class WidgetGroup;
}  // namespace Engine

namespace Velmora {

class TextTypeWriterEffect;

/// The watch's register, in which a new player finds out who they are.
class CharacterSelectionPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    /// The widgets of one candidate.
    struct Slot {
        static void Describe(TypeBuilder<Slot>& type);

        Handle<Engine::Button> Button;
        Handle<Engine::Image> Thumbnail;
        Handle<Engine::ClipPlayer> Beckoning;
        Handle<Engine::SceneObject> Highlight;
        Handle<Engine::Image> Portrait;
        Handle<Engine::Label> Bio;
    };

    static void Describe(TypeBuilder<CharacterSelectionPopup>& type);

    /// The callback runs after the popup has closed. A simulation offers stand-ins.
    void Init(Action<> onDone, bool simulate = false);

private:
    Engine::Routine BootUp();
    void SetupVisuals();
    void CharacterSelected(int32_t index);
    /// Whether a candidate's beckoning has it away from the scale that it was laid out with.
    bool HasModifiedScale() const;
    /// Stops the beckoning once every candidate is at rest, so that none freezes half grown.
    Engine::Routine StopHighlights();
    /// With -1, the state before the first choice.
    void ShowChoice(int32_t index);
    void OnDonePressed();
    Engine::Routine Confirm(std::string characterId);

    Handle<Engine::WidgetGroup> _bootupGroup;
    Handle<Engine::Label> _bootupText;
    Handle<TextTypeWriterEffect> _typeWriterEffect;
    Handle<Engine::WidgetGroup> _characterSelectionGroup;
    List<Slot> _slots;
    Handle<Engine::SceneObject> _notSelectedCharacterImage;
    Handle<Engine::SceneObject> _preSelectText;
    Handle<Engine::SceneObject> _characterBioTitle;
    Handle<Engine::Button> _confirmButton;
    Handle<Engine::Label> _topLabelFlavorText;
    Handle<Engine::Label> _initiationOfServiceText;
    float _waitBeforeWriterEffect = 0.5f;
    float _waitAfterWriterEffect = 0.8f;
    float _fadeDuration = 0.5f;
    Engine::Color _selectedCharacterColor;
    Engine::Color _notSelectedCharacterColor = Engine::Color::Grey;

    List<std::string> _characters;
    List<Engine::Vec3> _unmodifiedScales;
    std::string _selectedCharacterId;
    Action<> _onDone;
};

}  // namespace Velmora
