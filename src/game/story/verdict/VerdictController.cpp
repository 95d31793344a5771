/*
 * Plays the verdict scene as a chain of routines. OnStart prepares it and starts Convict, which
 * casts the actors, reads the two outcomes, runs the opening shots and the hearing, and then shows
 * the choice. SelectionDone picks up from there with Conclude, which plays the chosen ending,
 * records the verdict and goes on to the rewards and the closing screen. The shots share
 * _lastDirector, which tells a swap what to switch off, and the outcome ids read before the choice
 * are used after it.
 */
#include "game/story/verdict/VerdictController.h"

#include "core/types/Describe.h"
#include "engine/animation/Director.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/signin/SecondaryAuthenticatorController.h"
#include "game/shell/utilities/Signal.h"
#include "game/story/staging/DialogueBubble.h"
#include "game/story/staging/PlayableActorReplace.h"
#include "game/story/staging/StoryHelpers.h"
#include "game/story/verdict/CaseCompletedPopup.h"
#include "game/story/verdict/VerdictResultEvaluation.h"
#include "game/story/verdict/VerdictSound.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/content/Config.h"
#include "model/content/NarrativeTables.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseCommands.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/player/PlayerModel.h"
#include "model/tutorial/FTUEModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

using namespace Engine;

namespace {

constexpr const char* c_playerRole = "Player";
constexpr const char* c_accusedRole = "Synthoid";
constexpr int32_t c_verdictMoment = 4;
constexpr float c_secondsBeforeOutcome = 0.5f;

const Model::VelmoraModel& Root() {
    return *Game().VelmoraModel;
}

// Searches the wave with the highest WaveId backwards for the verdict moment. The two lists run in
// parallel: moments 1, 4, 2, 4 with narratives 10, 11, 12, 13 give 13. Without a wave or such a
// moment the result is 0.
int32_t HearingOf(const Model::CaseProgressionModel& closed) {
    const auto waves = closed.GetPreviousMission(Game().Content());
    const auto lastWave = std::ranges::max_element(waves, {}, [](const auto& wave) { return wave->WaveId; });
    if (lastWave == waves.end()) return 0;

    const List<int32_t> moments = (*lastWave)->GetMomentIDPost();
    for (int i = moments.Count() - 1; i >= 0; --i) {
        if (moments[i] == c_verdictMoment) return (*lastWave)->GetNarrativeIDPost()[i];
    }
    return 0;
}

}  // namespace

DESCRIBE(VerdictController::DialogMoment) {
    type.REQUIRED_FIELDS(Director, Bubble).FIELDS(Name, DelayBeforeDialogue, WaitAfterDialogue, WaitForEnd);
}

DESCRIBE(VerdictController) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_directorIntroSkycar, _directorIntro, _directorDialogueEnd, _directorDecision,
                         _directorConvict, _directorSave, _verdictResult, _sound, _verdictCharacterReplace)
        .FIELDS(_dialogMoments);
}

void VerdictController::OnStart() {
    Popups().Close<LoadingScreen>();
    // Read once and kept, because RecordVerdict moves the tutorial on while the scene is still
    // running.
    _isFTUEVerdictScene = FTUEManager::Instance()->ShouldShowOpeningSequence();
    _verdictResult->Init(_isFTUEVerdictScene);
    _verdictResult->Owner().SetActive(false);
    for (const DialogMoment& moment : _dialogMoments) moment.Bubble->SetState(false, -1);
    StartRoutine(Convict());
}

Routine VerdictController::Convict() {
    co_await Game().WhenLoaded(Root().CaseContainerDynamic, Root().FTUEModelDynamic);
    // An empty id leaves the role as the scene has it; SetActor would clear it and then look for a
    // character that does not exist.
    if (const std::string player = Root().Player->PlayerCharacterId; !player.empty()) {
        _verdictCharacterReplace->SetActor(player, c_playerRole);
    }
    const Optional<int32_t> hearing = CallAccused();
    // Read before the first shot, so a narrative without exactly two choices throws before
    // anything plays.
    if (hearing) ReadOutcomes(*hearing);

    co_await PlayThrough(_directorIntroSkycar);
    co_await PlayThrough(_directorIntro);
    if (hearing) co_await Dialogue(FindNarrative(*hearing).Where([](const auto& row) { return !row->Moment.empty(); }));
    co_await PlayThrough(_directorDialogueEnd);

    // PlayThrough has already hidden the shot before, so enabling is enough. This one is not
    // waited for: it stays on behind the choice, and _lastDirector lets Conclude switch it off.
    StoryHelpers::EnableDirector(_directorDecision);
    _lastDirector = _directorDecision;
    _verdictResult->Owner().SetActive(true);
}

