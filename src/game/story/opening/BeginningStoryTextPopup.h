#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class Image;
class Label;
class Tween;
}  // namespace Engine

namespace Velmora {

/// The game's first words: paragraphs that fade in one after the other, and out again at a tap.
class BeginningStoryTextPopup final : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<BeginningStoryTextPopup>& type);

    /// The callback runs once, while the text fades out. Closing the popup is up to the caller.
    void Init(Action<> callback);
    /// Brings the background back, and returns how many seconds that takes.
    float InitTransitionOut();

private:
    /// In its text, {0} opens the words that linger when the rest fades, and {1} the rest.
    struct Paragraph {
        Handle<Engine::Label> Label;
        std::string Text;
        std::string AudioEventName;

        void Draw(float highlightAlpha, float alpha) const;
    };

    void OnUpdate() override;
    Engine::Routine ShowText();
    Engine::Routine FadeOut();
    void FadeInParagraph(int32_t index);
    Engine::Routine OfferToContinue();
    void FadeBackground(float alpha, float seconds, float delay = 0);

    Handle<Engine::Label> _textPrefab;
    Handle<Engine::SceneObject> _textRoot;
    Handle<Engine::Label> _tapToContinueText;
    Handle<Engine::Image> _background;
    float _secondsPerText = 2;
    /// The first phase of the fade-out; the second is one second shorter.
    float _fadeoutDelay = 2;
    bool _allowSkipping = true;
    float _tapToContinueDelay = 0.5f;
    float _tapToContinueFadeTime = 0.5f;
    float _bgFadeOutStartDelay = 0;
    float _fadeOutAlpha = 1;
    float _fadeOutTime = 1;
    float _transitionFadeInTime = 1;

    List<Paragraph> _paragraphs;
    Shared<Engine::Tween> _paragraphFade;
    Shared<Engine::Tween> _backgroundFade;
    bool _waitForInput = false;
    Action<> _callback;
};

}  // namespace Velmora
