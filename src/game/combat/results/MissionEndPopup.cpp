/*
 * Takes a battle's result through two phases: showing it, and leaving it. OnOpen puts the widgets
 * back and starts WaitForModels, which fills in the banner or raid panel, the streak, the rewards
 * or a defeat tip, and then the experience bars. ButtonClicked ends the battle in the model,
 * claims a won reward and plays the claim animation, after which LeaveBattle closes the popup and
 * picks the next scene. Both phases share `_outcome`: Init fills it, later steps note in it what
 * must outlive the battle, and LeaveBattle empties it.
 */
#include "game/combat/results/MissionEndPopup.h"

#include "core/types/Describe.h"
#include "engine/animation/Tween.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/combat/results/DefeatTipAnalyzer.h"
#include "game/combat/results/MissionEndRaidPanel.h"
#include "game/combat/results/MissionEndSlot.h"
#include "game/location/street/LocationController.h"
#include "game/map/SocialMissionsController.h"
#include "game/shell/GameManager.h"
#include "game/tutorial/FTUEManager.h"
#include "game/ux/Popups.h"
#include "game/ux/hud/HUDReusedComponentsPopup.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/EvolutionMaterialModel.h"
#include "model/character/XpItemModel.h"
#include "model/character/memories/MemoryModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/content/StoryTables.h"
#include "model/content/TutorialTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/cases/CaseContainerModel.h"
#include "model/missions/dungeons/DailyDungeonModel.h"
#include "model/missions/raids/HVTMissionSharedModel.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/tutorial/FTUEBattlesModel.h"
#include "model/tutorial/TutorialCommands.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace Engine;
using BattleType = Model::VelmoraModel::CombatMissionType;

// OnOpen rewinds the tweens of this id and StartClaimAnimationRoutine plays them, so both must
// name the same one.
constexpr std::string_view c_claimTweens = "EndMissionPopupClaimed";
constexpr int32_t c_verdictMoment = 4;

Model::VelmoraModel& Player() {
    return *Game().VelmoraModel;
}

}  // namespace

DESCRIBE(MissionEndPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_victoryRoot, _defeatRoot, _victoryStreakIcon, _defeatStreakIcon, _defeatStreakIconText)
        .REQUIRED_FIELDS(_rewards, _onDefeatTip, _defeatTipAnalyzer, _raidPanel, _slots, _continueButton)
        .FIELDS(_xpBarDelay, _xpBarTime)
        .HANDLERS(ButtonClicked);
}

// Must run before WaitForModels reads `_outcome`. Assigning a whole new Outcome also resets the
// case, the intel count and the return targets of an earlier opening. The level and XP lists are
// read by position in the team, so each needs an entry for every member shown.
void MissionEndPopup::Init(bool victory, Shared<Model::RewardEntry> reward,
                           List<Shared<Model::CharacterModel>> playerTeam,
                           List<int32_t> playerCharacterLevelBeforeBattle, List<int32_t> playerCharacterXpBeforeBattle,
                           int32_t maxSimultaneousEnemies, List<Model::TurnAction> turnActions) {
    _outcome = {.Victory = victory,
                .Reward = std::move(reward),
                .PlayerTeam = std::move(playerTeam),
                .LevelsBefore = std::move(playerCharacterLevelBeforeBattle),
                .XpBefore = std::move(playerCharacterXpBeforeBattle),
                .MaxSimultaneousEnemies = maxSimultaneousEnemies,
                .TurnActions = std::move(turnActions)};
    // Neither banner shows until UpdateVisuals knows the battle type; a raid leaves both hidden.
    _victoryRoot->SetActive(false);
    _defeatRoot->SetActive(false);
}

void MissionEndPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    // A popup that was opened before still has its claim tweens played out; this takes them back
    // to their start.
    Tweens::Rewind(c_claimTweens);
    // A badge of an earlier result would tell of a streak that this battle is not in.
    for (SceneObject* part :
         {_victoryStreakIcon.Get(), _defeatStreakIcon.Get(), _onDefeatTip->Owner().Parent(), &_raidPanel->Owner()}) {
        part->SetActive(false);
    }
    _continueButton->SetInteractable(true);
    _rewards->ClearHolder();
    // The handle is kept so that ButtonClicked can stop this one routine and leave the others
    // alone.
    _waitingForModels = StartRoutine(WaitForModels());
}

void MissionEndPopup::OnClose() {
    StopAllRoutines();
    for (const Handle<MissionEndSlot>& slot : _slots) slot->Hide();
    AnimatedPopup::OnClose();
}

