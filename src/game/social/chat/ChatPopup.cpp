/*
 * Shows the guild chat and the rewards inbox as tabs of one popup. `UpdateVisuals` is the centre:
 * it settles which tab can be shown, fills its page, then refreshes the side buttons and counters.
 * Chat rows are kept between openings and belong to the guild in `_historyGuildId`; they are
 * rebuilt when that differs from the current guild, and new messages are appended. The divider's
 * place comes from the last seen time, so it is set before the messages are marked as read.
 */
#include "game/social/chat/ChatPopup.h"

#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/graphics/Label.h"
#include "game/shell/GameManager.h"
#include "game/social/SocialPopup.h"
#include "game/social/SocialWidgets.h"
#include "game/social/chat/ChatListItems.h"
#include "game/ux/Localization.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/widgets/NumberNotificationBadge.h"
#include "model/economy/CashierModel.h"
#include "model/economy/RewardEntry.h"

namespace Velmora {
namespace {

using Social::Controller;

// Used for both the inbox rows and the counter, so the two agree on what is left to collect.
List<Shared<Model::RewardEntry>> UnclaimedRewards() {
    return Game().VelmoraModel->Cashier->RewardEntries.Where(
        [](const auto& entry) { return entry->AvailableToPlayer && !entry->IsConsumed(); });
}

}  // namespace

DESCRIBE(ChatPopup) {
    type.Base<AnimatedPopup>()
        .REQUIRED_FIELDS(_title, _tabs, _guildChatButton, _guildBadge, _guildChatNotification, _inboxNotification,
                         _inboxPage, _inboxContainer, _inboxItemTemplate)
        .REQUIRED_FIELDS(_chatTabContainer, _chatContainer, _chatItemTemplate, _newMessagesIndicator, _chatScrollview,
                         _chatInput)
        .HANDLERS(OnClickGuildChatTab, OnClickInboxTab, OnClickGlobalChatTab, OnClickSendChat, OnSendChat);
}

void ChatPopup::Open() {
    OpenOnTop<ChatPopup>(&ChatPopup::Init);
}

void ChatPopup::Init() {
    if (const auto guilds = Game().GuildController) {
        // The popup is reused, and `AddUnique` keeps a further opening from subscribing it twice.
        guilds->GuildStateChanged.AddUnique(this, &ChatPopup::OnGuildStateChanged);
        guilds->Message.AddUnique(this, &ChatPopup::OnMessage);
    }
    UpdateVisuals();
    // Also without a guild, so that one joined later is what the next opening shows.
    if (!HasBeenOpen) {
        _currentTab = SelectedTab::GuildChat;
        LoadChatHistory();
    }
    ScrollToLatest();
}

void ChatPopup::Show(SelectedTab tab) {
    _currentTab = tab;
    UpdateVisuals();
}

void ChatPopup::UpdateVisuals() {
    // Must come first: the chat case reads the guild's name, which needs a guild. A player without
    // one lands in the inbox.
    if (_currentTab == SelectedTab::GuildChat && !Social::IsInGuild()) _currentTab = SelectedTab::RewardsInbox;
    const auto showPage = [this](bool chat, bool rewards) {
        _chatTabContainer->SetActive(chat);
        _inboxPage->SetActive(rewards);
    };
    switch (_currentTab) {
        case SelectedTab::GuildChat:
            _title->SetText(
                Format("{0} - {1}", Texts().GetText("LOC_UI_BUTTON_GUILD_CHAT"), Controller().Guild()->Name));
            showPage(true, false);
            ShowGuildChat();
            break;
        case SelectedTab::GlobalChat:
            _title->SetText(Texts().GetText("LOC_UI_GLOBAL_CHAT_TITLE"));
            showPage(false, false);
            break;
        // Leaves the title and the pages as they were.
        case SelectedTab::OneOnOneChat: break;
        case SelectedTab::RewardsInbox:
            _title->SetText(Texts().GetText("LOC_UI_INBOX_TITLE"));
            showPage(false, true);
            ShowRewards();
            break;
    }
    UpdateRightSideButtons();
    // The counters come after the page, since showing the chat marks its messages as read.
    UpdateGuildChatNotificationAmount();
    UpdateInboxNotificationAmount();
}

void ChatPopup::UpdateRightSideButtons() {
    // The enum's values serve as tab indices, so their order must match that of the tabs in
    // `_tabs`.
    _tabs->Select(static_cast<int>(_currentTab));
    _guildChatButton->SetActive(Social::IsInGuild());
    if (Social::IsInGuild()) _guildBadge->Show(BadgeDesign::Of(*Controller().Guild()));
}

void ChatPopup::UpdateGuildChatNotificationAmount() {
    if (!Game().GuildController) return;
    // The tab in view counts as seen and shows 0.
    _guildChatNotification->Init(_currentTab != SelectedTab::GuildChat ? Controller().NewMessageCount() : 0);
}

void ChatPopup::UpdateInboxNotificationAmount() {
    _inboxNotification->Init(_currentTab != SelectedTab::RewardsInbox ? UnclaimedRewards().Count() : 0);
}

void ChatPopup::ShowGuildChat() {
    // The rows are those of the guild that they were built for.
    if (HasBeenOpen && _historyGuildId != Controller().GuildId()) LoadChatHistory();
    UpdateNewMessagesIndicator();
    ScrollToDivider();
    Controller().MarkAllChatMessagesAsRead();
}

void ChatPopup::ShowRewards() {
    _inboxContainer->DestroyChildren();
    for (const auto& entry : UnclaimedRewards()) {
        // Each row gets this method as its callback, so once a reward popup closes the list is
        // built again without what was consumed.
        Instantiate(_inboxItemTemplate, _inboxContainer.Get())->Init(entry, Bind(this, &ChatPopup::ShowRewards));
    }
}

void ChatPopup::LoadChatHistory() {
    // Returns before `HasBeenOpen` is set, so a later opening tries again.
    if (!Game().GuildController) return;
    HasBeenOpen = true;
    // `ShowGuildChat` and `OnMessage` compare against this to tell whether the rows still fit the
    // guild.
    _historyGuildId = Controller().GuildId();
    _newMessagesIndicator->SetActive(false);
    // The list is emptied before its rows are destroyed, so it never refers to a destroyed one.
    for (const auto& row : std::exchange(_chatMessages, {})) row->Owner().Destroy();
    // The controller keeps the lines of a guild left before.
    for (const ChatMessage& message : Controller().Messages()) {
        if (message.BrokerId == Controller().CurrentChatBrokerId()) AddRow(message);
    }
    UpdateNewMessagesIndicator();
    ScrollToDivider();
}

void ChatPopup::AddRow(const ChatMessage& message) {
    _chatMessages.Add(Instantiate(_chatItemTemplate, _chatContainer.Get()));
    _chatMessages.back()->Init(message);
}

/// The divider follows the last line that was read.
void ChatPopup::UpdateNewMessagesIndicator() {
    // Takes the first row at or after the last seen time. With rows at 10, 20 and 30 and 20 last
    // seen, that is the second, and the divider goes between 20 and 30.
    const auto lastRead = _chatMessages.Find(
        [](const auto& row) { return row->Message().Message->Time >= Controller().LastMessageSeenTime(); });
    // With no such row the divider stays where it is.
    if (!lastRead) return;
    // Hidden when nothing follows the row, as there is then nothing new to set apart.
    _newMessagesIndicator->SetActive(lastRead != _chatMessages.back());
    // Moved to the end first so that it no longer counts in the row's index. With the divider at 2
    // and the row at 5, the row drops to 4 and the divider goes to 5, right behind it.
    _newMessagesIndicator->SetAsLastSibling();
    _newMessagesIndicator->SetSiblingIndex(lastRead->Owner().SiblingIndex() + 1);
}

void ChatPopup::ScrollToDivider() {
    const bool hasDivider = _newMessagesIndicator->IsActiveInHierarchy() && !_chatMessages.empty();
    // Position 1 is the top and 0 the bottom. A divider at index 15 among 20 rows gives 0.25;
    // without a divider the view goes to the latest line.
    _chatScrollview->SetVerticalPosition(
        hasDivider ? 1 - float(_newMessagesIndicator->SiblingIndex()) / float(_chatMessages.Count()) : 0);
}

void ChatPopup::ScrollToLatest() {
    if (Owner().IsActiveInHierarchy()) StartRoutine(CoScrollToLatest());
}

Engine::Routine ChatPopup::CoScrollToLatest() {
    // Waits a frame so that rows added in this one can be laid out. It therefore also overrides a
    // `ScrollToDivider` made in the same frame.
    co_await Engine::NextFrame();
    _chatScrollview->SetVerticalPosition(0);
}

void ChatPopup::OnMessage(const ChatMessage& message) {
    UpdateGuildChatNotificationAmount();
    // Skips messages below the loaded sequence, and any that arrive while the rows belong to
    // another guild. The counter above is updated even so.
    if (message.SequenceId < Controller().LoadedChatSequence() || _historyGuildId != Controller().GuildId()) return;
    AddRow(message);
    UpdateNewMessagesIndicator();
    if (message.SenderId == Game().Pipeline->PublicId()) ScrollToDivider();
    ScrollToLatest();
}

void ChatPopup::OnGuildStateChanged(Guilds::GuildState, Guilds::GuildController&) {
    // A popup that is not shown must not mark the chat as read; its next opening draws it anew.
    if (State != PopupState::Open) return;
    // The chat tab is redrawn in full, since losing the guild moves it to the inbox and another
    // guild needs other rows. Elsewhere only the side buttons are refreshed.
    _currentTab == SelectedTab::GuildChat ? UpdateVisuals() : UpdateRightSideButtons();
}

void ChatPopup::OnClickGlobalChatTab() {
    Show(SelectedTab::GlobalChat);
    OpenOnTop<NotificationPopup>(
        [](NotificationPopup& popup) { popup.Init("Not implemented", "Not implemented", "Ok"); });
}

void ChatPopup::OnClickSendChat() {
    // An empty field sends nothing.
    if (_chatInput->Text().empty()) return;
    Controller().SendChatMessage(_chatInput->Text());
    _chatInput->SetText({});
}

void ChatPopup::OnSendChat() {
    // Sends only if the field reports a submit; otherwise the text stays in it.
    if (_chatInput->WasSubmitted()) OnClickSendChat();
}

}  // namespace Velmora
