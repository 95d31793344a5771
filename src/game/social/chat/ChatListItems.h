#pragma once

#include "engine/scene/Component.h"
#include "game/guilds/GuildController.h"

namespace Engine {
class Label;
}

namespace Velmora {

namespace Model {
class RewardEntry;
}

class RewardItemHelper;

/// One line of the guild's chat, a player's or the system's. It is blank until the names in it have arrived.
class ChatListItem final : public Engine::Component {
public:
    using ChatMessage = Guilds::GuildController::ChatMessage;
    using Player = Model::Discovery::PlayerDataInfoDiscovery;

    static void Describe(TypeBuilder<ChatListItem>& type);

    /// Rich text; empty for a message that lacks what its type needs. `target` may be empty.
    static std::string SystemText(const Model::ChatSharedMessage& message, const Player& sender, const Player* target);

    void Init(ChatMessage message);
    const ChatMessage& Message() const { return _message; }

private:
    void ShowPlayerLine(const Shared<Player>& sender);
    void ShowSystemLine(const Shared<Player>& sender);
    void ShowTwoPartyLine(const List<Shared<Player>>& players);
    void OnClickInfo();

    Handle<Engine::SceneObject> _chatMessageContainer;
    Handle<Engine::Label> _chatMessage;
    Handle<Engine::SceneObject> _serverMessageContainer;
    Handle<Engine::Label> _serverMessage;

    ChatMessage _message;
    Shared<Player> _playerDataInfoDiscovery;
};

/// A reward that waits to be claimed.
class InboxRewardsListItem final : public Engine::Component {
public:
    static void Describe(TypeBuilder<InboxRewardsListItem>& type);

    /// The callback runs when the reward popup has closed.
    void Init(Shared<Model::RewardEntry> entry, Action<> callback);

private:
    void OnClickCollect();

    Handle<Engine::Label> _chatMessage;
    Handle<RewardItemHelper> _rewardsHolder;
    Shared<Model::RewardEntry> _entry;
    Action<> _callback;
};

}  // namespace Velmora
