// The guild controller's side of the chat channel.
#include "core/text/UtcText.h"
#include "engine/platform/WallClock.h"
#include "game/guilds/GuildController.h"
#include "game/guilds/PlayerInfoController.h"
#include "model/guilds/commands/ChatCommands.h"

namespace Velmora::Guilds {

using namespace Model::Guilds;

namespace {

/// Fetched on subscribing, besides the newest line.
constexpr int64_t c_olderLines = 100;

// Adds the local offset and then formats the sum as if it were UTC, which makes the text read as
// local time. The offset is asked for the given moment, not for now.
std::string LocalTimeText(int64_t unixMilliseconds) {
    const Engine::WallClock::TimePoint time{std::chrono::milliseconds(unixMilliseconds)};
    return UtcText(time + Engine::WallClock::LocalOffset(time), "%m/%d/%Y %H:%M:%S");
}

}  // namespace

// Answers a subscription in one of two ways: a guild without a chat channel gets this one
// recorded, while a guild that has one becomes Normal and fetches its history.
void GuildController::OnSubscribeBroker(Guid id, int64_t sequence, int64_t requestId) {
    // The chat is the only channel subscribed to, so this is about a guild that has been left.
    if (!_guild) return;

    // The request id tells the chat's own subscription from others while the guild has no broker
    // id to compare with. The state is left as it is on this path.
    if (CurrentChatBrokerId().IsEmpty() && requestId == SubscribeGuildChatSharedCommand::RequestId) {
        _log.Debug("OnSubscribeBroker {0} (Guild Chat Broker) sequence {1}", id, sequence);
        return Execute<SetGuildChatCommand>(_guildId, id);
    }

    ChangeState(GuildState::Normal);
    _log.Debug("OnSubscribeBroker {0} sequence {1}", id, sequence);
    if (id.IsEmpty() || id != CurrentChatBrokerId()) return;

    // Remembered so that OnSharedMessage can tell when the last line of the history has come.
    _loadedChatSequence = sequence;
    // A sequence of 250 asks for 150 to 250; one of 40 would start at -60 and is raised to 1. At 0
    // the channel is empty and nothing is fetched.
    if (sequence > 0) Execute<SyncBrokerCommand>(id, std::max<int64_t>(sequence - c_olderLines, 1), sequence);
}

// Keeps chat lines of the current channel only, but compares the sequence for each message,
// whatever its kind.
void GuildController::OnSharedMessage(Guid brokerId, int64_t sequenceId, Guid senderId,
                                      const Shared<Model::ISharedMessage>& message) {
    if (!_guild) return;

    if (const auto line = message.As<Model::ChatSharedMessage>(); line && brokerId == CurrentChatBrokerId()) {
        Hold({.Message = line, .SenderId = senderId, .BrokerId = brokerId, .SequenceId = sequenceId});
        _log.Trace("Chat msg from:{0} : {1} time:{2}", senderId, line->Message, line->Time);
    }
    // The history is complete, and the screens will soon ask for its authors' names.
    if (sequenceId == _loadedChatSequence) _playerInfo->GetPlayerInfos(_messages.Select(&ChatMessage::SenderId), {});
}

// The line is stored before the event is raised, so a listener that counts unread lines finds it
// included.
void GuildController::Hold(const ChatMessage& line) {
    _messages.Add(line);
    Message.Raise(line);
}

void GuildController::ClearMessages(Guid brokerId) {
    _messages.RemoveAll([&](const ChatMessage& line) { return line.BrokerId == brokerId; });
}

// Finds the first line newer than the last one seen and counts from there to the end, which relies
// on the lines lying in order of time. With 500 last seen and lines at 400, 600 and 700, counting
// starts at 600; if the author of 700 is muted, the result is 1. With nothing unread the range is
// empty and gives 0.
int GuildController::CountUnread(bool withSystemLines) const {
    const auto isUnread = [this](const ChatMessage& line) { return line.Message->Time > LastMessageSeenTime(); };
    const auto counts = [&](const ChatMessage& line) {
        return !_player->IsMuted(line.SenderId) && (withSystemLines || !line.Message->IsSystemMessage);
    };
    return static_cast<int>(
        std::count_if(std::find_if(_messages.begin(), _messages.end(), isUnread), _messages.end(), counts));
}

void GuildController::SendChatMessage(const std::string& text) {
    if (!RequireGuild()) return;
    Execute<Model::SendChatMessageCommand>(_player, CurrentChatBrokerId(), text);
    MessagesRead.Raise();
}

void GuildController::MarkAllChatMessagesAsRead() {
    // The last line stands for all of them. Stopping when its time has already been seen avoids a
    // needless command and event.
    if (_messages.empty() || _messages.back().Message->Time <= LastMessageSeenTime()) return;
    Execute<SetLastMessageTimeCommand>(_player, _messages.back().Message->Time);
    MessagesRead.Raise();
}

// Adds a line to the local list only; no command is sent. The sender is an empty guid, and an
// empty text is replaced by a made-up one.
void GuildController::DebugChatMessage(int64_t timestamp, std::string text) {
    const Guid nobody;
    if (text.empty()) {
        text = Format("Debug message from Player {0} at {1}", nobody.ToString().substr(0, 3), LocalTimeText(timestamp));
    }
    const auto line = New<Model::ChatSharedMessage>();
    line->Time = timestamp;
    line->Message = std::move(text);
    Hold({.Message = line, .SenderId = nobody, .BrokerId = CurrentChatBrokerId()});
}

}  // namespace Velmora::Guilds
