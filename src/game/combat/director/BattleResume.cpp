#include "game/combat/director/BattleResume.h"

#include <chrono>

#include "client/media/analytics/ClientAnalyticsManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Host.h"
#include "engine/scene/Time.h"
#include "game/combat/director/BattleCrew.h"
#include "game/combat/hud/CombatHUD.h"
#include "game/map/SocialMissionsController.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/ResumeCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/social/SocialMissionsModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora::Combat {

using namespace Engine;
using Kestrix::Sdk::Analytics::ClientAnalyticsManager;
using Model::ActionType;
using Model::CombatModel;
using BattleType = Model::VelmoraModel::CombatMissionType;

namespace {

constexpr float c_replayTimeScale = 30;

/// Time races for as long as this exists, also if the replay fails or its scene goes.
class FastForward {
public:
    FastForward() { Set(c_replayTimeScale, -1, false); }
    FastForward(const FastForward&) = delete;
    ~FastForward() { Set(1, _frameRate, _verticalSync); }

private:
    static void Set(float timeScale, int frameRate, bool verticalSync) {
        Time::SetScale(timeScale);
        Host::SetTargetFrameRate(frameRate);
        Screen::SetVerticalSync(verticalSync);
    }

    const int _frameRate = Host::TargetFrameRate();
    const bool _verticalSync = Screen::VerticalSync();
};

Shared<Model::HVTMissionSharedModel> FindRaid() {
    return Game().SocialMissionsController->GetHVTMission(Game().VelmoraModel->Combat->HVTMissionId);
}

/// Without a service the raid would never arrive.
bool IsRaidOutOfReach() {
    return Game().VelmoraModel->CurrentBattleType == BattleType::HVTMission &&
           Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode && !FindRaid();
}

/// A raid that ended while the game was closed is never sent again; its battle is given up after as long as the service
/// may take to answer.
constexpr float c_raidWait = 30;

Routine WaitForRaid() {
    const float giveUpAt = Time::UnscaledNow() + c_raidWait;
    co_await Until([giveUpAt] { return FindRaid() || Time::UnscaledNow() >= giveUpAt; });
}

Routine SendResumeCommand(bool& isSent) {
    const Shared<Model::VelmoraModel> root = Game().VelmoraModel;
    // A stored battle holds copies of the player's characters; its experience reaches them only in a loaded roster.
    co_await Game().WhenLoaded(root->CharacterInventoryDynamic);
    Shared<Model::SoloClueModel> soloClue;
    Shared<Model::SoloClueMission> soloClueMission;
    Shared<Model::CaseProgressionModel> caseProgression;
    Shared<Model::DailyDungeonModel> dailyDungeon;
    Shared<Model::FTUEBattlesModel> tutorial;
    Model::FTUEBattlesModel::Rows tutorialBattle;
    Optional<List<Model::HVTMissionSharedModel::Target>> raidTargets;
    switch (root->CurrentBattleType) {
        case BattleType::SoloClueMission:
            co_await Game().WhenLoaded(root->SoloClueModelDynamic);
            soloClue = root->SoloClueModelDynamic.Ref();
            // A win puts the set's next mission on offer in place of the one fought, so a battle stored after its
            // victory resumes without one.
            soloClueMission = soloClue->GetMissionByRefId(root->CurrentBattleRefId);
            break;
        case BattleType::CaseFileMission:
            co_await Game().WhenLoaded(root->CaseContainerDynamic);
            caseProgression = root->CaseContainerDynamic->GetCurrentCase();
            break;
        case BattleType::DailyDungeon:
            co_await Game().WhenLoaded(root->DailyDungeonDynamic);
            dailyDungeon = root->DailyDungeonDynamic.Ref();
            break;
        case BattleType::FTUEBattle:
            co_await Game().WhenLoaded(root->FTUEBattlesModelDynamic);
            tutorial = root->FTUEBattlesModelDynamic.Ref();
            tutorialBattle = tutorial->GetCurrentFTUEBattleDetails();
            break;
        case BattleType::HVTMission:
            co_await Game().WhenLoaded(root->SocialMissonsModelDynamic);
            co_await WaitForRaid();
            if (!FindRaid()) co_return;
            raidTargets = FindRaid()->Targets;
            break;
        case BattleType::Debug: break;
        default: throw Exception("Unknown battle type");
    }
    Game().Pipeline->ExecuteCommand(New<Model::ResumeCombatCommand>(
        root, soloClue, soloClueMission, caseProgression, dailyDungeon, tutorial, tutorialBattle, raidTargets));
    isSent = true;
}

/// Returns the last step that may now be shown, or nothing once the session has ended: a portion that the model refuses
/// ends it, and the failure is told to the player; asked again, the model would refuse again.
Optional<int32_t> ReleaseNextPortion(const CombatModel& combat) {
    Game().Execute<Model::CombatRunResumeCommand>(Game().VelmoraModel);
    if (!Game().PipelineActive) return {};
    return combat.CurrentResumeReturnIndex;
}

Routine PlayPortion(BattleCrew& crew, Shared<CombatModel> combat, int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        crew.Dispatcher.PerformTurnAction(combat, combat->TurnActions[i]);
        co_await crew.Stage.WhilePlaying();
    }
}

