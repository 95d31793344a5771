#pragma once

#include "game/missions/street/AllyPanel.h"
#include "game/ux/VelmoraPopupBase.h"

namespace Velmora {

namespace Model {
class SoloClueMission;
}

namespace ClientAnalytics {
class CharacterNodeAnalytics;
}

namespace UX::Popup {
class RewardItem;
}

class SoloMissionEnemyInfo;

/// What a character in the street offers: a battle with its rewards, and their own help in it.
class LocationCharacterPopup final : public VelmoraPopupBase {
public:
    static void Describe(TypeBuilder<LocationCharacterPopup>& type);

    void Init(Shared<Model::SoloClueMission> mission, Shared<AllyPanel::Profile> profile,
              bool hasActiveIncompleteStreak);
    void Init(std::string tutorialBattleId, Shared<AllyPanel::Profile> profile);
    /// A character who offers no battle: only who they are.
    void Init(Shared<AllyPanel::Profile> profile, bool hasActiveIncompleteStreak);

    void OnOpen() override;
    void OnLanguageChanged() override;
    void OnButtonCloseClick() override;
    void OnButtonCloseClickEvent() override;

private:
    void Present(Shared<AllyPanel::Profile> profile, bool hasStreak);
    bool OffersBattle() const;
    void UpdateVisualisation();
    void ShowStreak();
    void OnButtonContinueClick();
    void OnclickAlignmentInfo();
    Engine::Routine Continue();
    void OnClickNextAlly() { TurnToAlly(1); }
    void OnClickPrevAlly() { TurnToAlly(-1); }
    void TurnToAlly(int32_t direction);

    /// The battle, its enemies, its rewards and the way to it.
    Handle<Engine::SceneObject> _soloCluePanel;
    Handle<Engine::Label> _description;
    Handle<SoloMissionEnemyInfo> _enemies;
    List<Handle<UX::Popup::RewardItem>> _soloRewardItems;
    Handle<Engine::SceneObject> _streakIcon;
    Handle<AllyPanel> _ally;
    Handle<ClientAnalytics::CharacterNodeAnalytics> _characterNodeAnalytics;

    /// Empty for a tutorial battle, or for nothing to fight.
    Shared<Model::SoloClueMission> _soloClueMission;
    std::string _ftueID;
    Shared<AllyPanel::Profile> _playerProfile;
    /// The badge shows once for each opening that asks for it.
    bool _hasActiveIncompleteStreak = false;
};

}  // namespace Velmora
