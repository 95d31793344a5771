/*
 * Takes a decided battle to its result. Victory and defeat are reported separately, then both pass
 * through Conclude, which holds the script, waits, changes the music and calls EndCombat. That
 * stops the stage and either finishes a test battle on the spot or opens the popup, which
 * ShowResult fills from the battle still held by the root model.
 */
#include "game/combat/director/BattleEnding.h"

#include "client/media/music/MusicManager.h"
#include "engine/platform/Analytics.h"
#include "game/assets/probes/FpsStatistics.h"
#include "game/combat/CombatVisualization.h"
#include "game/combat/results/MissionEndPopup.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/ux/Popups.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/combat/commands/RaidReports.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseProgressionModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"

namespace Velmora::Combat {

using namespace Engine;
using Kestrix::Sdk::Audio::Experimental::MusicManager;

namespace {

void ReportCampaignEnd(bool victory) {
    const auto& progression = Game().VelmoraModel->Combat->CaseProgression;
    // Battles without a case progression send no campaign event.
    if (!progression) return;
    Analytics::CustomEvent(
        "Combat_Campaign_End",
        {{"CampaignId", progression->CaseId}, {"MissionId", progression->CurrentMissionId}, {"Victory", victory}});
}

void ChangeMusicTo(const std::string& track) {
    MusicManager& music = *MusicManager::Instance();
    // Runs from back to front, because stopping a track may take it out of the list and shift
    // those behind it.
    for (int i = music.PlayingTracks().Count() - 1; i >= 0; --i)
        music.StopTrack(music.PlayingTracks()[i]->DefinitionId());
    music.StartTrack(track, false, false);
}

// The first mode model that is set decides, in this order. The result may be null, and it goes to
// the popup as it is.
Shared<Model::RewardEntry> FindRewardEntry(const Model::VelmoraModel& root) {
    const Model::CombatModel& combat = *root.Combat;
    if (combat.FTUEBattlesModel) {
        const List<int64_t> entries = combat.FTUEBattlesModel->GetRewardEntriesForNextFTUEBattle();
        // An empty list ends the search with null; the models below are not asked. Of several
        // entries only the first is used.
        return entries.empty() ? nullptr : root.Cashier->GetRewardEntryById(entries.front());
    }
    if (combat.SoloClueModel) return combat.SoloClueModel->GetRewardEntry();
    if (combat.DailyDungeonModel) return combat.DailyDungeonModel->GetRewardEntry();
    if (combat.CaseProgression) return combat.CaseProgression->GetRewardEntry();
    return nullptr;
}

void ShowResult(MissionEndPopup& popup, bool victory) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    const Model::Encounter& encounter = *root.Combat->CurrentEncounter;
    // Recording stops only when the popup is set up, so the delay before the result screen is
    // still part of it.
    ClientAnalytics::FpsStatistics::Instance()->StopRecording();
    popup.Init(victory, FindRewardEntry(root), encounter.PlayerCharacters, encounter.PlayerCharacterLevelBeforeBattle,
               encounter.PlayerCharacterXpBeforeBattle, encounter.MaxSimultaneousEnemies(), root.Combat->TurnActions);
}

}  // namespace

Routine BattleEnding::HandleVictory() const {
    Game().PlayerInfoController->UpdatePlayerInfo([](PlayerDataInfoDiscovery& own) { ++own.SFightsWon; }, true);
    ReportCampaignEnd(true);
    // The wait comes before Conclude takes its hold on the script, the same order as in
    // HandleCombatReady. A defeat skips it and goes straight to the delay.
    co_await _stage.WhilePlaying();
    co_await Conclude(true);
}

Routine BattleEnding::HandleDefeat() const {
    ReportCampaignEnd(false);
    co_await Conclude(false);
}

Routine BattleEnding::Conclude(bool victory) const {
    const BattleStage::Hold hold = _stage.HoldScript();
    co_await Seconds(_stage.Settings.ResultScreenDelay);
    ChangeMusicTo(victory ? _stage.Settings.VictoryMusicTrack : _stage.Settings.DefeatMusicTrack);
    EndCombat(victory);
}

void BattleEnding::EndCombat(bool victory) const {
    // These three steps apply to test battles and real ones alike, so they stand before the
    // branch.
    _stage.CombatRunning = false;
    _stage.SetActorsEnabled(false);
    _stage.CloseHud();

    const Shared<Model::VelmoraModel> root = Game().VelmoraModel;
    // A test battle ends in the model at once, and listeners are told only after that. No popup
    // opens.
    if (CombatVisualization::RunInTestMode()) {
        Game().Execute<Model::EndCombatCommand>(root);
        CombatVisualization::TestBattleEnded().Raise();
        return;
    }
    // A raid battle has its own end command, sent before the popup opens; other types send none
    // here.
    if (root->CurrentBattleType == Model::VelmoraModel::CombatMissionType::HVTMission) {
        Game().Execute<Model::EndHVTCombatCommand>(root);
    }
    // The popup drops the battle when the player leaves it.
    Popups().Open<MissionEndPopup>(OpenFlags::Additive,
                                   Bind(&_stage, [victory](MissionEndPopup& popup) { ShowResult(popup, victory); }));
}

}  // namespace Velmora::Combat