/// The service counts on this exact number of commands: one more would make the model play the last step twice.
Routine Replay(BattleCrew& crew, Shared<CombatModel> combat) {
    const FastForward fastForward;
    int32_t first = 0;
    Optional<int32_t> last = ReleaseNextPortion(*combat);
    while (last) {
        co_await PlayPortion(crew, combat, first, *last);
        first = *last + 1;
        last = ReleaseNextPortion(*combat);
        if (!last || *last >= combat->TurnActions.Count() - 1) break;
        co_await NextFrame();
    }
    if (last && first < *last) co_await PlayPortion(crew, combat, first, *last);
}

void GoOn(BattleCrew& crew, Model::TurnAction lastStep) {
    switch (lastStep.Type) {
        case ActionType::PlayerInput:
            return crew.Stage.Start(crew.Targeting.HandlePlayerAttack(crew.Stage.ActorOf(lastStep.UnitIndex)));
        case ActionType::Victory:
        case ActionType::Forfeit:
        case ActionType::Defeat: return;
        default: return Game().Execute<Model::AdvanceCombatCommand>(Game().VelmoraModel);
    }
}

}  // namespace

Routine ResumeBattle(BattleCrew& crew) {
    using namespace std::chrono;
    BattleStage& stage = crew.Stage;
    const Shared<CombatModel> combat = Game().VelmoraModel->Combat;
    const steady_clock::time_point start = steady_clock::now();
    stage.CombatRunning = false;
    Game().UpdateLoadingStep("coResumeBattle");

    bool isSent = false;
    if (!IsRaidOutOfReach()) co_await SendResumeCommand(isSent);
    co_await Until([&] { return bool(stage.Hud); });
    if (!isSent) {
        stage.CloseHud();
        Game().Execute<Model::ClearCombatCommand>(Game().VelmoraModel);
        Game().ReturnToStreet();
        co_return;
    }

    stage.SetPlaybackOn(true);
    co_await Replay(crew, combat);
    // The notice of the failure that ended the session offers the reload.
    if (!Game().PipelineActive) co_return;
    crew.Roster.SettleFallen();
    stage.SetPlaybackOn(false);

    const int64_t duration = duration_cast<milliseconds>(steady_clock::now() - start).count();
    ClientAnalyticsManager::Instance()->CreateEvent("BattleRewindDuration").AddProperty("Duration", duration).Send();
    stage.Hud->HideRewindDimmer();
    Popups().Close<LoadingScreen>();
    Game().UpdateLoadingStep("LoadingComplete_Combat");

    stage.CombatRunning = true;
    crew.Dispatcher.SkipToEndOf(*combat);
    GoOn(crew, combat->TurnActions.back());
}

}  // namespace Velmora::Combat
