/*
 * Shows guild chat and claimable rewards as tabs of one popup. The click handlers for the guild
 * chat and the inbox both go through Show with the tab they stand for, and _currentTab starts at
 * the guild chat. Chat rows are kept as handles in _chatMessages, beside the id of the guild they
 * belong to, so that they can be told from the history of another guild.
 */
#pragma once

#include "game/guilds/GuildController.h"
#include "game/ux/AnimatedPopup.h"

namespace Engine {
// Forward declarations are enough for these, since the header only names them inside Handle and
// calls none of their members.
class Label;
class ScrollView;
class TextField;
}  // namespace Engine

namespace Velmora {

class ChatListItem;
class GuildBadge;
class InboxRewardsListItem;
class NumberNotificationBadge;
class TabChoice;

/// The guild's chat and the rewards that wait to be claimed. Its rows stay, and grow, while it is closed.
class ChatPopup final : public AnimatedPopup {
public:
    // The values run from 0 for GuildChat to 3 for RewardsInbox and double as positions in _tabs,
    // so a tab added in the middle shifts both.
    enum class SelectedTab : int32_t { GuildChat, GlobalChat, OneOnOneChat, RewardsInbox };

    static void Describe(TypeBuilder<ChatPopup>& type);
    static void Open();

    void Init();

    /// The history has been built, and the chat's tab chosen, once.
    bool HasBeenOpen = false;

private:
    using ChatMessage = Guilds::GuildController::ChatMessage;

    void Show(SelectedTab tab);
    void UpdateVisuals();
    void UpdateRightSideButtons();
    void UpdateGuildChatNotificationAmount();
    void UpdateInboxNotificationAmount();
    void ShowGuildChat();
    void ShowRewards();

    void LoadChatHistory();
    void AddRow(const ChatMessage& message);
    void UpdateNewMessagesIndicator();
    void ScrollToDivider();
    void ScrollToLatest();
    Engine::Routine CoScrollToLatest();
    void OnMessage(const ChatMessage& message);
    void OnGuildStateChanged(Guilds::GuildState state, Guilds::GuildController& controller);

    void OnClickGuildChatTab() { Show(SelectedTab::GuildChat); }
    void OnClickInboxTab() { Show(SelectedTab::RewardsInbox); }
    void OnClickGlobalChatTab();
    void OnClickSendChat();
    void OnSendChat();

    Handle<Engine::Label> _title;
    /// In the order of `SelectedTab`.
    Handle<TabChoice> _tabs;
    Handle<Engine::SceneObject> _guildChatButton;
    Handle<GuildBadge> _guildBadge;
    Handle<NumberNotificationBadge> _guildChatNotification;
    Handle<NumberNotificationBadge> _inboxNotification;
    Handle<Engine::SceneObject> _inboxPage;
    Handle<Engine::SceneObject> _inboxContainer;
    Handle<InboxRewardsListItem> _inboxItemTemplate;
    Handle<Engine::SceneObject> _chatTabContainer;
    Handle<Engine::SceneObject> _chatContainer;
    Handle<ChatListItem> _chatItemTemplate;
    Handle<Engine::SceneObject> _newMessagesIndicator;
    Handle<Engine::ScrollView> _chatScrollview;
    Handle<Engine::TextField> _chatInput;

    SelectedTab _currentTab = SelectedTab::GuildChat;
    List<Handle<ChatListItem>> _chatMessages;
    /// Whose history the rows are.
    Guid _historyGuildId;
};

}  // namespace Velmora
