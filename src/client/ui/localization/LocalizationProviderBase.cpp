/*
 * Looks texts up in a single table, which is replaced as a whole along with the language code. A
 * key that is not found goes to the registered callback, or without one to the "###" form.
 */
#include "client/ui/localization/LocalizationProviderBase.h"

namespace Kestrix::Sdk::UX::Globalization {

std::string LocalizationProviderBase::GetText(std::string_view textId, Arguments arguments) const {
    const std::string* text = _localizations->Find(textId);
    return text ? FormatList(*text, arguments) : MissingText(textId, arguments);
}

std::string LocalizationProviderBase::GetUnformattedText(std::string_view textId) const {
    const std::string* text = _localizations->Find(textId);
    return text ? *text : MissingText(textId, {});
}

std::string LocalizationProviderBase::MissingText(std::string_view textId, Arguments arguments) const {
    return _missingTextCallback ? _missingTextCallback(textId, arguments) : "###" + std::string(textId);
}

void LocalizationProviderBase::SetLocalizations(TextTable table) {
    _localizations.emplace(std::move(table));
    // Makes `Ready` false, so a table set without a language does not count as one.
    _currentLanguage.clear();
}

void LocalizationProviderBase::ChangeLanguage(TextTable table, std::string language) {
    SetLocalizations(std::move(table));
    // Follows `SetLocalizations`, which clears the code, and precedes the events, whose listeners
    // may read the new state.
    _currentLanguage = language;
    OnPrepareLanguageChange.Raise(language);
    OnLanguageChanged.Raise(language);
}

}  // namespace Kestrix::Sdk::UX::Globalization
