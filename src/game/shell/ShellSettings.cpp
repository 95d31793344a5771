/*
 * Describes the settings' fields on top of those of their asset holder base; a field left out here
 * stays undescribed.
 */
#include "game/shell/ShellSettings.h"

#include "core/types/Describe.h"

namespace Velmora {

DESCRIBE(ShellSettings) {
    type.Base<AssetHolder>()
        .FIELDS(SupportServiceKey, MarketingServiceKey, AttributionServiceKey)
        .FIELDS(TutorialCompletedToken, GameSavedToken, LevelUpToken, JoinedGuildToken)
        .FIELDS(VerdictAchievementId, TermsOfUseUrl, PrivacyPolicyUrl);
}

}  // namespace Velmora
