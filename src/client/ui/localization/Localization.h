#pragma once

#include "client/ui/localization/LocalizationProviderBase.h"

namespace Kestrix::Sdk::UX::Globalization {

/// The languages that the client knows, and the provider of its texts.
class Localization {
public:
    struct LanguageInfo {
        std::string Code;
        std::string DisplayName;
        /// As `Engine::Device::SystemLanguage` names it.
        std::string SystemLanguage;
        List<std::string> AlternativeCodes{};
    };

    /// The language in which every text exists.
    static constexpr const char* c_baseLanguage = "en-US";

    /// A `ContentLocalizationProvider` unless another has been set.
    static const Shared<LocalizationProviderBase>& Instance();
    static void SetInstance(Shared<LocalizationProviderBase> provider);

    /// The first known code that begins with the input, in any letter case: "pt" gives "pt-BR".
    static Optional<std::string> NormalizeLanguageCode(std::string_view inputCode);
    /// The device's language if the provider supports it, else the base language.
    static std::string DefaultLanguage();

    /// By its exact code; null for an unknown one.
    static const LanguageInfo* GetLanguage(std::string_view languageCode);
    /// In that language itself. Throws for an unknown code.
    static std::string GetLanguageDisplayName(std::string_view languageCode);
};

}  // namespace Kestrix::Sdk::UX::Globalization
