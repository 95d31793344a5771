/*
 * Looks up which pieces of story belong before or after a wave, or after the victory, and plays
 * them over the battle. The rows come from the case's missions or, without a case, from the
 * tutorial's table; other battles have none. Each moment found is started as a routine of its own,
 * which takes a hold on the stage, so the script stands still until it ends. The routines also
 * hide the figures and decide whether they come back.
 */
#include "game/combat/director/Interludes.h"

#include "core/text/Strings.h"
#include "engine/scene/Scenes.h"
#include "game/combat/camera/CombatCameraController.h"
#include "game/location/camera/CameraController.h"
#include "game/location/camera/CameraEntryController.h"
#include "game/location/camera/CameraSpline.h"
#include "game/shell/GameManager.h"
#include "game/story/dialogue/DialoguePopup.h"
#include "game/story/evidence/EvidenceGatheringPopup.h"
#include "model/combat/CombatModel.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/missions/cases/CaseProgressionModel.h"

namespace Velmora::Combat {

using namespace Engine;
using Model::CombatModel;

namespace {

constexpr float c_dialogueFocusSeconds = 2;

List<Moment> MomentsOfCase(const CombatModel& combat, const Lumo::Sdk::IContentManager& content, Occasion occasion) {
    // After a victory the case has moved on, and after a won wave the battle has.
    const auto rows = occasion == Occasion::AfterVictory ? combat.CaseProgression->GetPreviousMission(content)
                                                         : combat.CaseProgression->GetCurrentMission(content);
    // `WaveId` counts from 1. Before the first wave `CurrentWave` is 0 and gives 1; after that
    // wave it is already 1, so nothing is added and the same row is found.
    const int32_t waveId = combat.CurrentWave + (occasion == Occasion::AfterWave ? 0 : 1);
    const auto row = rows.Find([&](const auto& battle) { return battle->WaveId == waveId; });
    if (!row) return {};

    const bool isBefore = occasion == Occasion::BeforeWave;
    const List<int32_t> types = isBefore ? row->GetMomentIDPre() : row->GetMomentIDPost();
    const List<int32_t> narratives = isBefore ? row->GetNarrativeIDPre() : row->GetNarrativeIDPost();
    List<Moment> moments;
    // Types and narratives belong together by position. If one list is longer, its surplus is
    // ignored: 3 types and 2 narratives give 2 moments.
    for (int i = 0; i < std::min(types.Count(), narratives.Count()); ++i) {
        moments.Add({types[i], narratives[i], row->EvidenceId});
    }
    return moments;
}

List<Moment> MomentsOfTutorial(const CombatModel& combat, Occasion occasion) {
    const Model::FTUEBattles& row = *(*combat.FTUEBattle)[combat.CurrentWave];
    const bool isBefore = occasion == Occasion::BeforeWave;
    // A cell that is not a number becomes -1, and that, like 0, means no moment.
    const int32_t narrative = Strings::TryParseInt(isBefore ? row.FTUEIDPre : row.FTUEIdPost).value_or(-1);
    if (narrative < 1) return {};
    return {{isBefore ? row.MomentIDPre : row.MomentIDPost, narrative, row.EvidenceID}};
}

}  // namespace

List<Moment> FindMoments(const CombatModel& combat, const Lumo::Sdk::IContentManager& content, Occasion occasion) {
    // The case is asked first, so a battle that has both a case and tutorial rows takes its
    // moments from the case.
    if (combat.CaseProgression) return MomentsOfCase(combat, content, occasion);
    if (combat.FTUEBattlesModel) return MomentsOfTutorial(combat, occasion);
    return {};
}

void Interludes::HandleMoment(const CombatModel& combat, Occasion occasion) const {
    if (_stage.PlaybackOn()) return;
    for (const Moment& moment : FindMoments(combat, Game().Content(), occasion)) {
        if (moment.Type == Moment::Dialogue) _stage.Start(PlayDialogue(moment));
        if (moment.Type == Moment::EvidenceGathering) _stage.Start(GatherEvidence(moment, occasion));
    }
}

// The moment is taken by value because the routine outlives the loop that started it, and with it
// the list that the moment came from.
Routine Interludes::PlayDialogue(Moment moment) const {
    const BattleStage::Hold hold = _stage.HoldScript();
    _stage.Camera.FocusCamera(Scenes::FindComponent<Navigation::CameraSpline>(), "Dialogue", c_dialogueFocusSeconds,
                              Curve::EaseInOut(0, 0, 1, 1));
    _stage.SetActorsEnabled(false);
    co_await PlayNarrative(FindNarrative(moment.NarrativeId));
    _stage.SetActorsEnabled(true);
}

Routine Interludes::GatherEvidence(Moment moment, Occasion occasion) const {
    const BattleStage::Hold hold = _stage.HoldScript();
    _stage.SetActorsEnabled(false);
    // The search runs without the HUD, which is opened anew afterwards.
    _stage.CloseHud();
    // An arena that can be searched by panning has these two, disabled.
    co_await EvidenceGatheringPopup::Search(moment.NarrativeId, moment.EvidenceId,
                                            Scenes::FindComponent<CameraController>(),
                                            Scenes::FindComponent<CameraEntryController>());
    _stage.OpenHud();
    // The units return only for a wave that is about to begin. After a wave or a victory they stay
    // hidden, and the next `SetWave` step shows them again.
    _stage.SetActorsEnabled(occasion == Occasion::BeforeWave);
}

}  // namespace Velmora::Combat
