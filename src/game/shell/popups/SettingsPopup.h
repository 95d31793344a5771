/*
 * Declares a popup whose members are only handles to its controls: the settings themselves live
 * elsewhere and are read again at each redraw. Opening and a change of language both lead to the
 * same full redraw.
 */
#pragma once

#include "game/ux/AnimatedPopup.h"

namespace Engine {
class Dropdown;
class Toggle;
}  // namespace Engine

namespace Velmora {

class NumberNotificationBadge;
class SecondaryAuthenticatorController;

/// Language, sound, the platform sign-in, support and the legal texts.
class SettingsPopup final : public AnimatedPopup {
public:
    static void Describe(TypeBuilder<SettingsPopup>& type);

    void OnOpen() override;
    void OnClose() override;
    // The sign-in label and the language names are set from code, so they have to be fetched again
    // in the new language.
    void OnLanguageChanged() override { UpdateVisualisation(); }

private:
    void UpdateVisualisation();
    void ShowLanguages();
    /// None while the feature is switched off.
    static Shared<SecondaryAuthenticatorController> SignIn();
    void ShowSignIn();
    void ShowUnreadMessages(int32_t count);

    // The index is a position in the configured language list, not a language code.
    void ChangeLanguage(int index);
    void ToggleMusicClick(bool on);
    void ToggleEffectsClick(bool on);
    void ToggleDownloadQuestionClick(bool on);
    void ButtonSecondaryAuthenticatorConnectClick();
    void ButtonSupportClick();
    void ButtonMyDataClick();
    void ButtonPrivacyClick();
    void ButtonTermsClick();

    Handle<Engine::Dropdown> _languageSelector;
    Handle<Engine::Toggle> _musicToggle;
    Handle<Engine::Toggle> _effectsToggle;
    Handle<Engine::Toggle> _downloadQuestionToggle;
    Handle<Engine::SceneObject> _supportButton;
    Handle<NumberNotificationBadge> _supportNotification;
    Handle<Engine::SceneObject> _gameServiceBtn;
};

}  // namespace Velmora
