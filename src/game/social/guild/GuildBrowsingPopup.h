#pragma once

#include "engine/routines/Routine.h"
#include "game/social/SocialPopup.h"
#include "game/social/guild/GuildListItems.h"

namespace Engine {
class Slider;
class TextField;
class Toggle;
}  // namespace Engine

namespace Velmora {

class NumberNotificationBadge;
class TabChoice;

/// Where a player finds a guild: by suggestion, by name, or through their requests and invitations.
class GuildBrowsingPopup final : public SocialPopup {
public:
    enum class SelectedTab { Suggestion, SearchInput, SearchResults, Invites };

    static void Describe(TypeBuilder<GuildBrowsingPopup>& type);
    static void Open();

    void Init();

private:
    using GuildList = List<Shared<Guilds::GuildDiscovery>>;

    /// The rows under one heading.
    struct Group {
        Handle<Engine::SceneObject> Parent;
        List<Handle<GuildListItem>> Rows;
        /// Counts the clearings, so that an answer for rows since cleared is dropped.
        int Edition = 0;

        void Clear();
        /// The ids of the guilds that are shown.
        void Report(const std::string& key) const;
    };

    void Listen();
    void ShowTab(SelectedTab tab);
    void ClearRows();
    void ResetSearchParams();
    void OnGuildStateChanged(Guilds::GuildState state, Guilds::GuildController& controller);
    /// A guild being founded, joined or left.
    static bool IsChanging(Guilds::GuildState state);
    void ShowFound(const GuildList& guilds, bool last, const std::string& analyticsKey);
    void ApplyJoinableFilter();
    /// Under their headings, which only the invitations tab shows; on another tab they stand above its rows.
    void RebuildInvitesAndRequests();
    void RebuildInvitations();
    void RebuildRequests();
    /// The invitations' badge and the inbox's.
    void ShowCounts();
    void CountInbox();
    void Rebuild(Group& group, const List<Guid>& guildIds, GuildRowKind kind);
    void OnGuildRequestsChanged();

    void OnSuggestedClick();
    void OnSearchViewClick() { ShowTab(SelectedTab::SearchInput); }
    void OnInvitationsClick();
    void OnSearchButtonClick();
    void OnLevelSelectChange();
    void OnCreateClick();
    void OnInboxClick();

    Handle<TabChoice> _tabs;
    Handle<Engine::Toggle> _showJoinableOnly;
    Handle<Engine::SceneObject> _guildListContainer;
    Handle<Engine::SceneObject> _guildResultsContainer;
    /// The headings of the invitation rows and of the request rows.
    Handle<Engine::SceneObject> _invitationsTitle;
    Handle<Engine::SceneObject> _requestsTitle;
    Handle<Engine::SceneObject> _invitationRows;
    Handle<Engine::SceneObject> _requestRows;
    Handle<GuildListItem> _guildResultsTemplate;
    Handle<Engine::SceneObject> _loadingIndicator;
    Handle<Engine::Label> _invitationsButtonText;
    Handle<NumberNotificationBadge> _invitationsNotification;
    /// Counts the rows of the guild inbox: invitations, and the notices of kicks and bans.
    Handle<NumberNotificationBadge> _inboxNotification;
    Handle<Engine::Button> _createGuildButton;
    Handle<Engine::SceneObject> _searchParamsContainer;
    Handle<Engine::TextField> _searchTerm;
    /// In both, the first stands for any and the others for the enumeration's value.
    Handle<TabChoice> _ambitionPolicies;
    Handle<TabChoice> _memberPolicies;
    Handle<Engine::Slider> _levelSelector;
    Handle<Engine::Label> _levelAmount;

    SelectedTab _selectedTab = SelectedTab::Suggestion;
    Engine::RoutineHandle _discovery;
    Group _guildItems;
    Group _guildInviteItems;
    Group _guildRequestItems;
    /// Counts the countings of the inbox, so that an answer for an earlier one is dropped.
    int _inboxEdition = 0;
};

}  // namespace Velmora
