/*
 * Reports a tap under the caller's id, with the player's current place added to a table of fields
 * that is kept between reports.
 */
#include "game/assets/probes/CharacterNodeAnalytics.h"

#include "core/types/Describe.h"
#include "game/assets/probes/ButtonAnalytics.h"
#include "game/shell/GameManager.h"
#include "model/player/AnalyticsCommands.h"

namespace Velmora::ClientAnalytics {

DESCRIBE(CharacterNodeAnalytics) {
    type.Base<Component>();
}

// The game's model must be loaded, because the place is read from it unchecked.
void CharacterNodeAnalytics::SendCharacterNodeAnalytics(const std::string& analyticsId) {
    AdditionalFields.Set(c_locationKey, UX::ButtonAnalytics::GetCurrentLocationScene());
    Game().Execute<Model::CharacterNodeAnalyticsCommand>(analyticsId, AdditionalFields);
}

}  // namespace Velmora::ClientAnalytics
