/*
 * Plays the service's part for shared models and chat channels: it keeps them in memory, changes
 * them on request and pushes the outcome to the players who follow them. Models and channels share
 * one list of followed ids per player, and sending a model or subscribing to a channel adds to it.
 * What a running command asks for is queued through Later and carried out by ReleaseEffects, so
 * that has to be called once the command is done.
 */
#include "support/game/service/Brokers.h"

#include "engine/platform/WallClock.h"
#include "model/guilds/commands/JoinRequestCommands.h"
#include "service/serialization/JsonSerializer.h"
#include "support/game/service/ServedPlayer.h"

namespace Testing {
namespace {

using namespace Velmora::Model::Guilds;
using Engine::WallClock::UnixMilliseconds;
using Lumo::Sdk::ISharedCommand;
using Lumo::Sdk::JsonSerializer;
using Lumo::Sdk::PlatformCommand;
using Lumo::Sdk::SharedCommandContext;
using Lumo::Sdk::SharedModel;
using Velmora::Model::SystemMessageType;

// Keeps an id in the list at most once, so a model loaded twice is still pushed once and one
// Unsubscribe ends it.
void Follow(ServedPlayer& player, Guid id) {
    if (!player.Following.Contains(id)) player.Following.Add(id);
}

/// These do nothing unless the executing party is a member, while side effects need it to be the sender.
bool NeedsMemberAsParty(const Shared<ISharedCommand>& command) {
    return command.Is<RequestJoinGuildSharedCommand>() || command.Is<CancelRequestJoinGuildSharedCommand>() ||
           command.Is<AcceptJoinRequestSharedCommand>() || command.Is<RejectJoinRequestSharedCommand>();
}

/// What the command would have caused as its sender's own.
void ActForApplicant(const Shared<ISharedCommand>& command, const GuildModel& guild, SharedCommandContext& applicant) {
    if (const auto cancel = command.As<CancelRequestJoinGuildSharedCommand>()) {
        return Post(guild, applicant, {SystemMessageType::RequestToJoinCanceled, cancel->Time});
    }
    // Accepting or rejecting a request ends here, as does a request from a banned applicant:
    // neither causes anything more in the sender's name.
    const auto request = command.As<RequestJoinGuildSharedCommand>();
    if (!request || request->BannedFromGuilds.Contains(request->GuildId)) return;

    // A guild at its limit counts as full: with MaxMembers at 20, the request is posted at 19
    // members and fails at 20.
    if (guild.Members.Count() < request->MaxMembers) {
        Post(guild, applicant, {SystemMessageType::PlayerRequestedToJoin, request->Time});
    } else {
        applicant.SendTrustedCommand(RequestJoinFailedCommand(request->GuildId, request->InboxId, request->Request));
    }
}

// Runs the command as its sender, except when an outsider sends one that needs a member as its
// party. Then the guild's first member stands in for the change to the model, and ActForApplicant
// causes the effects in the sender's own context. A guild still without members has nobody to
// stand in, so there the sender acts directly.
void Run(const Shared<ISharedCommand>& command, ServedPlayer& sender, Guid id, const Shared<SharedModel>& model) {
    SharedCommandContext asSender(sender.PublicId, id, model, 0, JsonSerializer::Default());
    asSender.Begin(sender, sender.PublicId);

    const auto guild = model.As<GuildModel>();
    const bool isFromOutside = guild && !guild->Members.empty() && !guild->HasMember(sender.PublicId);
    if (!isFromOutside || !NeedsMemberAsParty(command)) return command->Execute(asSender);

    SharedCommandContext asMember(guild->Members.EntryAt(0).first, id, model, 0, JsonSerializer::Default());
    asMember.Begin(sender, sender.PublicId);
    command->Execute(asMember);
    ActForApplicant(command, *guild, asSender);
}

}  // namespace

void Brokers::ReleaseEffects() {
    while (!_effects.empty()) {
        // Taken off the queue before it runs, because an effect may call Later and lengthen the
        // queue while this loop is at work.
        const Action<> effect = std::move(_effects.front());
        _effects.pop_front();
        effect();
    }
}

List<Shared<ServedPlayer>> Brokers::FollowersOf(Guid id) const {
    return _players.Where([id](const auto& player) { return player->Following.Contains(id); });
}

void Brokers::CreateModel(ServedPlayer& creator, ByteView data) {
    const Guid id = Guid::NewGuid();
    Models.Add(id, JsonSerializer::Default().DeserializeWithType<SharedModel>(data));
    SendModel(creator, id);
}

void Brokers::LoadModel(ServedPlayer& player, Guid id) {
    const auto model = Models.ValueOr(id);
    // Following starts only with a model that was found and may be read. Otherwise the player gets
    // an empty body, which still answers the request.
    if (model && model->Authorize(player.PublicId)) return SendModel(player, id);
    player.Push(PlatformCommand::LoadSharedModel, id, Bytes());
}

// The state sent contains the commands run so far, and following the id brings the later ones, so
// the player's copy can keep up from here.
void Brokers::SendModel(ServedPlayer& player, Guid id) {
    Follow(player, id);
    player.Push(PlatformCommand::LoadSharedModel, id, JsonSerializer::Default().SerializeWithType(Models.At(id)));
}

void Brokers::RunSharedCommand(ServedPlayer& sender, Guid id, const Bytes& payload) {
    const auto model = Models.ValueOr(id);
    if (!model) return;

    // One counter numbers the commands of all models together. A command for an unknown model has
    // returned above and uses up no number.
    sender.Sequence = ++_sharedCommandCount;
    try {
        Run(JsonSerializer::Default().DeserializeWithType<ISharedCommand>(payload), sender, id, model);
    } catch (const std::exception& error) {
        // A command that throws keeps its number and is still pushed below, to the sender too if
        // they follow the model. The error is kept with the sender for a test to look at.
        sender.Errors.Add(ErrorText(error));
    }
    for (const auto& follower : FollowersOf(id)) {
        follower->Push(PlatformCommand::SharedCommand, _sharedCommandCount, UnixMilliseconds(), id, sender.PublicId,
                       payload);
    }
}

Guid Brokers::CreateChannel() {
    const Guid id = Guid::NewGuid();
    _channels.Add(id, {});
    return id;
}

void Brokers::Subscribe(ServedPlayer& player, Guid id, int64_t requestId) {
    Follow(player, id);
    // Tells the player how many lines the channel already holds, which is also the number of its
    // latest line, so that older ones can be fetched with Sync. An unknown id becomes an empty
    // channel here.
    player.Push(PlatformCommand::SubscribeBroker, id, int64_t{_channels.GetOrAdd(id).Count()}, requestId);
}

void Brokers::Unsubscribe(ServedPlayer& player, Guid id) {
    player.Following.Remove(id);
    player.Push(PlatformCommand::UnsubscribeBroker, id);
}

void Brokers::Post(Guid id, Guid senderId, const Bytes& message) {
    // Every founder announces their joining before the guild has a channel.
    List<Line>* lines = _channels.Find(id);
    if (!lines) return;

    lines->Add({senderId, message});
    // Lines are numbered from 1, so the count after adding is the new line's own number.
    for (const auto& follower : FollowersOf(id)) SendLine(*follower, id, lines->Count());
}

void Brokers::Sync(ServedPlayer& player, Guid id, int64_t from, int64_t to) {
    // Clamps the range to the lines that exist: with five lines, 0 to 9 sends 1 to 5, and 4 to 2
    // sends nothing.
    const int64_t last = std::min<int64_t>(to, _channels.GetOrAdd(id).Count());
    for (int64_t number = std::max<int64_t>(from, 1); number <= last; ++number) SendLine(player, id, number);
}

void Brokers::SendLine(ServedPlayer& player, Guid id, int64_t number) {
    const Line& line = _channels.At(id)[number - 1];
    // The time is that of sending. A line fetched again through Sync carries a later time than at
    // first.
    player.Push(PlatformCommand::SharedMessage, number, UnixMilliseconds(), id, line.SenderId, line.Message);
}

}  // namespace Testing