Routine MissionEndPopup::WaitForModels() {
    const Model::VelmoraModel& player = Player();
    // UpdateVisuals and the slots read these models without checking for them, so nothing is drawn
    // before all of them are loaded.
    co_await Game().WhenLoaded(player.CharacterInventoryDynamic, player.XpItemInventoryDynamic,
                               player.MemoryInventoryDynamic, player.EvolutionMaterialsDynamic,
                               player.CaseContainerDynamic, player.LocationModelDynamic, player.SoloClueModelDynamic);
    // Noted before the reward is claimed: ShowIntelGained needs the intel as it stood before the
    // gain, and the case the battle was fought for.
    _outcome.CurrentCase = Player().CaseContainerDynamic->GetCurrentCase();
    _outcome.IntelBeforeClaimReward = _outcome.CurrentCase ? _outcome.CurrentCase->Intel : 0;
    UpdateVisuals();
    StartRoutine(UpdateCharacterLabels());
}

void MissionEndPopup::UpdateVisuals() {
    // A raid skips the banner, streak, rewards and tip. Its experience bars still fill, since
    // WaitForModels starts UpdateCharacterLabels after this returns.
    if (Player().CurrentBattleType == BattleType::HVTMission) return ShowRaid();

    (_outcome.Victory ? _victoryRoot : _defeatRoot)->SetActive(true);
    ShowStreak();
    if (_outcome.Victory) {
        if (_outcome.Reward) _rewards->SetRewards(_outcome.Reward->Items());
        return;
    }
    _onDefeatTip->SetText(_defeatTipAnalyzer->GetOnDefeatTip(Player(), Game().Content(), _outcome.PlayerTeam,
                                                             _outcome.MaxSimultaneousEnemies, _outcome.TurnActions));
    _onDefeatTip->Owner().Parent()->SetActive(!_onDefeatTip->Text().empty());
}

void MissionEndPopup::ShowRaid() {
    // If the raid cannot be found, the panel stays hidden, as OnOpen left it.
    if (const auto raid = Game().SocialMissionsController->GetHVTMission(Player().Combat->HVTMissionId)) {
        _raidPanel->Show(*raid, Game().Pipeline->PublicId(), _outcome.Victory);
    }
}

void MissionEndPopup::ShowStreak() {
    const Model::SoloClueModel& clues = *Player().SoloClueModelDynamic.Ref();
    const std::string location = Player().LocationModelDynamic->CurrentLocationId;
    const int64_t now = Game().Pipeline->Time();
    // Returning here leaves both streak icons hidden by OnOpen.
    if (!clues.HasActiveIncompleteMissionInLocation(location, now) || !FTUEManager::Instance()->IsFTUEComplete())
        return;
    const int32_t streak = clues.GetCurrentWinstreakForActiveIncompleteMissionInLocation(location, now);
    _victoryStreakIcon->SetActive(_outcome.Victory);
    // A defeat at a streak of 0 has nothing to lose and shows no icon; at a streak of 3 the icon
    // shows with the text "-3".
    _defeatStreakIcon->SetActive(!_outcome.Victory && streak > 0);
    _defeatStreakIconText->SetText(Format("-{0}", streak));
}

Routine MissionEndPopup::UpdateCharacterLabels() {
    const int32_t xpToCome = TutorialXpToCome();
    // Stops at the shorter of the two lists, so a team of 3 with 5 slots fills slots 0 to 2 and
    // leaves the others untouched.
    for (int i = 0; i < std::min(_slots.Count(), _outcome.PlayerTeam.Count()); ++i) {
        _slots[i]->Show(*_outcome.PlayerTeam[i], _outcome.LevelsBefore[i], _outcome.XpBefore[i], xpToCome);
    }
    co_await Seconds(_xpBarDelay);
    // The bars wait for the slowest figure, so that all of them start to fill together.
    co_await While([this] { return _slots.Any([](const Handle<MissionEndSlot>& slot) { return slot->IsLoading(); }); });
    for (const Handle<MissionEndSlot>& slot : _slots) slot->FillBar(_xpBarTime);
}

void MissionEndPopup::ButtonClicked() {
    // Together with the next line this lets only one press through, so the battle is ended and its
    // reward claimed once.
    if (!_continueButton->Interactable()) return;
    _continueButton->SetInteractable(false);
    // Models that arrive after the press would draw a battle that the press has ended.
    _waitingForModels.Stop();
    // Read before EndCombatCommand, because the type and `Combat` describe the battle which that
    // command ends. MarkTutorialBattle and NoteWhereToReturn come before it for the same reason.
    const bool isDebugBattle = Player().CurrentBattleType == BattleType::Debug;
    MarkTutorialBattle();
    NoteWhereToReturn();
    Game().Execute<Model::EndCombatCommand>(Game().VelmoraModel);

    // Captures `isDebugBattle` by value, since the callback can run after this method has
    // returned.
    const Action<> claim = Bind(this, [=, this] { StartRoutine(StartClaimAnimationRoutine(isDebugBattle)); });
    // A won reward must be consumed before the animation starts; with a defeat or no reward, the
    // claim runs at once.
    _outcome.Victory&& _outcome.Reward ? Game().ConsumeReward(_outcome.Reward->Id, claim) : claim();
}

