#pragma once

#include "client/ui/popups/PopupBase.h"

namespace Engine {
class ClipPlayer;
}

namespace Velmora {

/// A popup that arrives and leaves with the motion of the kit's `Page` or `Dialog` on its canvas, or of any other child
/// there with the style `FadeIn`. The motion delays nothing: the popup is closed, and lets pointers through, as soon as
/// it begins to leave.
class AnimatedPopup : public Kestrix::Sdk::UX::Popup::PopupBase {
public:
    static void Describe(TypeBuilder<AnimatedPopup>& type);

    /// Also a handler: `onClose="Close"`.
    void Close();

    Engine::Routine TransitionIn() override;
    Engine::Routine TransitionOut() override;

protected:
    /// Empty for a scene that has no such motion.
    Handle<Engine::ClipPlayer> Entrance() const;
};

}  // namespace Velmora
