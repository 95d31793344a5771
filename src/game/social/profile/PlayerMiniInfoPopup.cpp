/*
 * Draws a card about another player and carries out guild actions on them. Both Init overloads
 * lead to ShowProfile, which stores the record and redraws; guild events and a language change
 * redraw from that stored record. A redraw writes what the record holds, works out which buttons
 * the viewer's rights allow, and then asks for the guild's details, which arrive through a
 * callback. _showing ties a late answer to the Init that asked for it.
 */
#include "game/social/profile/PlayerMiniInfoPopup.h"

#include "core/types/Describe.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialWidgets.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/social/profile/PlayerInfoPopup.h"
#include "game/ux/Localization.h"

namespace Velmora {

using Social::Controller;

DESCRIBE(PlayerMiniInfoPopup) {
    type.Base<SocialPopup>()
        .REQUIRED_FIELDS(_playerName, _playerLevel, _guildName, _guildRank, _guildIconContainer, _badge,
                         _inviteButtonTitle)
        .REQUIRED_FIELDS(_inviteToGuildButton, _banGuildButton, _kickGuildButton, _promoteGuildButton,
                         _demoteGuildButton, _transferLeaderButton)
        .HANDLERS(OnButtonPlayerInfoClick, OnGuildInfoClick, OnInviteClick, OnKickClick, OnBanClick, OnPromoteClick,
                  OnDemoteClick, OnTransferLeaderClick);
}

void PlayerMiniInfoPopup::Open(Shared<Player> playerProfile) {
    OpenOnTop<PlayerMiniInfoPopup>([playerProfile](PlayerMiniInfoPopup& popup) { popup.Init(playerProfile); });
}

void PlayerMiniInfoPopup::Init(const std::string& playerId) {
    // Draws a blank record first, so _playerProfile is set before the answer arrives. This call
    // also raises _showing, which the lambda then captures: if it goes from 4 to 5 here and
    // another Init makes it 6, the answer that carries 5 is dropped. Captured before this call,
    // the number would be one behind and the right answer would be lost.
    Init(New<Player>());
    Game().PlayerInfoController->GetPlayerInfo(playerId, Bind(this, [this, showing = _showing](Shared<Player> profile) {
                                                   if (showing == _showing) ShowProfile(std::move(profile));
                                               }));
}

void PlayerMiniInfoPopup::Init(Shared<Player> playerProfile) {
    ++_showing;
    // Init can run more than once on one popup, so old subscriptions go before new ones are added;
    // otherwise one event would redraw the card several times.
    StopListening();
    if (const auto guilds = Game().GuildController) {
        // Accepts and ignores whatever arguments an event sends, so one callback serves all three.
        const auto redraw = [this](const auto&...) { UpdateVisualisation(); };
        guilds->GuildStateChanged.Add(this, redraw);
        guilds->GuildMembersChanged.Add(this, redraw);
        guilds->GuildInvitesChanged.Add(this, redraw);
    }
    ShowProfile(std::move(playerProfile));
}

void PlayerMiniInfoPopup::ShowProfile(Shared<Player> playerProfile) {
    _playerProfile = std::move(playerProfile);
    UpdateVisualisation();
}

void PlayerMiniInfoPopup::OnLanguageChanged() {
    // The language may change before Init has stored a record, and the redraw dereferences it
    // unchecked.
    if (_playerProfile) UpdateVisualisation();
}

void PlayerMiniInfoPopup::UpdateVisualisation() {
    _playerName->SetText(_playerProfile->PlayerName);
    _playerLevel->SetText(Texts().GetText("LOC_UI_LEVEL_X", _playerProfile->PlayerLevel));
    // The guild's details come in a separate answer, so the old ones are cleared on each redraw; a
    // player without a guild would otherwise keep those of the player shown before.
    _guildName->SetText({});
    _guildRank->SetText({});
    _guildIconContainer->SetActive(false);
    ShowActions();

    if (_playerProfile->GuildId.IsEmpty() || !Game().GuildController) return;
    const auto onGuild = [this, showing = _showing](const Shared<Guilds::GuildDiscovery>& guild, bool found) {
        if (found && showing == _showing) ShowGuild(*guild);
    };
    Controller().GetGuildInfoById(_playerProfile->GuildId, Bind(this, onGuild));
}

void PlayerMiniInfoPopup::ShowGuild(const Guilds::GuildDiscovery& guild) {
    _guildIconContainer->SetActive(true);
    _guildName->SetText(guild.Name);
    _badge->Show(BadgeDesign::Of(guild));
    // A player who is not in the guild's rank table gives null here, and an empty rank line.
    const Model::GuildRank* rank = guild.MemberRanks.Find(_playerProfile->PlayerId);
    _guildRank->SetText(rank ? Texts().GetGuildMemberRank(*rank) : "");
}

void PlayerMiniInfoPopup::ShowActions() {
    const Guid id = _playerProfile->PlayerId;
    // Every button below depends on this, so a record with an empty id and the viewer's own card
    // offer no actions. It also guards the later reads of Controller().Guild(), which are made
    // only when the viewer is in a guild.
    const bool mayAct = Social::IsInGuild() && !id.IsEmpty() && id != Game().Pipeline->PublicId();
    const bool isGuildMate = mayAct && _playerProfile->GuildId == Controller().GuildId();

    _inviteToGuildButton->SetActive(mayAct && _playerProfile->GuildId.IsEmpty() && Controller().CanInvite(id) &&
                                    !Controller().Guild()->IsBanned(id));
    // One button both sends and cancels an invite. OnInviteClick makes the same PendingInvites
    // test, so the title and the action must go on using the same condition.
    const bool isInvited = mayAct && Controller().Guild()->PendingInvites.Contains(id);
    _inviteButtonTitle->SetText(
        Texts().GetText(isInvited ? "LOC_UI_BUTTON_GUILD_CANCEL_INVITE" : "LOC_UI_BUTTON_INVITE_TO_GUILD"));
    _banGuildButton->SetActive(isGuildMate && Controller().CanBan(id));
    _kickGuildButton->SetActive(isGuildMate && Controller().CanKick(id));
    _transferLeaderButton->SetActive(isGuildMate && Controller().CanTransferLeader(id));
    _promoteGuildButton->SetActive(isGuildMate && Controller().CanPromote(id));
    _demoteGuildButton->SetActive(isGuildMate && Controller().CanDemote(id));
}

void PlayerMiniInfoPopup::OnButtonPlayerInfoClick() {
    OpenOnTop<PlayerInfoPopup>([profile = _playerProfile](PlayerInfoPopup& popup) { popup.Init(profile); });
}

void PlayerMiniInfoPopup::OnGuildInfoClick() {
    GuildInfoPopup::Open(_playerProfile->GuildId);
    Close();
}

// A press needs the right that shows its button, which may have gone since the card was drawn.

void PlayerMiniInfoPopup::OnInviteClick() {
    if (!Social::IsInGuild() || !Controller().CanInvite(_playerProfile->PlayerId)) return;
    if (Controller().Guild()->PendingInvites.Contains(_playerProfile->PlayerId)) {
        Controller().CancelGuildInvite(_playerProfile->PlayerId, _playerProfile->InboxId);
    } else {
        // The title is not changed here; it follows when GuildInvitesChanged redraws the card.
        Controller().InviteToGuild(_playerProfile->PlayerId, _playerProfile->InboxId);
    }
}

void PlayerMiniInfoPopup::Expel(bool permanent) {
    const Guid id = _playerProfile->PlayerId;
    // The same flag picks the right to check and the action to run, so a viewer who may kick but
    // not ban is stopped here when permanent is true.
    if (!Social::IsInGuild() || !(permanent ? Controller().CanBan(id) : Controller().CanKick(id))) return;
    Controller().KickOrBanMember(id, _playerProfile->InboxId, permanent);
    Close();
}

void PlayerMiniInfoPopup::OnPromoteClick() {
    if (Social::IsInGuild() && Controller().CanPromote(_playerProfile->PlayerId))
        Controller().Promote(_playerProfile->PlayerId);
}

void PlayerMiniInfoPopup::OnDemoteClick() {
    if (Social::IsInGuild() && Controller().CanDemote(_playerProfile->PlayerId))
        Controller().Demote(_playerProfile->PlayerId);
}

void PlayerMiniInfoPopup::OnTransferLeaderClick() {
    if (Social::IsInGuild() && Controller().CanTransferLeader(_playerProfile->PlayerId))
        Controller().TransferLeader(_playerProfile->PlayerId);
}

}  // namespace Velmora
