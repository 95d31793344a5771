#pragma once

#include "engine/routines/RoutineHandle.h"
#include "game/ux/AnimatedPopup.h"
#include "model/Forward.h"
#include "model/combat/TurnAction.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Velmora {

namespace Model {
class CaseProgressionModel;
class DailyDungeonMission;
class RewardEntry;
}  // namespace Model

class DefeatTipAnalyzer;
class MissionEndRaidPanel;
class MissionEndSlot;
class RewardItemHelper;

/// The result of a battle. Its one button ends the battle, pays the reward and leads on to the street or the verdict.
class MissionEndPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<MissionEndPopup>& type);

    /// For the opener's callback. The reward may be empty; the two lists go with the team.
    void Init(bool victory, Shared<Model::RewardEntry> reward, List<Shared<Model::CharacterModel>> playerTeam,
              List<int32_t> playerCharacterLevelBeforeBattle, List<int32_t> playerCharacterXpBeforeBattle,
              int32_t maxSimultaneousEnemies, List<Model::TurnAction> turnActions);

    void OnOpen() override;
    void OnClose() override;

private:
    /// All that belongs to one opening.
    struct Outcome {
        bool Victory = false;
        Shared<Model::RewardEntry> Reward{};
        List<Shared<Model::CharacterModel>> PlayerTeam{};
        List<int32_t> LevelsBefore{};
        List<int32_t> XpBefore{};
        int32_t MaxSimultaneousEnemies = 0;
        List<Model::TurnAction> TurnActions{};

        /// Empty before the first case.
        Shared<Model::CaseProgressionModel> CurrentCase{};
        int32_t IntelBeforeClaimReward = 0;
        Guid HvtMissionToReturnTo{};
        Shared<Model::DailyDungeonMission> DailyDungeonMissionToReturnTo{};
    };

    Engine::Routine WaitForModels();
    void UpdateVisuals();
    void ShowRaid();
    void ShowStreak();
    Engine::Routine UpdateCharacterLabels();

    void ButtonClicked();
    bool IsTutorialBattleToMark() const;
    int32_t TutorialXpToCome() const;
    void MarkTutorialBattle();
    void NoteWhereToReturn();
    bool HasIntelReward() const;
    Engine::Routine StartClaimAnimationRoutine(bool isDebugBattle);
    Engine::Routine ShowIntelGained();
    bool IsVerdictDue() const;
    void LeaveBattle();

    Handle<Engine::SceneObject> _victoryRoot;
    Handle<Engine::SceneObject> _defeatRoot;
    Handle<Engine::SceneObject> _victoryStreakIcon;
    Handle<Engine::SceneObject> _defeatStreakIcon;
    Handle<Engine::Label> _defeatStreakIconText;
    Handle<RewardItemHelper> _rewards;
    /// Shown and hidden with its parent.
    Handle<Engine::Label> _onDefeatTip;
    Handle<DefeatTipAnalyzer> _defeatTipAnalyzer;
    Handle<MissionEndRaidPanel> _raidPanel;
    List<Handle<MissionEndSlot>> _slots;
    Handle<Engine::Button> _continueButton;
    float _xpBarDelay = 1;
    float _xpBarTime = 2;

    Outcome _outcome;
    Engine::RoutineHandle _waitingForModels;
};

}  // namespace Velmora
