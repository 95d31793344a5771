#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

/// In builds with the debug menu, asks once whether to play the tutorial.
class FTUEDebugPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<FTUEDebugPopup>& type);

private:
    void OnButtonPlayFTUEClick();
    void OnButtonPlayFTUESkipIntroClick();
    void OnButtonSkipFTUEClick();
    void Choose(bool playsTutorial);
};

}  // namespace Velmora
