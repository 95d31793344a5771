#pragma once

#include "runtime/AssetHolder.h"

namespace Velmora {

/// What a build must be told about the services and pages outside the game.
class ShellSettings final : public Kestrix::Sdk::Core::AssetHolder<ShellSettings> {
public:
    static void Describe(TypeBuilder<ShellSettings>& type);

    // The names by which the game service knows the outside services.
    std::string SupportServiceKey;
    std::string MarketingServiceKey;
    std::string AttributionServiceKey;

    // Issued by the attribution service.
    std::string TutorialCompletedToken;
    std::string GameSavedToken;
    std::string LevelUpToken;
    std::string JoinedGuildToken;

    /// Issued by the platform's game service.
    std::string VerdictAchievementId;

    // For a language whose texts name no address.
    std::string TermsOfUseUrl;
    std::string PrivacyPolicyUrl;
};

}  // namespace Velmora
