#pragma once

#include "core/logging/Log.h"
#include "game/guilds/IShell.h"
#include "model/guilds/GuildModel.h"
#include "model/social/Chat.h"
#include "model/social/Discovery.h"

namespace Lumo::Sdk {
class CommandPipeline;
}

namespace Velmora {
class PlayerInfoController;
}

namespace Velmora::Guilds {

using Model::Discovery::GuildDiscovery;
using Model::Guilds::GuildDetails;
using Model::Guilds::GuildModel;

class InboxController;

/// `None` and `Normal` are at rest, outside and inside a guild. The others wait for the service, without a time-out.
enum class GuildState : int32_t { Uninitialized, None, Loading, Creating, Joining, Leaving, Normal };
ENUM_NAMES(GuildState, Uninitialized, None, Loading, Creating, Joining, Leaving, Normal);

/// The client's hold on the player's guild, and the screens' only way to change it. An operation that is refused logs
/// why and sends nothing; one that goes through shows later, in the events.
class GuildController final : public Object {
public:
    struct ChatMessage {
        Shared<Model::ChatSharedMessage> Message;
        /// The author, as the service knows them.
        Guid SenderId;
        Guid BrokerId;
        int64_t SequenceId = 0;
    };

    /// The guilds found so far, and whether that is all.
    using SearchCallback = Action<const List<Shared<GuildDiscovery>>&, bool>;

    Event<Guilds::GuildState, GuildController&> GuildStateChanged;
    Event<Guid, Shared<GuildModel>> GuildCreated;
    Event<Guid> JoinFailed;
    Event<Shared<Model::ISharedCommand>> GuildCommandExecuted;
    Event<ChatMessage> Message;
    Event<> MessagesRead;
    Event<> GuildRequestsChanged;
    Event<> GuildInvitesChanged;
    Event<> GuildMembersChanged;

    GuildController(Shared<Model::PlayerModel> player, Shared<Lumo::Sdk::CommandPipeline> pipeline,
                    Shared<InboxController> inbox, Shared<PlayerInfoController> playerInfo, Shared<IShell> shell);

    /// Once; loads the player's guild, if there is one.
    void Init();

    const Shared<Model::PlayerModel>& Player() const { return _player; }
    const Shared<Lumo::Sdk::CommandPipeline>& Pipeline() const { return _pipeline; }
    /// The mirror. It and its id are empty while no guild is held.
    const Shared<GuildModel>& Guild() const { return _guild; }
    Guid GuildId() const { return _guildId; }
    Guilds::GuildState GuildState() const { return _state; }

    // Coming and going (GuildController.cpp)

    void CreateNewGuild(const GuildDetails& details);
    /// Joins, or asks to, as the guild's join type says.
    void JoinGuild(const GuildDiscovery& guildInfo);
    /// Also the way into a guild that has accepted a request.
    void JoinOpenGuild(Guid id);
    void AcceptGuildInvite(Guid guildId, Model::Guilds::PendingGuildInvite invite);
    void LeaveGuild();

    // The player's own requests and invitations (GuildActions.cpp)

    /// Withdraws every earlier request.
    void RequestJoinGuild(Guid id);
    /// Without `playerCancelled` the request is only forgotten, because it has been answered.
    void CancelJoinRequest(Guid id, bool playerCancelled);
    void CancelJoinRequests();
    void ProcessJoinRequestResponses();
    Optional<Model::PendingGuildJoinRequest> GetPendingRequestStatus(Guid guildId) const;
    /// Whether their number differs from that at the last call.
    bool HavePendingRequestsChanged();
    void RejectGuildInvite(Guid guildId, Guid inboxId);

    // A member's rights and actions (GuildActions.cpp). Without a guild nothing is allowed.

    bool CanEditDetails() const;
    bool CanEditOpenState() const;
    bool CanEditLocation() const;
    bool CanAccept() const;
    bool CanInvite(Guid target) const;
    bool CanKick(Guid target) const;
    bool CanBan(Guid target) const;
    /// False where the promotion would hand over the leadership.
    bool CanPromote(Guid target) const;
    bool CanTransferLeader(Guid target) const;
    bool CanDemote(Guid target) const;

    void EditGuild(const GuildDetails& details);
    void AcceptJoinRequest(Guid playerId, Guid inboxId);
    void RejectJoinRequest(Guid playerId, Guid inboxId);
    void InviteToGuild(Guid targetId, Guid targetInboxId);
    void CancelGuildInvite(Guid targetId, Guid targetInboxId);
    void KickOrBanMember(Guid targetId, Guid targetInboxId, bool permanent);
    void Promote(Guid targetId);
    void TransferLeader(Guid targetId);
    void Demote(Guid targetId);