Optional<int32_t> VerdictController::CallAccused() {
    // The tutorial takes its suspect from the config and its narrative from the current step, so
    // no case is consulted.
    if (_isFTUEVerdictScene) {
        _verdictCharacterReplace->SetActor(Model::GetConfig(Game().Content()).FirstVerdictCharacterId, c_accusedRole);
        return FTUEManager::Instance()->CurrentFTUEStep()->NarrativeID;
    }
    if (Root().CaseContainerDynamic->VerdictRefusal()) return {};
    const auto current = Root().CaseContainerDynamic->GetCurrentCase();

    const auto route = current->RequireCurrentMissionDefinition(Game().Content());
    // The last target stands trial, so the mission needs at least one.
    _verdictCharacterReplace->SetActor(route->GetTargetIds().back(), c_accusedRole);
    return HearingOf(*current);
}

void VerdictController::ReadOutcomes(int32_t narrativeId) {
    // The order of the rows decides, not the value of Choice: the first is the conviction and the
    // second the sparing. If they turn to pages 50 and 60, convicting leads to 50.
    const NarrativeRows choices = FindNarrative(narrativeId).Where([](const auto& row) { return row->Choice > 0; });
    if (choices.Count() != 2) throw Exception(Format("No choice found for narrative ID: {0}", narrativeId));
    _narrativeIdConvict = choices[0]->TurnToPage;
    _narrativeIdSpare = choices[1]->TurnToPage;
}

// Not a coroutine itself: the swap happens at the call, and the returned routine just waits. The
// director stays on afterwards, so the ending remains in view behind what Conclude opens next.
Routine VerdictController::PlayToEnd(Handle<Director> director) {
    StoryHelpers::SwapDirectors(_lastDirector, director);
    return StoryHelpers::WaitForEndOfDirector(director);
}

Routine VerdictController::PlayThrough(Handle<Director> director) {
    co_await PlayToEnd(director);
    // Its last pose is drawn before the next shot takes over.
    co_await EndOfFrame();
    StoryHelpers::DisableDirector(director);
}

// Neighbouring rows of one moment are spoken together. For rows A, A, B, where A and B share a
// director, Speak runs twice, first with both A rows, and there is no pause between the two
// groups.
Routine VerdictController::Dialogue(NarrativeRows rows) {
    for (int next = 0; next < rows.Count();) {
        const DialogMoment* moment = MomentOf(*rows[next]);
        NarrativeRows group{rows[next++]};
        // The index has already moved past this row, so a row with an unknown moment is skipped
        // and the loop goes on.
        if (!moment) continue;
        while (next < rows.Count() && rows[next]->Moment == moment->Name) group.Add(rows[next++]);

        if (moment->Director != _lastDirector) {
            StoryHelpers::SwapDirectors(_lastDirector, moment->Director);
            co_await Seconds(moment->DelayBeforeDialogue);
        }
        co_await Speak(group, moment->Bubble);

        const DialogMoment* following = next < rows.Count() ? MomentOf(*rows[next]) : nullptr;
        // The shot ends after the last row, or where the next row's moment has another director.
        const bool shotEnds = next == rows.Count() || (following && following->Director != moment->Director);
        if (!shotEnds) continue;
        if (moment->WaitForEnd) {
            co_await StoryHelpers::WaitForEndOfDirector(_lastDirector);
        } else {
            co_await Seconds(moment->WaitAfterDialogue);
        }
    }
}