bool MissionEndPopup::IsTutorialBattleToMark() const {
    const FTUEManager& tutorial = *FTUEManager::Instance();
    return tutorial.ShouldPlayFTUE() && tutorial.HasRemainingFTUEBattles() && Player().Combat->FTUEBattle;
}

/// A won tutorial battle gives its experience only when it is marked complete, as the player leaves; the bars show
/// it already.
int32_t MissionEndPopup::TutorialXpToCome() const {
    // Asks the same question as MarkTutorialBattle, so the bars count this experience only for a
    // battle that the press will mark.
    if (!_outcome.Victory || !IsTutorialBattleToMark()) return 0;
    return Player().Combat->GetXpPerCharacter(Game().Content(), Model::FTUEBattlesModel::BonusXp(Game().Content()));
}

void MissionEndPopup::MarkTutorialBattle() {
    if (!IsTutorialBattleToMark()) return;
    FTUEManager& tutorial = *FTUEManager::Instance();
    const Shared<Model::CombatModel> battle = Player().Combat;
    const auto& battles = Player().FTUEBattlesModelDynamic;
    Game().Execute<Model::MarkFTUEBattleCompleteCommand>(battle, battles, Player().Cashier, *battle->FTUEBattle);
    // Counted after the command has run, so that the battle just marked is no longer among the
    // remaining ones.
    tutorial.SetRemainingFTUEBattles(battles->CountRemainingFTUEBattles());
}

// Keeps the way back in `_outcome`, because LeaveBattle runs after the battle has ended. A won
// daily dungeon notes nothing, so only a defeat passes its mission on to ReturnToStreet.
void MissionEndPopup::NoteWhereToReturn() {
    const Model::CombatModel& battle = *Player().Combat;
    if (Player().CurrentBattleType == BattleType::HVTMission) _outcome.HvtMissionToReturnTo = battle.HVTMissionId;
    if (Player().CurrentBattleType == BattleType::DailyDungeon && !_outcome.Victory) {
        _outcome.DailyDungeonMissionToReturnTo = battle.DailyDungeonModel->GetMissionByRefId(battle.MissionRefId);
    }
}

bool MissionEndPopup::HasIntelReward() const {
    return _outcome.Reward && _outcome.Reward->Items().Any([](const Shared<Model::RewardItem>& item) {
        return item->RewardType == Model::ItemType::Intel;
    });
}

Routine MissionEndPopup::StartClaimAnimationRoutine(bool isDebugBattle) {
    Tweens::Play(c_claimTweens);
    // A debug battle leaves as soon as the tweens have started, without waiting for them or
    // showing intel.
    if (isDebugBattle) co_return LeaveBattle();
    if (HasIntelReward() && _outcome.CurrentCase) {
        co_await ShowIntelGained();
    } else {
        co_await Seconds(0.5f);
    }
    LeaveBattle();
}

Routine MissionEndPopup::ShowIntelGained() {
    Popups().Open<HUDReusedComponentsPopup>(OpenFlags::Additive, Bind(this, [this](HUDReusedComponentsPopup& hud) {
                                                hud.ShowCaseProgressionButtonForIntelGathering(
                                                    Player().CaseContainerDynamic.Ref(), _outcome.CurrentCase,
                                                    _outcome.IntelBeforeClaimReward);
                                            }));
    co_await Seconds(1.5f);
    // Looked up again after the wait, as the HUD popup may be gone by then. The button is hidden
    // halfway, and the popup closes after 3 seconds in all.
    if (const auto hud = Popups().GetFromCache<HUDReusedComponentsPopup>()) hud->HideCaseProgressionButton();
    co_await Seconds(1.5f);
    Popups().Close<HUDReusedComponentsPopup>();
}

bool MissionEndPopup::IsVerdictDue() const {
    const Shared<Model::CaseProgressionModel>& current = _outcome.CurrentCase;
    if (!current || current->VerdictRefusal()) return false;
    const auto waves = current->GetPreviousMission(Game().Content());
    // The wave with the highest WaveId decides: of waves 1, 2 and 3, only the moments after wave 3
    // are searched for `c_verdictMoment`. With no waves, max_element returns the end and no
    // verdict is due.
    const auto last = std::ranges::max_element(waves, {}, [](const auto& wave) { return wave->WaveId; });
    return last != waves.end() && (*last)->GetMomentIDPost().Contains(c_verdictMoment);
}

void MissionEndPopup::LeaveBattle() {
    // Must be asked before the exchange below, which empties the CurrentCase it reads.
    const bool isVerdictDue = IsVerdictDue();
    // Moved to a local so that the return targets survive Close, while the popup itself lets go of
    // the team, reward and case.
    const Outcome outcome = std::exchange(_outcome, {});
    Close();
    if (const auto street = LocationController::Instance()) street->ResetStreakVariables();
    if (isVerdictDue) {
        Scenes::LoadAsync("VerdictScene");
    } else {
        Game().ReturnToStreet(outcome.HvtMissionToReturnTo, outcome.DailyDungeonMissionToReturnTo);
    }
}

}  // namespace Velmora
