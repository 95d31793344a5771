/*
 * Answers the game's text requests from the shared localization provider, which is looked up anew
 * for each call. A change of language goes to the provider, whose event comes back here, empties
 * the cache and is passed on to the screens.
 */
#include "game/ux/Localization.h"

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "engine/scene/PerHost.h"

namespace Velmora::UX {
namespace {

namespace Globalization = Kestrix::Sdk::UX::Globalization;

const Shared<Globalization::LocalizationProviderBase>& Provider() {
    return Globalization::Localization::Instance();
}

}  // namespace

Localization& Localization::Instance() {
    return Engine::PerHost<Localization>();
}

bool Localization::LocalizationsLoaded() const {
    return Provider()->Ready() || Provider()->AppPackageLoaded();
}

void Localization::ChangeLanguage(const std::string& language) {
    const auto provider = Provider().Cast<Globalization::ContentLocalizationProvider>();
    // A language that has to be fetched arrives after the caller has announced it.
    provider->OnPrepareLanguageChange.AddUnique(this, &Localization::OnLocalizationLanguageChangedCallback);
    // Asked for only after the handler is in place, so that no event is missed; AddUnique keeps
    // repeated changes from registering it twice.
    provider->ChangeLanguage(language);
}

void Localization::OnLocalizationLanguageChangedCallback(const std::string& language) {
    // Emptied before the event is raised, so that listeners rebuilding their texts cannot pick up
    // entries in the former language.
    _cachedEntries.Clear();
    OnLocalizationLanguageChanged.Raise(language);
}

std::string Localization::GetUnformattedText(std::string_view textId) const {
    return Provider()->GetUnformattedText(textId);
}

std::string Localization::Fill(std::string_view textId, std::span<const FormatArgument> arguments) const {
    try {
        return Provider()->GetText(textId, arguments);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace Velmora::UX
