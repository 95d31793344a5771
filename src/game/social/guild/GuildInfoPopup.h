/*
 * Declares the popup that presents a single guild, picked by its id, with a tab for its members
 * and one for its statistics. Guild rows, inbox rows and the player profile all enter through the
 * static Open and pass only the id, never a guild record. Separate menu containers serve members
 * and non-members, and requests and invitations have lists of their own beside the member rows.
 */
#pragma once

#include "game/social/SocialPopup.h"
#include "game/social/guild/GuildListItems.h"

namespace Velmora {

class NumberNotificationBadge;
class TabChoice;

/// One guild and its members. A member also gets its requests and invitations, anybody else the way in.
class GuildInfoPopup final : public SocialPopup {
public:
    static void Describe(TypeBuilder<GuildInfoPopup>& type);
    static void Open(Guid guildId);

    static constexpr int32_t DonationAmountForNextLevel = 500;

    void Init(Guid guildId);

private:
    using Players = List<Shared<Model::Discovery::PlayerDataInfoDiscovery>>;

    bool IsOwnGuild() const;
    void Refresh();
    void UpdateGuildView();
    void ShowGuild();
    void ShowStats();
    void ShowJoinButton();
    void ShowMembers(const Players& members);
    void UpdateApplicants();
    // Serves both lists of applicants. A GuildMemberListItem takes the same kind to pick its
    // buttons: Request gives accept and decline, Invitation only a cancel.
    void ListApplicants(const List<Guid>& ids, Handle<Engine::SceneObject> parent, GuildRowKind kind);
    /// Leaves out those whom the service does not know. A later call with the same counter supersedes this one.
    void FetchPlayers(const List<Guid>& ids, const int& counter, Action<const Players&> callback);
    void OnGuildStateChanged();

    // True selects the statistics and false the members; the two click handlers below are
    // shorthands for it.
    void ShowTab(bool stats);
    void OnMembersClick() { ShowTab(false); }
    void OnStatsClick() { ShowTab(true); }
    void OnMemberMenuClick();
    void OnEditClick();
    void OnLeaveClick();
    void OnBrowseGuildsClick();
    void OnJoinClick();

    Handle<Engine::SceneObject> _guildView;
    Handle<Engine::Label> _name;
    Handle<GuildBadge> _badge;
    Handle<Engine::Label> _description;
    Handle<Engine::Label> _levelAndAmbition;
    Handle<Engine::Label> _fundingForLevel;
    Handle<Engine::Image> _fundingBar;
    Handle<Engine::Label> _levelProgress;
    Handle<TabChoice> _tabs;
    Handle<Engine::Label> _membersTitle;
    Handle<Engine::Label> _statsTitle;
    Handle<Engine::SceneObject> _memberRightMenuContainer;
    Handle<Engine::SceneObject> _memberQuickMenuContainer;
    Handle<Engine::Button> _memberQuickMenuEditButton;
    Handle<Engine::SceneObject> _nonMemberRightMenuContainer;
    Handle<Engine::Label> _joinDescription;
    Handle<Engine::Label> _joinButtonText;
    Handle<Engine::Button> _joinButton;
    Handle<Engine::Label> _statWonLost;
    Handle<Engine::Label> _statWeeklyBattles;
    Handle<Engine::Label> _statWeeklyFunding;
    Handle<Engine::Label> _statWeeklyChallenge;
    Handle<Engine::Label> _statPreviousChallenge;
    Handle<Engine::Label> _statAvgMemberLevel;
    Handle<GuildMemberListItem> _memberListItemTemplate;
    Handle<Engine::SceneObject> _memberRows;
    Handle<Engine::SceneObject> _requestListHeader;
    Handle<Engine::SceneObject> _requestRows;
    Handle<Engine::SceneObject> _inviteListHeader;
    Handle<Engine::SceneObject> _inviteRows;
    Handle<NumberNotificationBadge> _requestNotification;
    Handle<Engine::SceneObject> _membersLoadingIndicator;
    Handle<Engine::SceneObject> _loadingIndicator;

    Guid _guildId;
    Shared<Guilds::GuildDiscovery> _guildDiscovery;
    bool _isLeavingGuild = false;
    // FetchPlayers takes its counter by const reference, so it can read the current value but not
    // advance it. Members and applicants count separately, so a new fetch of one list does not
    // supersede a running fetch of the other.
    int _memberRefreshes = 0;
    int _applicantRefreshes = 0;
};

}  // namespace Velmora
