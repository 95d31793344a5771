#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class RewardEntry;
class SoloClueMissionSet;
class SoloClueModel;
}  // namespace Model

namespace UX::Popup {
class RewardItem;
}

class UIAnimationBase;
class UIAnimationSequencer;

/// One battle of a chain, with the milestone reward that it may earn.
class SoloMissionChainItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SoloMissionChainItem>& type);

    /// They mark it as the next battle, and as won.
    Handle<UIAnimationBase> IntroAnim;
    Handle<UIAnimationBase> CompletedAnim;

    /// A milestone shows its reward until the reward is claimed, and then that it is claimed. Its entry may have gone
    /// from the wallet, which keeps only so many claimed ones: it was claimed, then.
    void ShowMilestone(bool isMilestone, const Shared<Model::RewardEntry>& entry);

private:
    /// Shown while the reward waits.
    Handle<UX::Popup::RewardItem> _rewardItem;
    Handle<Engine::SceneObject> _rewardClaimed;
};

/// A street's chain of battles, as a row of steps. `missions/ChainBar` is one.
class SoloMissionChainProgressBar final : public Engine::Component {
public:
    static void Describe(TypeBuilder<SoloMissionChainProgressBar>& type);

    /// With a sequencer, the wins that are new since a bar last recorded them as seen are put into its event
    /// "ShowCompleted", and the next step into "ShowNext", for the owner to play.
    void Init(const Shared<Model::SoloClueModel>& soloClues, const std::string& locationId, bool updateWinstreakSeen);

private:
    void ShowSteps(const Model::SoloClueMissionSet& set, int32_t seen);
    void ShowMilestones(const Model::SoloClueMissionSet& set);

    Handle<Engine::Label> _locationName;
    List<Handle<SoloMissionChainItem>> _missionItems;
    Handle<UIAnimationSequencer> _sequencer;
};

}  // namespace Velmora
