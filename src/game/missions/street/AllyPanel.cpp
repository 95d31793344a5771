/*
 * Shows the player behind a street character and offers a guild action that suits both sides.
 * `Show` stores the profile and fills the panel, then `UpdateGuildInfo` works out the guild part,
 * which for an ally in a guild waits for an answer from the guild controller. The stored profile
 * is what the later clicks and answers work on, so an answer is checked against it before use.
 * Inviting or cancelling ends in a change event that runs `UpdateGuildInfo` again.
 */
#include "game/missions/street/AllyPanel.h"

#include <utility>

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/CharacterHelpers.h"
#include "game/collection/cards/CharacterRosterItem.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/location/street/LocationController.h"
#include "game/missions/MissionScreens.h"
#include "game/shell/KillswitchManager.h"
#include "game/social/profile/PlayerInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/Popups.h"
#include "game/ux/VelmoraPopupBase.h"
#include "model/content/Config.h"
#include "model/player/PlayerLevelFeatures.h"

namespace Velmora {
namespace {

using namespace MissionScreens;

// Needs a guild controller to exist. `UpdateGuildInfo` returns early without one, and the button
// handler tests for it before calling here.
Guilds::GuildController& OwnGuild() {
    return *Game().GuildController;
}

}  // namespace

DESCRIBE(AllyPanel) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_allyRosterItem, _allyPlayerNameText, _allyPowerText, _allyGuildMemberText, _allyGuildNameText)
        .REQUIRED_FIELDS(_guildButton, _guildButtonText)
        .HANDLERS(OnButtonPlayerInfoClick, OnButtonAllyGuildClick);
}

// The profile must not be null, as its fields are read at once.
void AllyPanel::Show(Shared<Profile> profile) {
    _profile = std::move(profile);
    const std::string leader = _profile->LeaderCharacterId;
    // Level and rarity are raised to at least 1: a profile with level 0 is shown, and its power
    // worked out, as level 1.
    const int32_t level = std::max(1, _profile->LeaderCharacterLevel);
    const int32_t rarity = std::max(1, _profile->LeaderCharacterRarity);
    _allyRosterItem->InitAsFriend(leader, {}, 0, level, rarity, {});
    _allyPlayerNameText->SetText(_profile->PlayerName);
    _allyPowerText->SetText(ToText(CharacterHelpers::GetCharacterPowerRating(leader, rarity, level).ToInt32()));
    UpdateGuildInfo();
}

void AllyPanel::OnButtonPlayerInfoClick() {
    // The answer comes from the cache at once, and fresh when the service answers, so that a changed ally shows as they
    // are now. The service's blank record, for a player that it did not find, must not cover one that was shown. The
    // popup may still be in the making when the fresh record comes; it then opens with the fresh one.
    struct Asked {
        Shared<Profile> Record;
        // True from the request to open the popup until the popup has been given its record.
        bool IsOpening = false;
    };
    // The callback may run more than once, so what it remembers lives in a shared object that its
    // copies and the popup's callback have in common.
    const auto onRecord = [asked = New<Asked>()](const Shared<Profile>& record) {
        // A missing record is always dropped. A blank one is dropped just when another came before
        // it, so a player unknown to the service still gets a popup.
        if (!record || (asked->Record && record->PlayerId.IsEmpty())) return;
        asked->Record = record;
        // Sets the flag and tells what it was. If the cached record has begun an opening and the
        // fresh one follows before the popup is ready, the second call finds true and merely
        // replaces `Record`. If the popup was ready by then, the flag is false again and the fresh
        // record goes through a new `OpenOnTop`.
        if (std::exchange(asked->IsOpening, true)) return;
        OpenOnTop<PlayerInfoPopup>([asked](PlayerInfoPopup& popup) {
            asked->IsOpening = false;
            popup.Init(asked->Record);
        });
    };
    Game().PlayerInfoController->GetPlayerInfo(_profile->PlayerId.ToString(), Bind(this, onRecord));
}

