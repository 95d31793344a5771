#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Velmora::Model {
class SoloClueMissionSet;
}  // namespace Velmora::Model

namespace Velmora {

class NumberNotificationBadge;

/// The chain of battles in this street: its progress, its time left and the rewards that wait.
class StreetHudMissionInfo final : public Engine::Component {
public:
    static void Describe(TypeBuilder<StreetHudMissionInfo>& type);

    /// Whether the player has just come back to a streak that needs a decision, or to a milestone's reward.
    static bool ChainNeedsAttention();

    /// Also shows or hides the block, so the HUD calls it in every frame.
    void Refresh(bool isMapOpen);

private:
    static Shared<Model::SoloClueMissionSet> ActiveSet();

    Handle<Engine::Label> _timeLeftText;
    Handle<Engine::Label> _streakText;
    Handle<Engine::Image> _progress;
    Handle<NumberNotificationBadge> _rewardNotification;
};

}  // namespace Velmora
