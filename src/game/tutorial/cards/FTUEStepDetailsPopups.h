#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Image;
class Label;
class WidgetGroup;
}  // namespace Engine

// The tutorial's cards, which explain a rule in pictures. Confirming one completes the current step.
namespace Velmora {

namespace Model {
struct FTUEStepDetails;
}

/// Throws unless exactly one row has that id.
Shared<Model::FTUEStepDetails> FindStepDetails(const std::string& id);

/// A picture and its text.
class FTUEMultiStepPanel final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUEMultiStepPanel>& type);

    /// An empty key or name hides its part.
    void Fill(const std::string& textKey, const std::string& pictureName);
    void Init(bool startHidden);
    void FadeIn();

private:
    Engine::Routine Fade(float target);

    Handle<Engine::Label> _text;
    Handle<Engine::Image> _image;
    Handle<Engine::WidgetGroup> _canvasGroup;
    float _fadeTime = 0.5f;
};

class FTUECardPopup : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<FTUECardPopup>& type);

private:
    void OnButtonConfirmClicked();
};

class FTUESingleStepPopup final : public FTUECardPopup {
public:
    static void Describe(TypeBuilder<FTUESingleStepPopup>& type);

    void Show(const std::string& target);

private:
    Handle<FTUEMultiStepPanel> _panel;
};

/// Up to three panels, which appear one after the other before the button does.
class FTUEMultiStepPopup final : public FTUECardPopup {
public:
    static void Describe(TypeBuilder<FTUEMultiStepPopup>& type);

    void Show(const std::string& target);

private:
    Engine::Routine Reveal(int panelsToShow);

    List<Handle<FTUEMultiStepPanel>> _panels;
    Handle<Engine::SceneObject> _button;
};

}  // namespace Velmora
