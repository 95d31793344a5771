/*
 * Declares the commands to create, load, join and score on a leaderboard. Callers build the model
 * commands through their constructors; the shared commands have no such constructor and are filled
 * in by the Execute of the model commands that publish them.
 */
#pragma once

#include "model/Sdk.h"

namespace Velmora::Model {

class CreateSharedLeaderboardCommand : public ModelCommand {
public:
    OptionalText Name;

    CreateSharedLeaderboardCommand() = default;
    explicit CreateSharedLeaderboardCommand(std::string name) : Name(std::move(name)) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<CreateSharedLeaderboardCommand>& type);
};

class LoadSharedLeaderboardCommand : public ModelCommand {
public:
    Guid LeaderboardId;

    LoadSharedLeaderboardCommand() = default;
    explicit LoadSharedLeaderboardCommand(Guid leaderboardId) : LeaderboardId(leaderboardId) {}

    // Looks only at the id and ignores the context. An empty id is refused; any other is accepted,
    // whether or not such a leaderboard exists.
    std::optional<Refusal> Check(const CheckContext& context) const override;
    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<LoadSharedLeaderboardCommand>& type);
};

class JoinLeaderboardCommand : public ModelCommand {
public:
    // Must be set before Execute, which reads the player's full name through it.
    ModelRef<PlayerModel> Player;
    Guid LeaderboardId;

    JoinLeaderboardCommand() = default;
    JoinLeaderboardCommand(ModelRef<PlayerModel> player, Guid leaderboardId)
        : Player(player), LeaderboardId(leaderboardId) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<JoinLeaderboardCommand>& type);
};

class AddLeaderboardScoreCommand : public ModelCommand {
public:
    ModelRef<PlayerModel> Player;
    Guid LeaderboardId;
    // One result, not an amount to add to a total: the leaderboard keeps the larger of this and
    // the stored score. It is widened to 64 bits there, so no value is lost.
    int32_t Score = 0;

    AddLeaderboardScoreCommand() = default;
    AddLeaderboardScoreCommand(ModelRef<PlayerModel> player, Guid leaderboardId, int32_t score)
        : Player(player), LeaderboardId(leaderboardId), Score(score) {}

    void Execute(ModelCommandContext& context) override;

    static void Describe(TypeBuilder<AddLeaderboardScoreCommand>& type);
};

// The two above publish these. The member is always their sender: `Player` means nothing on another device.

class JoinLeaderboardSharedCommand : public ISharedCommand {
public:
    // Execute does not read this; it works on the shared model that its context provides.
    Guid LeaderboardId;
    OptionalText PlayerName;
    ModelRef<PlayerModel> Player;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<JoinLeaderboardSharedCommand>& type);
};

/// Also joins the sender, if need be.
class AddLeaderboardScoreSharedCommand : public ISharedCommand {
public:
    Guid LeaderboardId;
    OptionalText PlayerName;
    // Against a stored best of 300, a score of 250 changes nothing and one of 400 replaces it.
    int32_t Score = 0;
    ModelRef<PlayerModel> Player;

    void Execute(SharedCommandContext& context) override;

    static void Describe(TypeBuilder<AddLeaderboardScoreSharedCommand>& type);
};

}  // namespace Velmora::Model
