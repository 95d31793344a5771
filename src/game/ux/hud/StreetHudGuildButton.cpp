/*
 * Draws the guild button as loading, locked, without a guild or named after the player's guild,
 * and opens the popup that fits when it is clicked. OnEnable subscribes to the guild and inbox
 * controllers: a change of state leads to CheckGuildState, and a change in requests, invitations
 * or read messages to a recount of the badge. OnEnable calls neither update itself, so the first
 * picture needs a call to both public methods from elsewhere.
 */
#include "game/ux/hud/StreetHudGuildButton.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/InboxController.h"
#include "game/shell/GameManager.h"
#include "game/social/guild/GuildBrowsingPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/player/PlayerLevelFeatures.h"
#include "model/player/PlayerModel.h"

namespace Velmora {
namespace {

using Guilds::GuildState;
using Model::LevelupFeature;

bool AreGuildsUnlocked() {
    return Model::PlayerLevelFeatures::HasUnlockedFeature(Game().Content(), LevelupFeature::Guilds,
                                                          Game().VelmoraModel->Player->Level);
}

// Without a controller the state counts as Uninitialized, which is not a settled one, so
// CheckGuildState and ButtonGuildsClick never reach for the missing controller.
GuildState PresentState() {
    return Game().GuildController ? Game().GuildController->GuildState() : GuildState::Uninitialized;
}

std::string UnlockedAtText() {
    const int32_t level =
        Model::PlayerLevelFeatures::GetLevelForLevelupFeature(Game().Content(), LevelupFeature::Guilds);
    return Format("{0} {1}", Texts().GetLevelupFeature(LevelupFeature::Guilds),
                  Texts().GetText("LOC_MAP_LOCATION_LOCKED_INFO", level));
}

}  // namespace

DESCRIBE(StreetHudGuildButton) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_button, _caption, _notification, _loadingIndicator, _stateNotInGuild, _lockedContainer,
                         _unlockedAtText)
        .HANDLERS(ButtonGuildsClick);
}

void StreetHudGuildButton::OnEnable() {
    const auto guilds = Game().GuildController;
    if (!guilds) return;
    // Takes whatever arguments an event passes, so one handler serves events of different
    // signatures.
    const auto recount = [this](const auto&...) { UpdateGuildNotificationAmount(); };
    guilds->GuildStateChanged.Add(this, [this](const auto&...) { CheckGuildState(); });
    guilds->GuildRequestsChanged.Add(this, recount);
    guilds->GuildInvitesChanged.Add(this, recount);
    guilds->MessagesRead.Add(this, recount);
    Game().InboxController->InboxChanged.Add(this, recount);
}

void StreetHudGuildButton::OnDisable() {
    // The manager may be gone by the time the button is disabled, so it is looked up with
    // Existing() and tested.
    const auto game = GameManager::Existing();
    if (!game || !game->GuildController) return;
    Guilds::GuildController& guilds = *game->GuildController;
    guilds.GuildStateChanged.RemoveAll(this);
    guilds.GuildRequestsChanged.RemoveAll(this);
    guilds.GuildInvitesChanged.RemoveAll(this);
    guilds.MessagesRead.RemoveAll(this);
    if (game->InboxController) game->InboxController->InboxChanged.RemoveAll(this);
}

void StreetHudGuildButton::CheckGuildState() {
    // Only None and Normal are settled; the other states show the loading indicator and leave the
    // button dead. The player's level is asked only once settled, so a lock never shows while
    // loading.
    const bool isSettled = PresentState() == GuildState::None || PresentState() == GuildState::Normal;
    const bool isLocked = isSettled && !AreGuildsUnlocked();
    const auto guild = isSettled && !isLocked ? Game().GuildController->Guild() : nullptr;

    _button->SetInteractable(isSettled);
    _loadingIndicator->SetActive(!isSettled);
    // Goes by the guild itself and not by the state. A settled, unlocked player with a null guild
    // gets this picture and the general caption.
    _stateNotInGuild->SetActive(isSettled && !isLocked && !guild);
    _lockedContainer->SetActive(isLocked);
    if (isLocked) _unlockedAtText->SetText(UnlockedAtText());
    _caption->SetText(guild
                          ? std::string(guild->Name)
                          : Texts().GetText(isSettled ? "LOC_UI_FEATURE_NAME_Guilds" : "LOC_UI_BUTTON_GUILDS_LOADING"));
}

void StreetHudGuildButton::UpdateGuildNotificationAmount() {
    const auto guilds = Game().GuildController;
    // Two requests and one invitation show 3. Without a guild controller the count is 0 and the
    // inbox is not asked.
    _notification->Init(guilds ? guilds->GetPendingRequestCount() + Game().InboxController->GetInvitationsAmount() : 0);
}

void StreetHudGuildButton::ButtonGuildsClick() {
    // A locked button stays interactable once the state is settled, so the level is checked again
    // here. A state that is still loading matches neither line below.
    if (!AreGuildsUnlocked()) return;
    if (PresentState() == GuildState::Normal) GuildInfoPopup::Open(Game().GuildController->GuildId());
    if (PresentState() == GuildState::None) GuildBrowsingPopup::Open();
}

}  // namespace Velmora
