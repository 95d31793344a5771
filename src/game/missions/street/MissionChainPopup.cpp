/*
 * Shows the mission set of the current street and offers at most one of three actions on it.
 * Opening waits for the location and solo clue models, then UpdateMissionInfo fills the widgets
 * and the update tick keeps the countdown running. No set is cached: the handlers look it up again
 * through LocalSet or HasChain, so they must cope with a chain that has ended since the last draw.
 * Changes go through model commands, after which the street's characters are refreshed with the
 * set's next mission.
 */
#include "game/missions/street/MissionChainPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/LocationController.h"
#include "game/missions/MissionScreens.h"
#include "game/missions/street/SoloMissionChainProgressBar.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/Prompts.h"
#include "game/ux/animation/UIAnimation.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/widgets/UIButton.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardCommands.h"
#include "model/missions/solo/SoloClueCommands.h"
#include "model/missions/solo/SoloClueModel.h"
#include "model/world/LocationModel.h"

namespace Velmora {
namespace {

using namespace MissionScreens;
using Model::SoloClueMissionSet;

/// Empty, too, before the models have arrived.
Shared<SoloClueMissionSet> LocalSet() {
    // Root() is only used once VelmoraModel exists. A null result also covers a street without a
    // set at this moment, so callers must test it.
    if (!Game().VelmoraModel) return {};
    const auto soloClues = Root().SoloClueModelDynamic.Ref();
    const auto location = Root().LocationModelDynamic.Ref();
    if (!soloClues || !location) return {};
    return soloClues->GetMissionSetByLocationId(location->CurrentLocationId, Now());
}

/// Whether the street holds a chain of its own, over or not.
bool HasChain() {
    // No time enters this search, unlike the one in LocalSet. The empty location id is ruled out
    // first, so that it cannot match a set whose own id is empty.
    if (!Game().VelmoraModel) return false;
    const auto soloClues = Root().SoloClueModelDynamic.Ref();
    const auto location = Root().LocationModelDynamic.Ref();
    if (!soloClues || !location || location->CurrentLocationId.empty()) return false;
    return soloClues->MissionSets.Any(
        [&](const auto& set) { return set->MapLocationId == location->CurrentLocationId; });
}

/// A streak whose last result is not settled yet, which closing the popup gives up.
bool IsBroken(const SoloClueMissionSet& set) {
    // With a MissionCount of 5, an unsettled WinStreak of 1 to 4 counts. At 0 there is nothing to
    // lose, and at 5 the chain is complete.
    return !set.LastMissionResultSolved && set.WinStreak > 0 && set.WinStreak < set.MissionCount;
}

/// Only a lost battle's broken streak is offered to be kept for its price.
bool IsForSale(const SoloClueMissionSet& set) {
    // An unsettled streak without a lost battle is therefore still given up on closing, but
    // without an offer to pay.
    return set.LastMissionFailed && IsBroken(set);
}

// The lambda captures by value, so the message does not depend on this function's locals when the
// popup is set up.
void TellOfShortfall(Model::CurrencyType currency, int32_t price) {
    const int32_t held = Root().Cashier->GetCurrencyAmount(currency, Now());
    OpenOnTop<NotificationPopup>([=](NotificationPopup& popup) {
        popup.Init(Texts().GetText("LOC_ERROR_NOT_ENOUGH_CURRENCY_TITLE"),
                   Texts().GetText("LOC_NOT_ENOUGH_CURRENCY", EnumName(currency), price, held),
                   Texts().GetText("LOC_UI_OK"));
    });
}

}  // namespace

// The methods below use all nine fields without a null check, so they have to stay among the
// required ones.
DESCRIBE(MissionChainPopup) {
    type.Base<VelmoraPopupBase>()
        .REQUIRED_FIELDS(_soloMissionChainProgressBar, _missionHoursLeftText, _missionMinutesLeftText,
                         _missionSecondsLeftText, _missionNumberText, _missionsCompletedText)
        .REQUIRED_FIELDS(_claimButton, _findMissionButton, _purchaseButton)
        .HANDLERS(OnContinueStreakClicked, OnCollectClicked, OnFindMissionClicked);
}

void MissionChainPopup::OnOpen() {
    OnOpenWithoutIntro();
    // What the intro brings in stays hidden while the models are awaited.
    IntroAnimation->PrepareForPlay();
    StartRoutine(WaitForModels());
}

Engine::Routine MissionChainPopup::WaitForModels() {
    // The models may arrive after the popup is on screen. UpdateMissionInfo reads both of them and
    // must not run earlier.
    co_await Game().WhenLoaded(Root().LocationModelDynamic, Root().SoloClueModelDynamic);
    UpdateMissionInfo();
    // UpdateMissionInfo closes the popup when the street has no set, and then there is no intro to
    // play.
    if (State == PopupState::Open) IntroAnimation->Play();
}

// Runs after loading and again as the callback of a claimed reward, so it sets both states of
// every button and label instead of only switching things on.
void MissionChainPopup::UpdateMissionInfo() {
    const auto set = LocalSet();
    if (!set) return Close();
    // The last argument records the current streak as seen. Drawing again after a claim therefore
    // does not queue the same wins as new ones.
    _soloMissionChainProgressBar->Init(Root().SoloClueModelDynamic.Ref(), set->MapLocationId, true);
    // Fills the clock at once, so that it does not show old text until the next tick.
    OnUpdate();

    // The order of precedence is keep, claim, find. A broken streak for sale hides the claim
    // button even if a reward waits, and a waiting reward hides the way to the next battle. With
    // none of the three, no button shows.
    const bool offersKeep = IsForSale(*set);
    const bool isComplete = set->WinStreak >= set->MissionCount;
    const bool hasReward = set->GetNumberRewardAvailable(*Root().Cashier) > 0;
    _missionNumberText->SetText(Texts().GetText("LOC_UI_STREAK_TEXT", set->MissionCount));
    _missionNumberText->Owner().SetActive(!isComplete);
    _missionsCompletedText->SetActive(isComplete);
    _claimButton->SetActive(!offersKeep && hasReward);
    const bool hasBattle = Root().SoloClueModelDynamic->HasActiveIncompleteMissionInLocation(set->MapLocationId, Now());
    _findMissionButton->SetActive(!offersKeep && !hasReward && hasBattle);
    _purchaseButton->Owner().SetActive(offersKeep);
    _purchaseButton->SetPriceText(Settings().LocationChallengeContinuePrice);
    GenericIconHolder::AsyncSetCurrencyIcon(_purchaseButton->GetIconImage(), Settings().LocationChallengeCurrencyType);
}

void MissionChainPopup::OnUpdate() {
    // GetTimeRemaining is divided by 1000 to get whole seconds. Without a set the clock reads
    // 00:00:00, as the chain may end while the popup is open.
    const auto set = LocalSet();
    // Whole days count as hours: there is no room for them.
    const int64_t seconds = set ? set->GetTimeRemaining(Now()) / 1000 : 0;
    // For example, 93784 seconds show as 26:03:04. Only minutes and seconds wrap at 60.
    _missionHoursLeftText->SetText(Format("{0:D2}", seconds / 3600));
    _missionMinutesLeftText->SetText(Format("{0:D2}", seconds / 60 % 60));
    _missionSecondsLeftText->SetText(Format("{0:D2}", seconds % 60));
}

void MissionChainPopup::OnContinueStreakClicked() {
    const auto set = LocalSet();
    // A result that is already settled cannot be paid for again, so a repeated click does nothing.
    if (!set || set->LastMissionResultSolved) return;
    // Check only asks the rules and returns a refusal if there is one. Nothing is spent until
    // Execute below.
    if (const auto refusal = Game().Check<Model::ContinueLocationChallengeStreakCommand>(
            set, Root().SoloClueModelDynamic, Root().Cashier)) {
        // Too little currency gets its own message with the price and the amount held. Other
        // refusals go to the general prompt.
        if (refusal->TextKey != Model::NotEnoughCurrency) return Prompts::Refuse(*refusal);
        return TellOfShortfall(Settings().LocationChallengeCurrencyType, Settings().LocationChallengeContinuePrice);
    }

    Game().Execute<Model::ContinueLocationChallengeStreakCommand>(set, Root().SoloClueModelDynamic, Root().Cashier);
    // NextMission is read after the command has run, so the characters get the state that it left
    // behind.
    if (const auto street = LocationController::Instance())
        street->UpdateLocationCharactersWithUpdatedMission(set->NextMission);
    Close();
}

// Claims one milestone per click. The first entry that the rules do not refuse is consumed, and
// the callback redraws the popup, which keeps the claim button if another reward still waits.
void MissionChainPopup::OnCollectClicked() {
    const auto set = LocalSet();
    if (!set) return;
    const List<int64_t> entryIds = set->MilestoneEntryIds();
    for (int i = 0; i < entryIds.Count(); ++i) {
        const auto info = Game().PlayerInfoController->GetOwnDiscoveryInfo();
        // Check yields a refusal, so the negation means that this entry can be consumed. Refused
        // entries are passed over, and if all are refused the click has no effect.
        if (!Game().Check<Model::ConsumeRewardCommand>(Game().VelmoraModel, entryIds[i], info)) {
            return Game().ConsumeReward(entryIds[i], Bind(this, &MissionChainPopup::UpdateMissionInfo));
        }
    }
}

void MissionChainPopup::OnFindMissionClicked() {
    Close();
    // The popup closes either way, but the camera is only sent looking where the street has a
    // chain.
    if (!HasChain()) return;
    if (const auto street = LocationController::Instance()) street->FocusOnClosestCharacterWithSoloMission();
}

// Of the ways out of this popup, only this handler cancels the streak. The others call Close
// directly and leave it as it is.
void MissionChainPopup::OnButtonCloseClickEvent() {
    Close();
    const auto set = LocalSet();
    if (!set || !IsBroken(*set)) return;
    Game().Execute<Model::CancelLocationChallengeStreakCommand>(set, Root().SoloClueModelDynamic, Root().Cashier);
    if (const auto street = LocationController::Instance())
        street->UpdateLocationCharactersWithUpdatedMission(set->NextMission);
}

}  // namespace Velmora
