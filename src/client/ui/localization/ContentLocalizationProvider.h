#pragma once

#include "client/ui/localization/LocalizationProviderBase.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Kestrix::Sdk::UX::Globalization {

/// The texts packaged with the application, overridden key by key by those that the game service holds. A code that
/// stands for no known language is taken as the default language.
class ContentLocalizationProvider final : public LocalizationProviderBase {
public:
    /// Empty, with a warning, when the resource is missing or damaged.
    static Optional<TextTable> LoadPackagedTexts(const std::string& code);

    /// Puts the packaged texts to use and forgets what was downloaded; there is no language until the next change.
    void Initialize(Handle<Lumo::Sdk::CommandPipeline> pipeline, const std::string& initialLanguage);

    List<std::string> SupportedLanguages() const override { return _supportedLanguages; }
    void SetSupportedLanguages(List<std::string> languages) { _supportedLanguages = std::move(languages); }

    /// Completes when the language's texts have arrived, unless another language has been asked for by then.
    void ChangeLanguage(const std::string& language) override;

private:
    void Download(const std::string& code);
    void CompleteChange(const std::string& code, const Shared<TextTable>& downloaded);

    List<std::string> _supportedLanguages;
    Handle<Lumo::Sdk::CommandPipeline> _pipeline;
    /// A language whose content was no table has an empty entry, and is not asked for again.
    OrderedMap<std::string, Shared<TextTable>> _loadedLanguages;
    List<std::string> _loadingLanguages;
    std::string _wantedLanguage;
};

}  // namespace Kestrix::Sdk::UX::Globalization
