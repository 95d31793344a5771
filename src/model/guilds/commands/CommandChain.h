#pragma once

#include "model/guilds/InboxModel.h"
#include "model/social/Chat.h"

// Guilds and inboxes change through chains of three links. A player command publishes a shared command; that changes
// the shared model wherever it is held; its trusted reply then runs on the models of the player who began the chain.
namespace Velmora::Model::Guilds {

/// A player command or a reply that needs the acting player's model.
template <class Base>
class WithPlayer : public Base {
public:
    ModelRef<PlayerModel> Player;

    WithPlayer() = default;
    explicit WithPlayer(ModelRef<PlayerModel> player) : Player(std::move(player)) {}
};

/// Changes nothing, and logs an error, when it is published to another kind of model.
template <class Target>
class SharedCommandOn : public ISharedCommand {
public:
    void Execute(SharedCommandContext& context) final;

private:
    virtual void Apply(Target& model, SharedCommandContext& context) = 0;
};

extern template class SharedCommandOn<GuildModel>;
extern template class SharedCommandOn<InboxModel>;

using InboxSharedCommand = SharedCommandOn<InboxModel>;

class GuildSharedCommand : public SharedCommandOn<GuildModel> {
protected:
    /// Whether the sender may do this; a refusal is logged.
    bool CheckRight(const GuildModel& guild, const SharedCommandContext& context, Guid target, GuildRankAction action,
                    const List<GuildRanksCopy>& ranks) const;
    void LogUnallowed(const SharedCommandContext& context, Guid target, GuildRankAction action) const;
    /// Whether the sender's own list of bans names the guild; that is logged.
    static bool CheckBanned(const SharedCommandContext& context, const List<Guid>& bannedFromGuilds, Guid guildId);
};

/// A line that the rules post in a guild's chat.
struct SystemLine {
    SystemMessageType Type;
    int64_t Time;
    Guid TargetId{};
    Optional<List<std::string>> ItemIds{};

    ChatSharedMessage From(Guid senderId) const;
};

/// In the sender's name and, like every side effect, only where the sender is the executing party.
void Post(const GuildModel& guild, SharedCommandContext& context, const SystemLine& line);

}  // namespace Velmora::Model::Guilds
