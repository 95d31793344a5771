/*
 * Lists guilds to join in one popup, fed from three sources: a routine that suggests guilds, a
 * routine that searches by name, and the player's own requests and invitations. ShowTab switches
 * the view and stops the routine under way, then the click handler fills the list from its own
 * source. Answers arrive through callbacks, so each group of rows and the inbox count carry an
 * edition number that tells a stale answer from a current one. Init sets the groups' parents
 * before it listens or shows a tab, since rebuilding rows needs them.
 */
#include "game/social/guild/GuildBrowsingPopup.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/InboxController.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialWidgets.h"
#include "game/social/guild/GuildCreationPopup.h"
#include "game/social/guild/InboxPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/content/Config.h"
#include "model/player/AnalyticsCommands.h"

namespace Velmora {
namespace {

using Social::Controller;

constexpr int c_minSearchTerm = 3;

// Without requests the caption speaks of invitations, even when there are none; with 2 requests
// and no invitation it speaks of requests alone. Init reads it once, so it keeps its wording while
// the popup stays open.
const char* InvitationsCaption() {
    if (Controller().Player()->GuildJoinRequests.Count() == 0) return "LOC_UI_BUTTON_GUILD_INVITATIONS";
    return Game().InboxController->GetInvitationsAmount() > 0 ? "LOC_UI_BUTTON_GUILD_REQUESTS_INVITATIONS"
                                                              : "LOC_UI_BUTTON_GUILD_REQUESTS";
}

}  // namespace

void GuildBrowsingPopup::Group::Clear() {
    Parent->DestroyChildren();
    Rows.clear();
    ++Edition;
}

void GuildBrowsingPopup::Group::Report(const std::string& key) const {
    // Rows hidden by the joinable filter are left out: of three rows with one hidden, two ids are
    // sent, parted by a semicolon.
    const auto shown = Rows.Where([](const auto& row) { return row->Owner().IsActiveSelf(); });
    Game().Execute<Model::CustomAnalyticsCommand>(
        key, Strings::Join(shown.Select([](const auto& row) { return row->Guild().GuildId.ToString(); }), ";"));
}

DESCRIBE(GuildBrowsingPopup) {
    type.Base<SocialPopup>()
        .REQUIRED_FIELDS(_tabs, _showJoinableOnly, _guildListContainer, _guildResultsContainer, _invitationsTitle,
                         _requestsTitle, _invitationRows, _requestRows, _guildResultsTemplate, _loadingIndicator)
        .REQUIRED_FIELDS(_invitationsButtonText, _invitationsNotification, _inboxNotification, _createGuildButton,
                         _searchParamsContainer, _searchTerm, _ambitionPolicies, _memberPolicies, _levelSelector,
                         _levelAmount)
        .HANDLERS(OnSuggestedClick, OnSearchViewClick, OnInvitationsClick, OnSearchButtonClick, OnLevelSelectChange,
                  ApplyJoinableFilter, OnCreateClick, OnInboxClick);
}

void GuildBrowsingPopup::Open() {
    OpenOnTop<GuildBrowsingPopup>(&GuildBrowsingPopup::Init);
}

void GuildBrowsingPopup::Init() {
    _guildItems.Parent = _guildResultsContainer;
    _guildInviteItems.Parent = _invitationRows;
    _guildRequestItems.Parent = _requestRows;
    _levelSelector->SetRange(0, float(Social::PlayerLevelCap()));
    _invitationsButtonText->SetText(Texts().GetText(InvitationsCaption()));
    Listen();
    _createGuildButton->SetInteractable(Social::IsWithoutGuild());
    ShowCounts();
    Game().InboxController->GetInvitationsAmount() > 0 ? OnInvitationsClick() : OnSuggestedClick();
}

void GuildBrowsingPopup::Listen() {
    // Init may run again on the same popup, and without this each event would then reach two
    // handlers.
    StopListening();
    Controller().GuildStateChanged.Add(this, &GuildBrowsingPopup::OnGuildStateChanged);
    Controller().GuildCommandExecuted.Add(this, [this](const auto&) {
        ShowCounts();
        if (_selectedTab == SelectedTab::Invites) RebuildInvitesAndRequests();
    });
    Controller().GuildRequestsChanged.Add(this, &GuildBrowsingPopup::OnGuildRequestsChanged);
    Game().InboxController->InboxChanged.Add(this, [this](const auto&...) {
        RebuildInvitations();
        ShowCounts();
    });
}

void GuildBrowsingPopup::OnGuildStateChanged(Guilds::GuildState state, Guilds::GuildController&) {
    _createGuildButton->SetInteractable(state == Guilds::GuildState::None);
    // Other tabs use the indicator for their own search, so a change of guild must not switch it
    // there.
    if (_selectedTab == SelectedTab::Invites) _loadingIndicator->SetActive(IsChanging(state));
    if (state != Guilds::GuildState::Normal) return;
    RebuildRequests();
    RebuildInvitations();
    ShowCounts();
}

bool GuildBrowsingPopup::IsChanging(Guilds::GuildState state) {
    return state != Guilds::GuildState::None && state != Guilds::GuildState::Normal;
}

/// Also ends the search of the tab that is left, whose answer would fill this one; the search form only hides the list,
/// which goes on filling. The invitations tab waits only for a change of guild under way.
void GuildBrowsingPopup::ShowTab(SelectedTab tab) {
    using enum SelectedTab;
    _selectedTab = tab;
    // Four states share three tab buttons: the search form and its results both light the middle
    // one, at position 1.
    _tabs->Select(tab == Suggestion ? 0 : tab == Invites ? 2 : 1);
    _searchParamsContainer->SetActive(tab == SearchInput);
    _guildListContainer->SetActive(tab != SearchInput);
    // The rows of the tab before stay under a search until its answer replaces them, but not their headings.
    for (const auto& heading : {_invitationsTitle, _requestsTitle}) heading->SetActive(tab == Invites);
    if (tab == SearchInput) return;
    _discovery.Stop();
    _loadingIndicator->SetActive(tab == Suggestion || tab == SearchResults ||
                                 (tab == Invites && IsChanging(Controller().GuildState())));
}

void GuildBrowsingPopup::ClearRows() {
    for (Group* group : {&_guildItems, &_guildInviteItems, &_guildRequestItems}) group->Clear();
}

void GuildBrowsingPopup::ResetSearchParams() {
    _searchTerm->SetText({});
    _ambitionPolicies->Select(0);
    _memberPolicies->Select(0);
    // Set silently, the slider does not report its change, so the label is brought up to date by
    // the call below.
    _levelSelector->SetValueSilently(0);
    OnLevelSelectChange();
    _showJoinableOnly->SetOnSilently(false);
}

void GuildBrowsingPopup::OnSuggestedClick() {
    // ShowTab must come first: it stops the routine in _discovery, and after the assignment it
    // would stop the new one.
    ShowTab(SelectedTab::Suggestion);
    ClearRows();
    ResetSearchParams();
    _discovery =
        StartRoutine(Controller().CoDefaultGuildDiscovery(Bind(this, [this](const GuildList& guilds, bool last) {
            ShowFound(guilds, last, "PopupContents_Social_SuggestedGuilds");
        })));
}

void GuildBrowsingPopup::OnSearchButtonClick() {
    // A term of two characters gets the warning and leaves the tab, the rows and any running
    // search as they are.
    if (Strings::CharacterCount(_searchTerm->Text()) < c_minSearchTerm) {
        return Social::Notify("LOC_UI_GUILD_SEARCH_MIN_WARNING_TITLE",
                              Texts().GetText("LOC_UI_GUILD_SEARCH_MIN_WARNING_INFO{min}", c_minSearchTerm));
    }
    ShowTab(SelectedTab::SearchResults);
    const auto onFound = [this](const GuildList& guilds, bool last) {
        ShowFound(guilds, last, "PopupContents_Social_SearchGuildResults");
    };
    _discovery = StartRoutine(Controller().CoDiscoverGuildsByName(
        Bind(this, onFound), _searchTerm->Text(), Model::GuildPurpose(_ambitionPolicies->Selected()),
        Model::GuildJoinType(_memberPolicies->Selected()), int32_t(_levelSelector->Value())));
}

void GuildBrowsingPopup::ShowFound(const GuildList& guilds, bool last, const std::string& analyticsKey) {
    // Each answer replaces the rows rather than adding to them, and the indicator stays on until
    // the one marked last.
    ClearRows();
    _loadingIndicator->SetActive(!last);
    if (guilds.empty()) return;

    for (const auto& guild : guilds) {
        // A guild listed twice gets one row: ids A, B, A give rows for A and B.
        if (_guildItems.Rows.Any([&](const auto& row) { return row->Guild().GuildId == guild->GuildId; })) continue;
        const bool isRequested = Controller().Player()->GuildJoinRequests.Contains(guild->GuildId);
        _guildItems.Rows.Add(Instantiate(_guildResultsTemplate, _guildItems.Parent.Get()));
        _guildItems.Rows.back()->Init(guild, isRequested ? GuildRowKind::Request : GuildRowKind::Plain);
    }
    // The filter runs before the report, which lists only rows still active.
    ApplyJoinableFilter();
    _guildItems.Report(analyticsKey);
}

void GuildBrowsingPopup::ApplyJoinableFilter() {
    // Rows are hidden rather than destroyed, so switching the filter off brings them back without
    // a new search.
    for (const auto& row : _guildItems.Rows) {
        row->Owner().SetActive(!_showJoinableOnly->IsOn() ||
                               row->CanJoin(Controller().Player()->Level, Social::Config().GuildMemberCap));
    }
}

void GuildBrowsingPopup::OnInvitationsClick() {
    ShowTab(SelectedTab::Invites);
    ClearRows();
    ResetSearchParams();
    RebuildInvitesAndRequests();
    _guildInviteItems.Report("PopupContents_Social_GuildInvitations");
    _guildRequestItems.Report("PopupContents_Social_PendingRequests");
}

void GuildBrowsingPopup::RebuildInvitesAndRequests() {
    RebuildInvitations();
    RebuildRequests();
}

void GuildBrowsingPopup::RebuildInvitations() {
    Rebuild(_guildInviteItems, Social::Inbox().GuildInvitations.Keys(), GuildRowKind::Invitation);
}

void GuildBrowsingPopup::RebuildRequests() {
    Rebuild(_guildRequestItems, Controller().Player()->GuildJoinRequests.Keys(), GuildRowKind::Request);
}

void GuildBrowsingPopup::ShowCounts() {
    _invitationsNotification->Init(Game().InboxController->GetInvitationsAmount());
    CountInbox();
}

/// The inbox leaves out what concerns a guild that is gone, and a count of it could never be cleared: so this counts
/// only what the inbox shows, asking for each guild as its rows do.
void GuildBrowsingPopup::CountInbox() {
    const Guilds::InboxModel& inbox = Social::Inbox();
    // An id may stand in this list more than once: a guild with both an invitation and a kick
    // notice counts twice.
    List<Guid> guildIds = inbox.GuildInvitations.Keys();
    for (const auto& notice : inbox.GuildKickNotifications) guildIds.Add(notice.GuildId);
    for (const auto& notice : inbox.GuildBanNotifications) guildIds.Add(notice.GuildId);
    _inboxNotification->Init(0);
    // The answers share one number through the pointer, as each gets its own copy of the callback.
    // With three ids of which one guild is gone, the badge goes from 0 to 1 to 2. A later count
    // raises _inboxEdition, and answers to this one then change nothing.
    const auto count = [this, edition = ++_inboxEdition, shown = std::make_shared<int32_t>(0)](const auto&,
                                                                                               bool found) {
        if (found && edition == _inboxEdition) _inboxNotification->Init(++*shown);
    };
    for (const Guid id : guildIds) Controller().GetGuildInfoById(id, Bind(this, count));
}

void GuildBrowsingPopup::Rebuild(Group& group, const List<Guid>& guildIds, GuildRowKind kind) {
    group.Clear();
    // The edition is copied after Clear has raised it, so a second Rebuild of the group before the
    // answers arrive makes these answers too old to add rows. The group is held by reference,
    // which works because the groups are members of the popup.
    const auto add = [this, &group, kind, edition = group.Edition](const Shared<Guilds::GuildDiscovery>& guild,
                                                                   bool found) {
        if (!found || edition != group.Edition) return;
        group.Rows.Add(Instantiate(_guildResultsTemplate, group.Parent.Get()));
        // Each new row goes on top, so answers for A, B, C in that order stand as C, B, A on
        // screen, while Rows keeps A, B, C.
        group.Rows.back()->Owner().SetSiblingIndex(0);
        group.Rows.back()->Init(guild, kind);
    };
    for (const Guid id : guildIds) Controller().GetGuildInfoById(id, Bind(this, add));
}

void GuildBrowsingPopup::OnGuildRequestsChanged() {
    switch (_selectedTab) {
        // Fetching the suggestions anew also renews each row's kind, which ShowFound takes from
        // the player's requests.
        case SelectedTab::Suggestion: return OnSuggestedClick();
        case SelectedTab::SearchInput: return;
        case SelectedTab::SearchResults: ClearRows(); return ResetSearchParams();
        case SelectedTab::Invites:
            ShowCounts();
            RebuildRequests();
            return RebuildInvitations();
    }
}

void GuildBrowsingPopup::OnLevelSelectChange() {
    _levelAmount->SetText(ToText(int32_t(_levelSelector->Value())));
}

void GuildBrowsingPopup::OnCreateClick() {
    GuildCreationPopup::Open();
}

void GuildBrowsingPopup::OnInboxClick() {
    OpenOnTop<InboxPopup>(&InboxPopup::Init);
}

}  // namespace Velmora
