/*
 * Settles which language the texts use. ApplyStored hands the configured languages to the provider
 * and passes the stored code to Apply, which replaces an unsupported one, stores the result and
 * switches the texts to it.
 */
#include "game/shell/startup/Language.h"

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "engine/platform/Preferences.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellPreferences.h"
#include "game/ux/Localization.h"
#include "model/content/Config.h"
#include "model/player/SettingsModel.h"

namespace Velmora::Language {

using namespace Kestrix::Sdk::UX::Globalization;

void ApplyStored() {
    const auto provider = Localization::Instance().Cast<ContentLocalizationProvider>();
    // The list has to be in place before Apply runs, since Apply checks the code against it.
    provider->SetSupportedLanguages(Model::GetConfig(Game().Content()).GetLanguages());
    Apply(Engine::Preferences::GetString(ShellPreferences::PreferredLanguage, Localization::DefaultLanguage()));
}

void Apply(std::string code) {
    if (const auto& settings = Game().VelmoraModel->Settings; code.empty() && settings)
        code = settings->CurrentLanguage;
    if (!Localization::Instance()->SupportedLanguages().Contains(code)) code = Localization::DefaultLanguage();

    // Stored after the fallback, so a code that is no longer supported is also replaced in the
    // preferences.
    Engine::Preferences::SetString(ShellPreferences::PreferredLanguage, code);
    Texts().ChangeLanguage(code);
    Texts().OnLocalizationLanguageChangedCallback(code);
}

}  // namespace Velmora::Language
