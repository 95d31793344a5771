/*
 * Fills the settings controls from state that other classes own, and hands each press straight
 * back to that owner, so the popup keeps no copy of a setting. Opening subscribes to unread
 * support messages and sign-in changes and then draws everything through UpdateVisualisation;
 * closing removes both subscriptions. Languages come from the content configuration, and an
 * option's position in the dropdown is the only link back to its code. The sign-in button depends
 * on a killswitch, which is checked when the button is drawn and again when it is pressed.
 */
#include "game/shell/popups/SettingsPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/shell/KillswitchManager.h"
#include "game/shell/popups/DownloadPopup.h"
#include "game/shell/services/SupportDesk.h"
#include "game/shell/signin/SecondaryAuthenticatorController.h"
#include "game/shell/terms/DeletionPopups.h"
#include "game/shell/terms/GdprManager.h"
#include "game/ux/Localization.h"
#include "game/ux/SoundSwitch.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/content/Config.h"
#include "model/player/PlayerCommands.h"
#include "model/player/SettingsModel.h"

namespace Velmora {

using Engine::Label;

namespace {

List<std::string> Languages() {
    return Model::GetConfig(Game().Content()).GetLanguages();
}

}  // namespace

// Each field listed here is used without a null check while the popup opens, so a new control that
// UpdateVisualisation touches belongs in the list too.
DESCRIBE(SettingsPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_languageSelector, _musicToggle, _effectsToggle, _downloadQuestionToggle, _supportButton,
                         _supportNotification, _gameServiceBtn)
        .HANDLERS(ChangeLanguage, ToggleMusicClick, ToggleEffectsClick, ToggleDownloadQuestionClick)
        .HANDLERS(ButtonSecondaryAuthenticatorConnectClick)
        .HANDLERS(ButtonSupportClick, ButtonMyDataClick, ButtonPrivacyClick, ButtonTermsClick);
}

void SettingsPopup::OnOpen() {
    AnimatedPopup::OnOpen();
    SupportDeskCallback::Instance()->OnMessageReceived.AddUnique(this, &SettingsPopup::ShowUnreadMessages);
    // Takes the controller directly rather than through SignIn, as OnClose does. If either went
    // through the killswitch, a switch flipped while the popup is open could leave the
    // subscription behind.
    if (const auto signIn = Game().SecondaryAuthenticatorController) {
        signIn->GameSaveStatusChanged.Add(this, [this](bool) { ShowSignIn(); });
    }
    UpdateVisualisation();
}

void SettingsPopup::OnClose() {
    AnimatedPopup::OnClose();
    SupportDeskCallback::Instance()->OnMessageReceived.RemoveAll(this);
    if (const auto signIn = Game().SecondaryAuthenticatorController) signIn->GameSaveStatusChanged.RemoveAll(this);
}

void SettingsPopup::UpdateVisualisation() {
    ShowLanguages();
    _musicToggle->SetOnSilently(SoundSwitch::Music.IsOn());
    _effectsToggle->SetOnSilently(SoundSwitch::Effects.IsOn());
    // Read afresh on each redraw, because the download popup's own "do not show again" box writes
    // the same preference.
    _downloadQuestionToggle->SetOnSilently(DownloadPopup::ShouldShowPopup());
    ShowSignIn();
    _supportButton->SetActive(SupportDeskUtils::IsAvailable());
    // The event reports only later changes, so the count already known is drawn here.
    ShowUnreadMessages(SupportDeskCallback::Instance()->NumberNotifications);
}

void SettingsPopup::ShowLanguages() {
    const List<std::string> codes = Languages();
    _languageSelector->ClearOptions();
    for (const std::string& code : codes) _languageSelector->AddOption(Texts().GetLanguageName(code));
    const std::string& current = Game().VelmoraModel->Settings->CurrentLanguage;
    // A current language missing from the configured list selects the first entry, and the stored
    // setting stays as it is. With codes en, de, fr and fr current, the index is 2.
    int selected = 0;
    for (int i = 0; i < codes.Count(); ++i) {
        if (codes[i] == current) selected = i;
    }
    _languageSelector->SetSelectedIndexSilently(selected);
}

Shared<SecondaryAuthenticatorController> SettingsPopup::SignIn() {
    // Null also when the game has no controller, so callers need only one check for both cases.
    if (IsKillswitched(GameFeature::SecondaryAuthentication)) return nullptr;
    return Game().SecondaryAuthenticatorController;
}

void SettingsPopup::ShowSignIn() {
    const auto signIn = SignIn();
    _gameServiceBtn->SetActive(bool(signIn));
    if (!signIn) return;
    const char* key = signIn->IsLoggedIn() ? "LOC_UI_SETTINGS_SIGN_OUT" : "LOC_UI_SIGN_IN";
    _gameServiceBtn->GetComponentInChildren<Label>()->SetText(Texts().GetText(key));
}

void SettingsPopup::ShowUnreadMessages(int32_t count) {
    _supportNotification->Init(count);
}

void SettingsPopup::ChangeLanguage(int index) {
    const List<std::string> codes = Languages();
    // The index counts in the order in which ShowLanguages added the options. One outside the
    // list, such as -1, changes nothing.
    if (!codes.HasIndex(index)) return;
    // The command has to run first, since UpdateLanguage is passed no code of its own.
    Game().Execute<Model::SetLanguageCommand>(Game().VelmoraModel->Settings, codes[index]);
    Game().UpdateLanguage();
}

void SettingsPopup::ToggleMusicClick(bool on) {
    SoundSwitch::Music.Set(on);
}

void SettingsPopup::ToggleEffectsClick(bool on) {
    SoundSwitch::Effects.Set(on);
}

void SettingsPopup::ToggleDownloadQuestionClick(bool on) {
    DownloadPopup::OnShowPopupToggleChanged(on);
}

void SettingsPopup::ButtonSecondaryAuthenticatorConnectClick() {
    // Asked again at the press, for the feature may have been switched off since the button was
    // drawn.
    const auto signIn = SignIn();
    if (!signIn) return;
    signIn->IsLoggedIn() ? signIn->Logout() : signIn->AskLogin(true);
    // Draws the state as it is right after the call; a later result arrives through
    // GameSaveStatusChanged.
    ShowSignIn();
}

void SettingsPopup::ButtonSupportClick() {
    SupportDeskManager::Instance()->ShowFAQs();
}

void SettingsPopup::ButtonMyDataClick() {
    OfferDataDeletion();
}

void SettingsPopup::ButtonPrivacyClick() {
    GdprManager::OpenPrivacyPolicy();
}

void SettingsPopup::ButtonTermsClick() {
    GdprManager::OpenTermsOfUse();
}

}  // namespace Velmora
