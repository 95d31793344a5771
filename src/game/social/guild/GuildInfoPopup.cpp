/*
 * Presents one guild, the player's own or another, and offers what the player can do with it.
 * Refresh runs on Init and on changes of guild state, and asks for the guild through
 * UpdateGuildView; the answer lands in _guildDiscovery, from which ShowGuild fills the view and
 * then asks for the members. Applicants are listed beside this, for the player's own guild only.
 * Answers may come for a guild or a list no longer shown, so they are checked against _guildId or
 * a refresh counter before they touch the view.
 */
#include "game/social/guild/GuildInfoPopup.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialWidgets.h"
#include "game/social/guild/GuildBrowsingPopup.h"
#include "game/social/guild/GuildCreationPopup.h"
#include "game/ux/ColorHolder.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/content/Config.h"
#include "model/guilds/commands/InboxSharedCommands.h"
#include "model/guilds/commands/InvitationCommands.h"
#include "model/guilds/commands/JoinRequestCommands.h"

namespace Velmora {
namespace {

using Model::GuildJoinType;
using Social::Controller;

// A command that is not in this list leaves the applicants' rows as they were until the next
// Refresh.
bool ConcernsApplicants(const Shared<Model::ISharedCommand>& command) {
    using namespace Model::Guilds;
    return command.Is<RequestJoinGuildSharedCommand>() || command.Is<CancelRequestJoinGuildSharedCommand>() ||
           command.Is<AcceptJoinRequestSharedCommand>() || command.Is<RejectJoinRequestSharedCommand>() ||
           command.Is<InviteToGuildSharedCommand>() || command.Is<AddGuildInviteSharedCommand>() ||
           command.Is<CancelGuildInvitationCommandSharedCommand>() ||
           command.Is<RejectGuildInvitationSharedCommand>() || command.Is<AddPlayerToInviteOnlyGuildSharedCommand>();
}

}  // namespace

DESCRIBE(GuildInfoPopup) {
    type.Base<SocialPopup>()
        .REQUIRED_FIELDS(_guildView, _name, _badge, _description, _levelAndAmbition, _fundingForLevel, _fundingBar,
                         _levelProgress, _tabs, _membersTitle, _statsTitle)
        .REQUIRED_FIELDS(_memberRightMenuContainer, _memberQuickMenuContainer, _memberQuickMenuEditButton,
                         _nonMemberRightMenuContainer, _joinDescription, _joinButtonText, _joinButton)
        .REQUIRED_FIELDS(_statWonLost, _statWeeklyBattles, _statWeeklyFunding, _statWeeklyChallenge,
                         _statPreviousChallenge, _statAvgMemberLevel)
        .REQUIRED_FIELDS(_memberListItemTemplate, _memberRows, _requestListHeader, _requestRows, _inviteListHeader,
                         _inviteRows, _requestNotification, _membersLoadingIndicator, _loadingIndicator)
        .HANDLERS(OnMembersClick, OnStatsClick, OnMemberMenuClick, OnEditClick, OnLeaveClick, OnBrowseGuildsClick,
                  OnJoinClick);
}

void GuildInfoPopup::Open(Guid guildId) {
    OpenOnTop<GuildInfoPopup>([guildId](GuildInfoPopup& popup) { popup.Init(guildId); });
}

void GuildInfoPopup::Init(Guid guildId) {
    _guildId = guildId;
    // Empty until the first answer arrives, and OnJoinClick does nothing until then.
    _guildDiscovery = nullptr;
    _isLeavingGuild = false;
    // Drops the members still being fetched for the guild shown before.
    ++_memberRefreshes;
    _guildView->SetActive(false);
    _memberRows->DestroyChildren();

    StopListening();
    Controller().GuildStateChanged.Add(this, [this](const auto&...) { OnGuildStateChanged(); });
    Controller().GuildMembersChanged.Add(this, &GuildInfoPopup::UpdateGuildView);
    Controller().GuildCommandExecuted.Add(this, [this](const Shared<Model::ISharedCommand>& command) {
        if (!ConcernsApplicants(command)) return;
        UpdateApplicants();
        UpdateGuildView();
        _loadingIndicator->SetActive(false);
    });
    // An invitation from the guild shown turns its join button into an acceptance.
    Game().InboxController->InboxChanged.Add(this, [this](const auto&...) {
        // The player's own guild has no join button to renew, and the end of a busy state brings a
        // Refresh anyway.
        if (!Social::IsGuildBusy() && !IsOwnGuild()) UpdateGuildView();
    });
    Refresh();
}

bool GuildInfoPopup::IsOwnGuild() const {
    return Social::IsInGuild() && Controller().GuildId() == _guildId;
}

void GuildInfoPopup::OnGuildStateChanged() {
    // Closes only when the leaving began here; a player put out of the guild keeps the popup, and
    // Refresh shows it as to a non-member.
    if (_isLeavingGuild && Social::IsWithoutGuild()) return Close();
    Refresh();
}

void GuildInfoPopup::Refresh() {
    _loadingIndicator->SetActive(true);
    if (Social::IsGuildBusy()) return;
    UpdateApplicants();
    UpdateGuildView();
}

void GuildInfoPopup::UpdateGuildView() {
    _loadingIndicator->SetActive(true);
    const auto onGuild = [this, id = _guildId](const Shared<Guilds::GuildDiscovery>& guild, bool found) {
        // Init may have moved the popup to another guild since. The old answer must not even turn
        // off the indicator, which by then belongs to the newer question.
        if (id != _guildId) return;
        _loadingIndicator->SetActive(false);
        if (!found) return;
        _guildDiscovery = guild;
        ShowGuild();
    };
    Controller().GetGuildInfoById(_guildId, Bind(this, onGuild));
}

void GuildInfoPopup::ShowGuild() {
    const Guilds::GuildDiscovery& guild = *_guildDiscovery;
    _guildView->SetActive(true);
    _name->SetText(Social::NameWithNumber(guild));
    _badge->Show(BadgeDesign::Of(guild));
    _description->SetText(guild.Description);
    _levelAndAmbition->SetText(Texts().GetText("LOC_UI_GUILD_INFO_LEVEL_AND_AMBITION{level}{ambition}", guild.Level,
                                               Texts().GetGuildAmbition(guild.Purpose)));
    _membersTitle->SetText(
        Texts().GetText("LOC_UI_GUILD_INFO_MEMBERS{amount}{max}", guild.MemberCount, Social::Config().GuildMemberCap));
    ShowStats();
    // Every refresh returns to the members tab, and closes the quick menu below.
    ShowTab(false);

    _memberRightMenuContainer->SetActive(IsOwnGuild());
    _memberQuickMenuContainer->SetActive(false);
    _memberQuickMenuEditButton->SetInteractable(Controller().CanEditDetails() || Controller().CanEditOpenState());
    _nonMemberRightMenuContainer->SetActive(!IsOwnGuild());
    if (!IsOwnGuild()) ShowJoinButton();

    _membersLoadingIndicator->SetActive(true);
    // The prefix increment yields the member itself, which FetchPlayers keeps by reference. A
    // postfix one would hand over a temporary, and the reference would dangle by the time the
    // answer came.
    FetchPlayers(guild.MemberRanks.Keys(), ++_memberRefreshes,
                 [this](const Players& members) { ShowMembers(members); });
}

void GuildInfoPopup::ShowStats() {
    const Guilds::GuildDiscovery& guild = *_guildDiscovery;
    // Widened to 64 bits before the addition, so level 2147483647 gives 2147483648 rather than an
    // overflow.
    _fundingForLevel->SetText(Texts().GetText("LOC_UI_GUILD_INFO_FUNDING{level}", int64_t{guild.Level} + 1));
    // The cast keeps the fraction: whole-number division would give 0 for any amount short of the
    // next level.
    _fundingBar->SetFillAmount(float(guild.DonationAmount) / DonationAmountForNextLevel);
    _levelProgress->SetText(Format("{0}/{1}", guild.DonationAmount, DonationAmountForNextLevel));
    _statWonLost->SetText(Format("{0}/{1}", guild.StatsLost, guild.StatsWon));
    _statWeeklyBattles->SetText(ToText(guild.StatsWeeklyBattles));
    _statWeeklyFunding->SetText(ToText(guild.StatsWeeklyFunding));
    _statWeeklyChallenge->SetText(ToText(guild.StatsWeeklyChallenge));
    _statPreviousChallenge->SetText(ToText(guild.StatsPreviousChallenge));
}

void GuildInfoPopup::ShowJoinButton() {
    const auto show = [this](std::string_view captionKey, bool interactable) {
        _joinButtonText->SetText(Texts().GetText(captionKey));
        _joinButton->SetInteractable(interactable);
    };
    const int32_t level = _guildDiscovery->LevelRequirement;
    _joinDescription->SetText(Texts().GetText("LOC_UI_GUILD_JOIN_DESCRIPTION{level}", level));
    // A pending request outranks an invitation, and either outranks the guild's join type.
    // OnJoinClick tests in the same order, after its check for a ban, so the two must be changed
    // together for the button to do what its caption says.
    if (Controller().Player()->GuildJoinRequests.Contains(_guildId))
        return show("LOC_UI_BUTTON_GUILD_CANCEL_REQUEST", true);
    if (Social::Inbox().GuildInvitations.Contains(_guildId)) return show("LOC_UI_BUTTON_GUILD_ACCEPT_INVITE", true);

    const GuildJoinType type = _guildDiscovery->JoinType;
    if (type == GuildJoinType::InviteOnly)
        _joinDescription->SetText(Texts().GetText("LOC_UI_GUILD_INVITE_ONLY", level));
    // Invite-only guilds, and any unexpected type, get the plain join caption on a disabled
    // button.
    show(type == GuildJoinType::RequestOnly ? "LOC_UI_BUTTON_REQUEST_JOIN_GUILD" : "LOC_UI_BUTTON_JOIN_GUILD",
         (type == GuildJoinType::RequestOnly || type == GuildJoinType::Open) && Social::IsWithoutGuild());
}

// The counter comes by reference and asked holds its value at the time of asking: if asked is 4
// and the counter has gone on to 5, the answer is dropped. The counter must therefore outlive the
// call, as the popup's own members do. Empty slots in the answer are taken out before the callback
// sees the list, so it may use each player without a check.
void GuildInfoPopup::FetchPlayers(const List<Guid>& ids, const int& counter, Action<const Players&> callback) {
    Game().PlayerInfoController->GetPlayerInfos(
        ids, Bind(this, [&counter, asked = counter, callback](const Players& slots) {
            if (asked == counter) callback(slots.Where([](const auto& player) { return static_cast<bool>(player); }));
        }));
}

void GuildInfoPopup::ShowMembers(const Players& members) {
    _membersLoadingIndicator->SetActive(false);
    // The old rows stay until the new members are here, so a refresh does not blank the list.
    _memberRows->DestroyChildren();
    float levels = 0;
    for (const auto& member : members) {
        const Model::GuildRank rank = _guildDiscovery->MemberRanks.ValueOr(member->PlayerId, Model::GuildRank::None);
        Instantiate(_memberListItemTemplate, _memberRows.Get())->Init(member, GuildRowKind::Plain, rank);
        levels += float(member->PlayerLevel);
    }
    // Averages only the members whose data came: levels 10, 11 and 13 give 34 / 3, shown as 11.3.
    // An empty list divides by 1 and gives 0.
    _statAvgMemberLevel->SetText(ToText(levels / float(std::max(members.Count(), 1)), "0.0"));
}

void GuildInfoPopup::UpdateApplicants() {
    // One step covers both lists, so it must come before the two fetches; a step between them
    // would drop the answer for the requests.
    ++_applicantRefreshes;
    const List<Guid> requests = IsOwnGuild() ? Controller().Guild()->PendingRequests.Keys() : List<Guid>();
    const List<Guid> invites = IsOwnGuild() ? Controller().Guild()->PendingInvites.Keys() : List<Guid>();
    _requestNotification->Init(requests.Count());
    _requestListHeader->SetActive(!requests.empty());
    _inviteListHeader->SetActive(!invites.empty());
    ListApplicants(requests, _requestRows, GuildRowKind::Request);
    ListApplicants(invites, _inviteRows, GuildRowKind::Invitation);
}

/// The latest stands first.
void GuildInfoPopup::ListApplicants(const List<Guid>& ids, Handle<Engine::SceneObject> parent, GuildRowKind kind) {
    parent->DestroyChildren();
    parent->SetActive(!ids.empty());
    if (ids.empty()) return;
    FetchPlayers(ids, _applicantRefreshes, [=, this](const Players& players) {
        // Counts down, so players A, B, C are added as C, B, A.
        for (int i = players.Count() - 1; i >= 0; --i)
            Instantiate(_memberListItemTemplate, parent.Get())->Init(players[i], kind);
    });
}

void GuildInfoPopup::ShowTab(bool stats) {
    _tabs->Select(stats ? 1 : 0);
    const ColorHolder& colors = *ColorHolder::Instance();
    _statsTitle->SetColor(colors.GetColorByName(stats ? "GuildInfoTabActive" : "GuildInfoTabInactive"));
    _membersTitle->SetColor(colors.GetColorByName(stats ? "GuildInfoTabInactive" : "GuildInfoTabActive"));
}

void GuildInfoPopup::OnMemberMenuClick() {
    _memberQuickMenuContainer->SetActive(!_memberQuickMenuContainer->IsActiveSelf());
}

void GuildInfoPopup::OnEditClick() {
    GuildCreationPopup::Open();
    Close();
}

void GuildInfoPopup::OnBrowseGuildsClick() {
    GuildBrowsingPopup::Open();
    Close();
}

void GuildInfoPopup::OnLeaveClick() {
    _isLeavingGuild = true;
    Controller().LeaveGuild();
}

void GuildInfoPopup::OnJoinClick() {
    // Holds the guild through the calls below, which may bring an answer that replaces
    // _guildDiscovery.
    const Shared<Guilds::GuildDiscovery> guild = _guildDiscovery;
    if (!guild) return;
    if (Controller().Player()->IsBanned(_guildId)) {
        Social::Notify("LOC_UI_BANNED_TITLE", Texts().GetText("LOC_UI_BANNED_BODY"), "LOC_UI_BUTTON_OK");
    } else if (Controller().Player()->GuildJoinRequests.Contains(_guildId)) {
        Controller().CancelJoinRequest(_guildId, true);
        UpdateGuildView();
    } else if (const auto* invite = Social::Inbox().GuildInvitations.Find(_guildId)) {
        Controller().AcceptGuildInvite(_guildId, *invite);
    } else {
        Controller().JoinGuild(*guild);
        // A request puts the player in no guild yet, so the view is renewed here for the button to
        // offer cancelling it.
        if (guild->JoinType == GuildJoinType::RequestOnly) UpdateGuildView();
    }
}

}  // namespace Velmora