void AllyPanel::UpdateGuildInfo() {
    // The button stays hidden until an action is known, so it can't offer the previous ally's
    // action while the guild is being fetched.
    _guildButton->SetActive(false);
    const bool hasGuilds = !IsKillswitched(GameFeature::Guilds) && Game().GuildController;
    _allyGuildMemberText->Owner().SetActive(hasGuilds);
    _allyGuildMemberText->SetText({});
    _allyGuildNameText->Owner().SetActive(false);
    if (!hasGuilds) return;

    if (_profile->GuildId != Guid()) {
        // The answer may come after `Show` has moved on to another ally. Comparing the remembered
        // profile with the present one keeps the old ally's guild off the new ally's panel.
        OwnGuild().GetGuildInfoById(_profile->GuildId, Bind(this, [this, asked = _profile](auto guild, bool found) {
                                        if (found && asked == _profile) ShowGuild(*guild);
                                    }));
        return;
    }
    _allyGuildMemberText->SetText(Texts().GetText("LOC_UI_MEMBER_NOT_IN_GUILD"));
    if (!CanInvite()) return OfferGuildAction("LOC_UI_BUTTON_SEARCH_FOR_GUILD", false);
    // Comes after `CanInvite`, which has made sure that the guild state is normal before the
    // pending invites are read.
    const bool isInvited = OwnGuild().Guild()->PendingInvites.Contains(_profile->PlayerId);
    OfferGuildAction(isInvited ? "LOC_UI_BUTTON_GUILD_CANCEL_INVITE" : "LOC_UI_BUTTON_INVITE_TO_GUILD", true);
}

void AllyPanel::ShowGuild(const Model::Discovery::GuildDiscovery& guild) {
    _allyGuildMemberText->SetText(Texts().GetText("LOC_UI_MEMBER_OF_GUILD"));
    _allyGuildNameText->Owner().SetActive(true);
    _allyGuildNameText->SetText(guild.Name);
    // Room means that the guild is open to joining and below the cap: were the cap 30, a guild of
    // 29 would pass and one of 30 would not.
    const bool hasRoom =
        guild.JoinType != Model::GuildJoinType::InviteOnly && guild.MemberCount < Settings().GuildMemberCap;
    const bool canJoin = hasRoom && OwnGuild().GuildId() == Guid();
    // Without the right to join, the caption changes but the button stays hidden, as `canJoin` is
    // also passed as `isWanted`.
    OfferGuildAction(canJoin ? "LOC_UI_BUTTON_JOIN_GUILD" : "LOC_UI_BUTTON_VIEW_GUILD", canJoin);
}

// The caption is set either way; the button appears just when the action is wanted and the player
// has unlocked guilds.
void AllyPanel::OfferGuildAction(std::string_view captionKey, bool isWanted) {
    _guildButtonText->SetText(Texts().GetText(captionKey));
    _guildButton->SetActive(isWanted && HasUnlocked(Model::LevelupFeature::Guilds));
}

bool AllyPanel::CanInvite() const {
    return OwnGuild().GuildState() == Guilds::GuildState::Normal && OwnGuild().CanInvite(_profile->PlayerId);
}

void AllyPanel::OnButtonAllyGuildClick() {
    const bool isAllyInGuild = _profile->GuildId != Guid();
    const bool isPlayerInGuild = Game().GuildController && OwnGuild().GuildId() != Guid();
    // An invitation makes sense in one case: the player has a guild and the ally has none. All
    // other cases go to the guild search.
    !isAllyInGuild&& isPlayerInGuild ? OnInviteToGuildButtonClick() : OnButtonGuildSearchClick();
}

void AllyPanel::OnInviteToGuildButtonClick() {
    // Asked again at the click, because the guild may have changed since the button was shown.
    if (!CanInvite()) return;
    // Removed before it is added, so that a second click ahead of the first answer does not leave
    // two subscriptions. It is in place before the request goes out, so the change can't be
    // missed.
    OwnGuild().GuildInvitesChanged.RemoveAll(this);
    OwnGuild().GuildInvitesChanged.Add(this, &AllyPanel::OnGuildInvitesChanged);
    if (OwnGuild().Guild()->PendingInvites.Contains(_profile->PlayerId)) {
        OwnGuild().CancelGuildInvite(_profile->PlayerId, _profile->InboxId);
    } else {
        OwnGuild().InviteToGuild(_profile->PlayerId, _profile->InboxId);
    }
}

void AllyPanel::OnButtonGuildSearchClick() {
    // The street opens the guild, or the browser for an empty id, once this popup has gone.
    LocationController::Instance()->OpenGuildSearch = true;
    // Both values are stored before the popup is told to close, since the street reads them
    // afterwards.
    LocationController::Instance()->OpenGuildId = _profile->GuildId;
    GetComponentInParent<VelmoraPopupBase>()->OnButtonCloseClick();
}

void AllyPanel::OnGuildInvitesChanged() {
    // The subscription lasts for one change; the next click makes a new one. The refresh then
    // swaps the caption between inviting and cancelling.
    OwnGuild().GuildInvitesChanged.RemoveAll(this);
    UpdateGuildInfo();
}

}  // namespace Velmora
