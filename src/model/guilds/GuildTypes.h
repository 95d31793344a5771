/*
 * Defines the purposes, join types and ranks that guild models and commands share.
 */
#pragma once

#include "core/Core.h"

namespace Velmora::Model {

enum class GuildPurpose : int32_t { None, Casual, Competitive, HardCore };
ENUM_NAMES(GuildPurpose, None, Casual, Competitive, HardCore);

enum class GuildJoinType : int32_t { None, Open, RequestOnly, InviteOnly };
ENUM_NAMES(GuildJoinType, None, Open, RequestOnly, InviteOnly);

// Ordered from lowest to highest: `GuildModel` compares the values to see who outranks whom and
// who succeeds a leader.
enum class GuildRank : int32_t { None, Member, Officer, Elder, CoLeader, Leader };
ENUM_NAMES(GuildRank, None, Member, Officer, Elder, CoLeader, Leader);

}  // namespace Velmora::Model
