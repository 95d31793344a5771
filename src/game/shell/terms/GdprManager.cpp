/*
 * Decides whether the player must be asked about the terms, opens the legal texts, and holds the
 * start until the player has answered. OfPlayer copies the times it needs into a GdprManager,
 * whose questions are then plain comparisons. GdprCheck deals with an account marked for deletion
 * first and with the terms second, each through a popup and a signal.
 */
#include "game/shell/terms/GdprManager.h"

#include "engine/platform/Application.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellSettings.h"
#include "game/shell/failures/FailureHandler.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/shell/terms/DeletionPopups.h"
#include "game/shell/utilities/Signal.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/popups/FullScreenTextReaderPopup.h"
#include "model/content/Config.h"
#include "model/player/PlayerModel.h"
#include "runtime/BuildConfiguration.h"

namespace Velmora {

namespace {

// Tries the address from the texts first, then the one from the settings, and shows the built-in
// text only if both give nothing.
void OpenLegalText(const char* addressKey, const std::string& fallbackAddress, FullScreenTextReaderPopupType text) {
    std::string address = Texts().GetText(addressKey);
    if (address.empty() || Texts().IsMissing(address)) address = fallbackAddress;
    if (!address.empty()) return Engine::Application::OpenUrl(address);
    OpenOnTop<FullScreenTextReaderPopup>([text](FullScreenTextReaderPopup& reader) { reader.Init(text); });
}

}  // namespace

// The copy fixes Now, so the check and the popup that receives it judge the same moment.
GdprManager GdprManager::OfPlayer() {
    const Model::PlayerModel& player = *Game().VelmoraModel->Player;
    GdprManager terms{.Now = Game().Pipeline->Time(),
                      .TermsUpdated = Model::GetConfig(Game().Content()).TermsUpdatedTimestamp,
                      .Accepted = player.TermsAcceptedTimestamp,
                      .Postponed = player.TermsLaterTimestamp};
    // Builds with the debug menu use their own day length and warning span. With WarningDays at 5,
    // a change 6 days off gives no warning and one 5 days off can.
    if (Kestrix::Sdk::BuildConfiguration::Active()->ShowDebugMenu) {
        terms.Day = 60'000;
        terms.WarningDays = 5;
    }
    return terms;
}

void GdprManager::OpenTermsOfUse() {
    OpenLegalText("TermsOfUse.Url", ShellSettings::Instance()->TermsOfUseUrl,
                  FullScreenTextReaderPopupType::TermsOfService);
}

void GdprManager::OpenPrivacyPolicy() {
    OpenLegalText("PrivacyPolicy.Url", ShellSettings::Instance()->PrivacyPolicyUrl,
                  FullScreenTextReaderPopupType::PrivacyPolicy);
}

// Besides a change that is near and not yet accepted, this needs a full Day since the player last
// put it off. Postponed at 1,000,000 with a Day of 60,000, the warning stays away until Now
// reaches 1,060,000.
bool GdprManager::Show30DaysWarning() const {
    return !NewTermsInUse() && !HasAcceptedNewTerms() && GetDaysUntilChange() <= WarningDays && Now - Postponed >= Day;
}

// The first-time test comes before the test for 0, so a new player is asked even when no change is
// configured. After that, terms in use are shown until accepted, and coming ones only as the
// warning allows.
bool GdprManager::NeedToShow() const {
    if (IsFirstTime()) return true;
    if (TermsUpdated == 0) return false;
    return NewTermsInUse() ? !HasAcceptedNewTerms() : Show30DaysWarning();
}

namespace {

/// Offline nobody else holds the player, so the device carries out a deletion whose grace period has passed, and the
/// game begins anew.
bool IsDeletedOnTheDevice() {
    // The mark is itself a time: with a mark of 5,000 the deletion is not due at 4,999 and is due
    // at 5,000. A mark of 0 would count as due, so the caller has to rule it out first.
    const int64_t deletion = Game().VelmoraModel->Player->MarkedForDeletion;
    return Kestrix::Sdk::BuildConfiguration::Active()->OfflineMode && Game().Pipeline->Time() >= deletion;
}

}  // namespace

Engine::Routine GdprCheck() {
    Game().UpdateLoadingStep("GdprCheck");

    if (Game().VelmoraModel->Player->MarkedForDeletion != 0) {
        if (IsDeletedOnTheDevice()) {
            // Not even the reload may write the player back.
            Game().Pipeline->EnableSaving = false;
            co_await FailureHandler::BeginAnew();
            co_return;
        }
        const Signal cancelled;
        co_await OpenInTurn<AccountMarkedForDeletionPopup>(
            c_onTop, [cancelled](AccountMarkedForDeletionPopup& popup) { popup.Init(cancelled); });
        // The wait above is for the popup to get its turn, this one for the player to cancel.
        co_await cancelled.Called();
    }
    // Built only after the wait for a cancelled deletion, so its Now is not from before that wait.
    // Putting the terms off ends the wait below just as accepting them does.
    if (const GdprManager terms = GdprManager::OfPlayer(); terms.NeedToShow()) {
        const Signal answered;
        co_await OpenInTurn<AcceptTermsPopup>(
            c_onTop, [terms, answered](AcceptTermsPopup& popup) { popup.Init(terms, answered); });
        co_await answered.Called();
    }
}

}  // namespace Velmora
