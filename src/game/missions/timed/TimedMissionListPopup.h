#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Velmora {

class TimedMissionItem;

/// Every timed mission of the player, as cards.
class TimedMissionListPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<TimedMissionListPopup>& type);

    void OnOpen() override;
    void OnLanguageChanged() override;

private:
    Engine::Routine WaitForModels();
    /// The cards, after the check that brings the offers up to date.
    void Fill();

    Handle<TimedMissionItem> _missionItemTemplate;
    Handle<Engine::SceneObject> _missionItemContainer;
};

}  // namespace Velmora
