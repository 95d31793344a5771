/*
 * Answers questions about languages from one fixed table and holds the text provider of the
 * current host. `NormalizeLanguageCode` turns loose input into a code of the table, which the
 * exact lookups can then find. `DefaultLanguage` asks the provider what it supports, so its answer
 * depends on the list that the provider holds at that time.
 */
#include "client/ui/localization/Localization.h"

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "core/text/Strings.h"
#include "engine/platform/Device.h"
#include "engine/scene/PerHost.h"

namespace Kestrix::Sdk::UX::Globalization {
namespace {

/// Every search takes the first row that fits.
const Localization::LanguageInfo c_languages[] = {
    {"en-US", "English", "English"},
    {"zh-CN", "简体中文", "ChineseSimplified"},
    {"zh-TW", "繁體中文", "ChineseTraditional"},
    {"de-DE", "Deutsch", "German"},
    {"es-ES", "Español", "Spanish"},
    {"es-XL", "Español Latinoamérica", "Spanish", {"es-419"}},
    {"fr-FR", "Français", "French"},
    {"it-IT", "Italiano", "Italian"},
    {"ja-JP", "日本語", "Japanese"},
    {"pt-BR", "Português", "Portuguese"},
    {"ru-RU", "Русский", "Russian"},
    {"ko-KR", "한국어", "Korean"},
};

struct Current {
    Shared<LocalizationProviderBase> Provider = New<ContentLocalizationProvider>();
};

}  // namespace

const Shared<LocalizationProviderBase>& Localization::Instance() {
    return Engine::PerHost<Current>().Provider;
}

// Swaps the pointer alone. Listeners on the events of the earlier provider are not carried over.
void Localization::SetInstance(Shared<LocalizationProviderBase> provider) {
    Engine::PerHost<Current>().Provider = std::move(provider);
}

Optional<std::string> Localization::NormalizeLanguageCode(std::string_view inputCode) {
    const std::string prefix = Strings::ToLower(inputCode);
    // The input must be the beginning of a code, not the reverse: "zh" gives "zh-CN" and "es-419"
    // gives "es-XL", but "de-AT" fits nothing.
    const auto fits = [&](const std::string& code) { return Strings::ToLower(code).starts_with(prefix); };
    for (const LanguageInfo& language : c_languages) {
        if (fits(language.Code) || language.AlternativeCodes.Any(fits)) return language.Code;
    }
    return {};
}

std::string Localization::DefaultLanguage() {
    const std::string systemLanguage = Engine::Device::SystemLanguage();
    const List<std::string> supported = Instance()->SupportedLanguages();
    // Two rows are named "Spanish". A device in that language gets "es-ES" if it is supported, and
    // "es-XL" if only that one is.
    for (const LanguageInfo& language : c_languages) {
        if (language.SystemLanguage == systemLanguage && supported.Contains(language.Code)) return language.Code;
    }
    // Returned even when the provider does not list it as supported.
    return c_baseLanguage;
}

const Localization::LanguageInfo* Localization::GetLanguage(std::string_view languageCode) {
    // Letter case counts here: "en-us" finds nothing, so loose input has to be normalized first.
    const auto found = std::ranges::find(c_languages, languageCode, &LanguageInfo::Code);
    // Points into the static table, so the caller neither owns nor frees it.
    return found == std::end(c_languages) ? nullptr : found;
}

std::string Localization::GetLanguageDisplayName(std::string_view languageCode) {
    if (const LanguageInfo* language = GetLanguage(languageCode)) return language->DisplayName;
    throw KeyNotFoundException(Format("There is no language '{0}'", languageCode));
}

}  // namespace Kestrix::Sdk::UX::Globalization
