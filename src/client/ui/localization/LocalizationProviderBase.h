#pragma once

#include "core/Core.h"

namespace Kestrix::Sdk::UX::Globalization {

/// Texts by key.
using TextTable = OrderedMap<std::string, std::string>;

/// The texts of the language in use. A lookup throws until there is a table; a missing key reads "###" and the key.
class LocalizationProviderBase : public Object {
public:
    using Arguments = std::span<const FormatArgument>;
    using MissingTextCallback = std::function<std::string(std::string_view textId, Arguments arguments)>;

    /// Raised in this order with the new code, once the new texts are in use.
    Event<const std::string&> OnPrepareLanguageChange;
    Event<const std::string&> OnLanguageChanged;

    virtual List<std::string> SupportedLanguages() const = 0;
    virtual void ChangeLanguage(const std::string& language) = 0;

    /// Empty until the first change of language has completed.
    const std::string& CurrentLanguage() const { return _currentLanguage; }
    bool Ready() const { return !_currentLanguage.empty(); }
    bool AppPackageLoaded() const { return _localizations.has_value(); }

    /// The text is a pattern for `Format` even without arguments, and one that does not fit them throws.
    std::string GetText(std::string_view textId, Arguments arguments) const;
    template <Printable... Args>
    std::string GetText(std::string_view textId, const Args&... arguments) const {
        const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
        return GetText(textId, Arguments(list));
    }
    std::string GetUnformattedText(std::string_view textId) const;

    void RegisterMissingTextCallback(MissingTextCallback callback) { _missingTextCallback = std::move(callback); }

protected:
    /// Texts to use until there is a language again.
    void SetLocalizations(TextTable table);
    void ChangeLanguage(TextTable table, std::string language);

private:
    std::string MissingText(std::string_view textId, Arguments arguments) const;

    std::string _currentLanguage;
    Optional<TextTable> _localizations;
    MissingTextCallback _missingTextCallback;
};

}  // namespace Kestrix::Sdk::UX::Globalization
