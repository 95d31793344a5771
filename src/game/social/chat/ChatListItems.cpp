/*
 * Fills the rows of the chat and of the rewards inbox. A chat row stores its message, asks for the
 * players named in it, and writes its text in the callback that receives them; which callback
 * depends on whether a player or the system speaks and whether two players are involved. An inbox
 * row describes a reward entry and opens the reward popup to collect it.
 */
#include "game/social/chat/ChatListItems.h"

#include "core/types/Describe.h"
#include "engine/text/RichText.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/GameManager.h"
#include "game/social/profile/PlayerMiniInfoPopup.h"
#include "game/ux/Localization.h"
#include "game/ux/rewards/RewardItemHelper.h"
#include "game/ux/rewards/RewardPopup.h"
#include "model/economy/RewardEntry.h"

namespace Velmora {
namespace {

using namespace Model;
using Engine::EscapeRichText;

// The link's id carries the player's id, such as "Player_17", so that a click can be traced to the
// player. The name is escaped because it may contain characters that rich text would take for
// tags.
std::string LinkTo(const ChatListItem::Player& player) {
    return Format(R"(<link="Player_{0}"><u>{1}</u></link>)", player.PlayerId, EscapeRichText(player.PlayerName));
}

/// What the message's text needs beside the names: a rank for a change of rank between two players, a character for
/// one player. Absent when the message does not give that, as a rank for one player or a character between two.
Optional<List<std::string>> ItemsOf(const ChatSharedMessage& message, bool twoParty) {
    // A message may come without ids, which counts the same as an empty list.
    const List<std::string> ids = message.ItemIds ? *message.ItemIds : List<std::string>();
    switch (message.SystemMessageType) {
        case SystemMessageType::PlayerPromoted:
        case SystemMessageType::PlayerDemoted:
            for (const GuildRank rank : EnumValues<GuildRank>()) {
                // The message carries the rank by its enum name; what is returned is the name in
                // the player's language. A name that matches no rank ends in the absent result
                // below.
                if (twoParty && !ids.empty() && ids[0] == EnumName(rank))
                    return List<std::string>{Texts().GetGuildMemberRank(rank)};
            }
            return {};
        case SystemMessageType::PlayerGotCharacter: {
            // Two ids are needed: the character, then its rarity. From "Fox" and "Rare" come a
            // link with the id "Character_Fox;Rare" around the character's localized name, and the
            // rarity as the second item.
            if (twoParty || ids.Count() < 2) return {};
            const std::string rarity = EscapeRichText(ids[1]);
            return List<std::string>{Format(R"(<link="Character_{0};{1}"><u>{2}</u></link>)", EscapeRichText(ids[0]),
                                            rarity, EscapeRichText(Texts().GetCharacterName(ids[0]))),
                                     rarity};
        }
        // An empty list, unlike an absent one, means that the text needs nothing more, so the
        // message is still shown.
        default: return List<std::string>();
    }
}

}  // namespace

DESCRIBE(ChatListItem) {
    type.Base<Component>()
        .REQUIRED_FIELDS(_chatMessageContainer, _chatMessage, _serverMessageContainer, _serverMessage)
        .HANDLERS(OnClickInfo);
}

std::string ChatListItem::SystemText(const ChatSharedMessage& message, const Player& sender, const Player* target) {
    const Optional<List<std::string>> items = ItemsOf(message, target != nullptr);
    if (!items) return {};
    return Texts().GetSystemMessage(message.SystemMessageType, LinkTo(sender), target ? LinkTo(*target) : "", *items);
}

void ChatListItem::Init(ChatMessage message) {
    // Forgets the previous sender, so that a click before the new one arrives opens nothing.
    _playerDataInfoDiscovery = nullptr;
    _message = std::move(message);
    const ChatSharedMessage& content = *_message.Message;
    _chatMessageContainer->SetActive(!content.IsSystemMessage);
    _serverMessageContainer->SetActive(content.IsSystemMessage);
    // Both labels are cleared because the text comes through a callback, and until then a reused
    // row would show its former line.
    _chatMessage->SetText({});
    _serverMessage->SetText({});

    PlayerInfoController& players = *Game().PlayerInfoController;
    // The two-player form needs both ids. A system message that lacks either is worded for the
    // sender alone.
    if (content.IsSystemMessage && !content.SenderId.IsEmpty() && !content.TargetId.IsEmpty()) {
        players.GetPlayerInfos({_message.SenderId, content.TargetId}, Bind(this, &ChatListItem::ShowTwoPartyLine));
    } else {
        const auto show = content.IsSystemMessage ? &ChatListItem::ShowSystemLine : &ChatListItem::ShowPlayerLine;
        players.GetPlayerInfo(_message.SenderId.ToString(), Bind(this, show));
    }
}

void ChatListItem::ShowPlayerLine(const Shared<Player>& sender) {
    // Set only for a player's line, so `OnClickInfo` does nothing on a system line.
    _playerDataInfoDiscovery = sender;
    _chatMessage->SetText(Format(
        R"(<indent=4%><b><color="yellow"><link="Player_{0}">{1}</link></b></color></indent> {2}  <color="yellow">({3})</color>)",
        sender->PlayerId, EscapeRichText(sender->PlayerName), EscapeRichText(_message.Message->Message),
        Social::TimeAgo(_message.Message->Time)));
}

void ChatListItem::ShowSystemLine(const Shared<Player>& sender) {
    _serverMessage->SetText(SystemText(*_message.Message, *sender, nullptr));
}

void ChatListItem::ShowTwoPartyLine(const List<Shared<Player>>& players) {
    // The order is that of the request, sender then target. If either is missing the line stays
    // blank.
    if (players[0] && players[1]) _serverMessage->SetText(SystemText(*_message.Message, *players[0], &*players[1]));
}

void ChatListItem::OnClickInfo() {
    if (const auto sender = _playerDataInfoDiscovery) PlayerMiniInfoPopup::Open(sender);
}

DESCRIBE(InboxRewardsListItem) {
    type.Base<Component>().REQUIRED_FIELDS(_chatMessage, _rewardsHolder).HANDLERS(OnClickCollect);
}

void InboxRewardsListItem::Init(Shared<RewardEntry> entry, Action<> callback) {
    _entry = std::move(entry);
    _callback = std::move(callback);
    _chatMessage->SetText(
        Format(R"(<indent=4%><b><color="yellow">{0}</b></color></indent> {1}  <color="yellow">({2})</color>)",
               _entry->RewardSource, ToText(_entry->Items().Count()) + " items to collect",
               Social::TimeAgo(_entry->RewardGivenTime)));
    _rewardsHolder->SetRewards(_entry->Items());
}

void InboxRewardsListItem::OnClickCollect() {
    // The lambda takes its own copies of the entry and the callback, so it does not rely on this
    // row. In the chat popup the callback rebuilds the inbox, which destroys the row.
    OpenOnTop<RewardPopup>([entry = _entry, callback = _callback](RewardPopup& popup) { popup.Init(entry, callback); });
}

}  // namespace Velmora