Routine VerdictController::Speak(NarrativeRows rows, Handle<DialogueBubble> bubble) {
    const Signal spoken;
    const auto isOpened = std::make_shared<bool>(false);
    co_await OpenInTurn<DialoguePopup>(
        OpenFlags::Additive,
        [rows, bubble, spoken](DialoguePopup& dialogue) {
            dialogue.Init(rows, spoken, {.Verdict = true, .Text = bubble->Text, .Portrait = bubble->Portrait});
            // The tail follows the last row of the group, whichever side the earlier ones have.
            bubble->SetState(true, rows.back()->Side);
        },
        isOpened);
    // The signal is handed over when the popup is set up. If none opened, waiting for it would
    // hold up the scene for good.
    if (*isOpened) co_await spoken.Called();
    bubble->SetState(false, -1);
}

// The pointer leads into _dialogMoments and Dialogue keeps it across waits, so the list must not
// change during the hearing.
const VerdictController::DialogMoment* VerdictController::MomentOf(const Model::Narrative& row) const {
    const int index = _dialogMoments.FindIndex([&](const DialogMoment& moment) { return row.Moment == moment.Name; });
    return index < 0 ? nullptr : &_dialogMoments[index];
}

void VerdictController::SelectionDone(bool convicted) {
    StartRoutine(Conclude(convicted));
}

Routine VerdictController::Conclude(bool convicted) {
    co_await Seconds(c_secondsBeforeOutcome);
    co_await PlayToEnd(convicted ? _directorConvict : _directorSave);
    // Recorded before ShowRewards, which reads the same cashier that the command is given.
    RecordVerdict(convicted);
    co_await PlayNarrative(FindNarrative(convicted ? _narrativeIdConvict : _narrativeIdSpare), {.Verdict = true});
    co_await ShowRewards();
    co_await ShowCaseCompletedScreen();
}

void VerdictController::RecordVerdict(bool convicted) const {
    Game().Execute<Model::SelectVerdictConclusionCommand>(Root().CaseContainerDynamic, Root().FTUEModelDynamic,
                                                          Root().Cashier, convicted);
    const auto count = [convicted](PlayerDataInfoDiscovery& info) {
        ++info.SCaseFiles;
        // A conviction raises SCaseFiles and SSuspectVerdicts by one; a sparing raises SCaseFiles
        // and SSuspectSaves.
        ++(convicted ? info.SSuspectVerdicts : info.SSuspectSaves);
    };
    Game().PlayerInfoController->UpdatePlayerInfo(count, true);

    if (!_isFTUEVerdictScene) return;
    const bool hasPlatform = !IsKillswitched(GameFeature::SecondaryAuthentication) &&
                             !Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode;
    if (const auto platform = Game().SecondaryAuthenticatorController; platform && hasPlatform) {
        platform->ReportFTUEVerdictCompleted();
    }
    // Outside the check above, so the tutorial moves on even when nothing is reported.
    FTUEManager::Instance()->SetCurrentFTUEStep(Root().FTUEModelDynamic->GetNextFTUEStep());
}

Routine VerdictController::ShowRewards() {
    // Entries from other sources may be unconsumed as well; they are left out here.
    const auto rewards = Root().Cashier->GetUnconsumedRewardEntries().Where(
        [](const auto& entry) { return entry->RewardSource == Model::RewardSource::Verdict; });
    const Signal claimed;
    const auto isOpened = std::make_shared<bool>(false);
    co_await OpenInTurn<RewardPopup>(
        c_onTop, [rewards, claimed](RewardPopup& popup) { popup.Init(rewards, claimed); }, isOpened);
    if (*isOpened) co_await claimed.Called();
}

Routine VerdictController::ShowCaseCompletedScreen() {
    _sound->PlayCaseClosedAudio();
    // Nothing waits for this popup to close, as it leads out of the scene by itself. Its Closed
    // event clears the audio started above.
    co_await OpenInTurn<CaseCompletedPopup>(
        OpenFlags::Additive,
        Bind(this, [this](CaseCompletedPopup& popup) { popup.Closed.Add(_sound.Get(), &VerdictSound::ClearAudio); }),
        std::make_shared<bool>(false));
}

}  // namespace Velmora