    int GetSentInvitestCount() const { return _guild ? _guild->PendingInvites.Count() : 0; }
    int GetPendingRequestCount() const { return _guild ? _guild->PendingRequests.Count() : 0; }

    // Chat (GuildChat.cpp)

    /// In the order of arrival. Those of a guild that was left stay, under its channel's id.
    const List<ChatMessage>& Messages() const { return _messages; }
    Guid CurrentChatBrokerId() const { return _guild ? _guild->ChatBrokerId : Guid(); }
    /// Lines numbered up to this are history; the others arrived live.
    int64_t LoadedChatSequence() const { return _loadedChatSequence; }
    int64_t LastMessageSeenTime() const { return _player->LastChatMessageTimestamp; }
    /// The unread lines of players who are not muted, with and without the system's.
    int NewMessageCount() const { return CountUnread(true); }
    int NewChatMessageCount() const { return CountUnread(false); }

    void SendChatMessage(const std::string& text);
    void MarkAllChatMessagesAsRead();
    /// Holds a line without sending it. `timestamp` is in Unix milliseconds.
    void DebugChatMessage(int64_t timestamp, std::string text);

    // Searches (GuildSearches.cpp). A screen starts the routines on itself, so that they end with it.

    /// The guilds that the player has asked to join and those that the content suggests, reported as they come in.
    Engine::Routine CoDefaultGuildDiscovery(SearchCallback callback);
    /// One suggestion at random, or none.
    Engine::Routine CoSingleGuildDiscovery(Action<Shared<GuildDiscovery>> callback);
    /// A filter of `None` lets every guild pass.
    Engine::Routine CoDiscoverGuildsByName(SearchCallback callback, std::string name, Model::GuildPurpose purpose,
                                           Model::GuildJoinType joinType, int32_t levelRestriction);
    /// Calls back with the record and whether there is one; at once if it has been fetched before.
    void GetGuildInfoById(Guid id, Action<Shared<GuildDiscovery>, bool> callback);

private:
    template <class Command, class... Args>
    void Execute(Args&&... arguments) {
        Send(New<Command>(std::forward<Args>(arguments)...));
    }
    void Send(const Shared<Model::ModelCommand>& command);
    Guid OwnId() const;
    bool RequireGuild() const;
    bool RequireNoGuild() const;
    bool IsFreeToJoin(Guid id) const;
    void BeginJoining(Guid id);
    void DropGuild();
    void ChangeState(Guilds::GuildState newState);

    // GuildReports.cpp
    void OnSharedModel(Guid id, const Shared<Model::SharedModel>& model);
    void OnMissingModel(Guid id);
    void OnGuild(Guid id, const Shared<GuildModel>& guild);
    void OnSharedCommandExecuted(Guid senderId, const Shared<Model::ISharedCommand>& command);
    void ReactTo(Guid senderId, const Shared<Model::ISharedCommand>& command);
    void Announce(const Shared<Model::ISharedCommand>& command);
    void OnOwnJoinApplied();
    void OnChatChannelSet(Guid senderId);
    void AcceptAllJoinRequests();
    void OnUnsubscribeBroker(Guid id);
    void OnCommandExecuted(const Shared<Model::ModelCommand>& command);
    void ForceLeave();
    void PublishGuild(Guid id);

    // GuildActions.cpp
    bool May(Model::Guilds::GuildRankAction action, Guid target) const;
    bool MayEdit(Model::Guilds::GuildRankAction action) const;
    bool IsHandover(Guid target) const;

    // GuildChat.cpp
    void OnSubscribeBroker(Guid id, int64_t sequence, int64_t requestId);
    void OnSharedMessage(Guid brokerId, int64_t sequenceId, Guid senderId,
                         const Shared<Model::ISharedMessage>& message);
    void Hold(const ChatMessage& line);
    void ClearMessages(Guid brokerId);
    int CountUnread(bool withSystemLines) const;

    Shared<Model::PlayerModel> _player;
    Shared<Lumo::Sdk::CommandPipeline> _pipeline;
    Shared<InboxController> _inbox;
    Shared<PlayerInfoController> _playerInfo;
    Shared<IShell> _shell;
    ILog& _log = LogManager::GetLogger<GuildController>();

    Guilds::GuildState _state = GuildState::Uninitialized;
    Shared<GuildModel> _guild;
    Guid _guildId;
    Guid _guildToJoin;
    Guid _leavingFromId;
    int _lastPendingRequestCount = 0;
    List<ChatMessage> _messages;
    int64_t _loadedChatSequence = 0;
    OrderedMap<Guid, Shared<GuildDiscovery>> _guildInfos;
};

}  // namespace Velmora::Guilds
