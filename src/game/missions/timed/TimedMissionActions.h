#pragma once

#include "core/Core.h"

namespace Velmora::Model {
class RewardEntry;
class RewardItem;
class TimedMissionProgress;
}  // namespace Velmora::Model

/// What the player can do with a timed mission, on whichever screen shows it. The timed missions, the roster and the
/// social missions must be loaded.
namespace Velmora::TimedMissionActions {

enum class Step { None, Start, SpeedUp, Collect, FinishEscalation, Refresh };

/// How a raid that an errand turns into counts the free places of the player's guild: the map's panel counts none while
/// guilds are switched off, the errand list counts them whenever the player is in a guild.
enum class GuildPlaces { UnlessSwitchedOff, Always };

Step NextAction(const Model::TimedMissionProgress& mission);

/// What is left of an offer, to be shown: never nothing, since in its last second an offer still stands.
int64_t OfferTimeLeft(const Model::TimedMissionProgress& offer);
int32_t SpeedUpCost(const Model::TimedMissionProgress& mission);
bool CanSpeedUp(const Model::TimedMissionProgress& mission);

/// The base entry and the bonuses that the team's power has reached.
List<Shared<Model::RewardEntry>> EarnedRewards(const Model::TimedMissionProgress& mission);
/// All that an offer may give; once a team is sent, what it has earned.
List<Shared<Model::RewardItem>> ShownRewards(const Model::TimedMissionProgress& mission);

/// Does nothing for a player who cannot pay.
void SpeedUp(const Model::TimedMissionProgress& mission);
/// Also escalates. The entries that it returns are given, but not yet consumed.
List<Shared<Model::RewardEntry>> Collect(const Shared<Model::TimedMissionProgress>& mission,
                                         GuildPlaces places = GuildPlaces::UnlessSwitchedOff);
/// Creates the shared mission that a collected one has turned into, if any.
void Escalate(const Shared<Model::TimedMissionProgress>& mission, GuildPlaces places = GuildPlaces::UnlessSwitchedOff);
/// Discards a lapsed offer, unless a check has done so.
void Refresh(const Model::TimedMissionProgress& mission);

}  // namespace Velmora::TimedMissionActions
