#pragma once

#include "game/ux/Popups.h"
#include "game/ux/popups/TransitionEffectHolder.h"

namespace Engine {
class RawImage;
}  // namespace Engine

namespace Velmora {

/// Covers a change of screen. It runs on real time. Every callback comes frames later: `Bind` it.
class TransitionPopup final : public PopupBase {
public:
    static void Describe(TypeBuilder<TransitionPopup>& type);

    /// Calls back when the screen is covered. Transitions that overlap share the cover, and each is called back.
    static void StartTransition(TransitionEffectType type, Action<> callback);

    template <class T>
    static void PopupTransition(OpenFlags openFlags, TransitionEffectType type, Action<T&> callback = {}) {
        StartTransition(type, [=] { Popups().Open<T>(openFlags, callback); });
    }

    /// Behind the intro that `TransitionEffectHolder` names for T, else at once.
    template <class T>
    static void OpenWithIntro(OpenFlags openFlags, Action<T&> callback = {}) {
        const TransitionEffectType intro = TransitionEffectHolder::Instance()->GetPopupData<T>().Intro;
        Cover(intro, [=] { Popups().Open<T>(openFlags, callback); });
    }

    /// Runs `close` behind the outro of T, else behind its intro, else at once.
    template <class T>
    static void Outro(Action<> close) {
        const auto data = TransitionEffectHolder::Instance()->GetPopupData<T>();
        Cover(data.Outro != TransitionEffectType::None ? data.Outro : data.Intro, std::move(close));
    }

    static Shared<Engine::Texture> TakeScreenshot();

private:
    using TransitionData = TransitionEffectHolder::TransitionData;

    static void Cover(TransitionEffectType type, Action<> callback);

    Engine::Routine Transition(TransitionData data);
    Engine::Routine Freeze(TransitionData data);
    Engine::Routine TransitionTimer(float duration, bool reverse);
    void SwapScreens();

    Handle<Engine::RawImage> _transitionImage;
};

}  // namespace Velmora
