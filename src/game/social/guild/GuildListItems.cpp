/*
 * Fills the rows for guilds and for players in the guild lists and carries out their buttons. Init
 * has to run first: it stores the shared record and the row kind, and the click handlers read them
 * later to choose the call and its target. The same button therefore differs in effect by kind,
 * since declining may refuse an invitation or withdraw a request. The handlers leave the row's own
 * labels and buttons as they are.
 */
#include "game/social/guild/GuildListItems.h"

#include "core/types/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Label.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialWidgets.h"
#include "game/social/guild/GuildBrowsingPopup.h"
#include "game/social/guild/GuildInfoPopup.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/UXHelpers.h"

namespace Velmora {
namespace {

using Social::Controller;

// The limit itself no longer counts as online: 89,999 ms does, 90,000 ms does not.
constexpr int64_t c_onlineWithinMs = 90'000;

}  // namespace

DESCRIBE(GuildListItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_name, _description, _friendContainer, _friendAmount, _type, _level, _members, _badge)
        .REQUIRED_FIELDS(_acceptButton, _rejectButton, _rejectButtonText)
        .HANDLERS(OnClick, OnClickAccept, OnClickReject);
}

// Sets every label and button on each call, whatever the kind, so a row that is filled again keeps
// nothing of its former guild.
void GuildListItem::Init(Shared<Guilds::GuildDiscovery> guild, GuildRowKind kind) {
    _guild = std::move(guild);
    _kind = kind;
    _name->SetText(Social::NameWithNumber(*_guild));
    _description->SetText(_guild->Description);
    _friendContainer->SetActive(false);
    _friendAmount->SetText(Texts().GetText("LOC_UI_GUILD_ITEM_FRIEND_AMOUNT{amount}", 0));
    _level->SetText(Texts().GetText("LOC_UI_GUILD_ITEM_LEVEL{amount}", _guild->Level));
    _members->SetText(Texts().GetText("LOC_UI_GUILD_ITEM_MEMBERS{amount}", _guild->MemberCount));
    _type->SetText(Texts().GetGuildType(_guild->JoinType));
    _badge->Show(BadgeDesign::Of(*_guild));

    // Only an invitation is the player's to accept; a request waits for the guild. With a guild
    // already joined the button stays visible but disabled.
    _acceptButton->Owner().SetActive(kind == GuildRowKind::Invitation);
    _acceptButton->SetInteractable(Social::IsWithoutGuild());
    // Plain rows show neither button, requests only this one as a cancel, and invitations both.
    _rejectButton->Owner().SetActive(kind != GuildRowKind::Plain);
    _rejectButtonText->SetText(Texts().GetText(kind == GuildRowKind::Request ? "LOC_UI_BUTTON_GUILD_CANCEL_REQUEST"
                                                                             : "LOC_UI_BUTTON_DECLINE"));
}

// Both bounds matter at equality: a requirement of 10 admits a level 10 player, but 50 members
// with a maximum of 50 leave no room. Whether the player is already in a guild or holds an
// invitation is not considered here.
bool GuildListItem::CanJoin(int32_t playerLevel, int32_t maxMembers) const {
    using enum Model::GuildJoinType;
    return (_guild->JoinType == Open || _guild->JoinType == RequestOnly) && _guild->LevelRequirement <= playerLevel &&
           _guild->MemberCount < maxMembers;
}

void GuildListItem::OnClick() {
    GuildInfoPopup::Open(_guild->GuildId);
}

void GuildListItem::OnClickAccept() {
    // Looks the invitation up at the moment of the click, because the inbox and the player's
    // membership may have changed since Init set the button. If the invitation is gone or a guild
    // has been joined, the click does nothing.
    const auto* invite = Social::Inbox().GuildInvitations.Find(_guild->GuildId);
    if (!invite || Social::IsInGuild()) return;
    Controller().AcceptGuildInvite(_guild->GuildId, *invite);
    Popups().Close<GuildBrowsingPopup>();
}

