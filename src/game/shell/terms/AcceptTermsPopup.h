#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Label;
}

namespace Velmora {

struct GdprManager;

/// Asks a new player to accept the terms, or a known one to accept their change.
class AcceptTermsPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<AcceptTermsPopup>& type);

    /// `onAccepted` also runs when the answer is put off.
    void Init(const GdprManager& terms, Action<> onAccepted);

private:
    void OnAcceptClicked() { Answer(false); }
    void OnLaterClicked() { Answer(true); }
    void Answer(bool later);

    Handle<Engine::Label> _title;
    Handle<Engine::Label> _description;
    Handle<Engine::Label> _dataDeletionInfo;
    Handle<Engine::SceneObject> _laterButton;
    Action<> _onAccepted;
};

}  // namespace Velmora