void GuildListItem::OnClickReject() {
    // An invitation is refused with the player's own inbox id, while a request is found by the
    // guild alone. A plain row matches neither case.
    if (_kind == GuildRowKind::Invitation)
        Controller().RejectGuildInvite(_guild->GuildId, Controller().Player()->InboxId);
    if (_kind == GuildRowKind::Request) Controller().CancelJoinRequest(_guild->GuildId, true);
}

DESCRIBE(GuildMemberListItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_name, _rank, _challengePoints, _funding, _level, _onlineIndicator, _portrait, _statsContainer,
                         _buttonsContainer)
        .REQUIRED_FIELDS(_acceptButton, _declineButton, _declineButtonText)
        .HANDLERS(OnClick, OnClickAccept, OnClickDecline);
}

// The rank is used for plain rows only, so callers listing requests or invitations can leave it
// out. The record and the kind are stored before anything else because the two Show methods read
// them from the fields.
void GuildMemberListItem::Init(Shared<Model::Discovery::PlayerDataInfoDiscovery> info, GuildRowKind kind,
                               Model::GuildRank rank) {
    _info = std::move(info);
    _kind = kind;
    _name->SetText(_info->PlayerName);
    _challengePoints->SetText("0");
    _funding->SetText(ToText(_info->GuildDonations));
    _level->SetText(ToText(_info->PlayerLevel));
    CharacterRosterIconHolder::AsyncSetIcon(_portrait, _info->LeaderCharacterId);

    const bool isMember = kind == GuildRowKind::Plain;
    _statsContainer->SetActive(isMember);
    _buttonsContainer->SetActive(!isMember);
    isMember ? ShowPresence(rank) : ShowButtons();
}

void GuildMemberListItem::ShowPresence(Model::GuildRank rank) {
    // A negative time counts as 0, so the elapsed time is then the whole clock value. With the
    // clock at 1,000,000, a last visit at 920,000 gives 80,000 and shows as online, and one at
    // 900,000 gives 100,000 and shows as away.
    const int64_t elapsed = Game().Pipeline->Time() - std::max<int64_t>(_info->LastOnlineTime, 0);
    const std::string rankName = Texts().GetGuildMemberRank(rank);
    _onlineIndicator->SetActive(elapsed < c_onlineWithinMs);
    // A member whose last visit was never recorded has no absence to tell of, rather than one since 1970.
    const bool isAway = elapsed >= c_onlineWithinMs && _info->LastOnlineTime > 0;
    _rank->SetText(
        isAway ? Texts().GetText("LOC_UI_GUILD_LAST_ONLINE{rank}{time}", rankName, UXHelpers::FormatTime(elapsed))
               : rankName);
}

void GuildMemberListItem::ShowButtons() {
    const bool isRequest = _kind == GuildRowKind::Request;
    // Accepting and declining a request need the same right, while withdrawing an invitation
    // depends on the right to invite that player.
    const bool mayAnswer = isRequest ? Controller().CanAccept() : Controller().CanInvite(_info->PlayerId);
    _acceptButton->Owner().SetActive(isRequest);
    for (const auto& button : {_acceptButton, _declineButton}) button->SetInteractable(mayAnswer);
    _declineButtonText->SetText(Texts().GetText(isRequest ? "LOC_UI_BUTTON_DECLINE" : "LOC_UI_CANCEL"));
}

void GuildMemberListItem::OnClick() {
    PlayerMiniInfoPopup::Open(_info);
}

void GuildMemberListItem::OnClickAccept() {
    // Needs no check of the kind: the accept button is active for requests alone, and member rows
    // hide the whole button container.
    Controller().AcceptJoinRequest(_info->PlayerId, _info->InboxId);
}

void GuildMemberListItem::OnClickDecline() {
    if (_kind == GuildRowKind::Request) Controller().RejectJoinRequest(_info->PlayerId, _info->InboxId);
    if (_kind == GuildRowKind::Invitation) Controller().CancelGuildInvite(_info->PlayerId, _info->InboxId);
}

}  // namespace Velmora
