/*
 * Lists the columns of the guild, help-topic and player-profile tables for the Describe functions
 * that their structs declare.
 */
#include "model/content/SocialTables.h"

#include "model/content/DescribeTable.h"

namespace Velmora::Model {

// A right added to GuildRanks has to be named here too; its member starts out false.
DESCRIBE_TABLE(GuildRanks, Active, Id, Promote, Demote, Kick, Ban, EditGuild, ToggleOpen, Accept, SendInvitationClosed,
               SendInvitationOpen);

DESCRIBE_TABLE(GuildSearchParams, Active, Id, DiscoveryType, ResultLimit, MinMembers, MaxMembers, JoinType, Purpose);

// SupportDeskTag is described as its raw text, and GetSupportDeskTag turns that text into a list.
DESCRIBE_TABLE(SupportDeskConfig, Active, Id, SupportDeskFaqId, SupportDeskFaqIdIOS, SupportDeskFaqIdAndroid,
               SupportDeskTag);

DESCRIBE_TABLE(FakePlayerProfiles, Active, Id, PlayerName, PlayerID, PlayerLevel, Cell, CellAbbrev, CellID,
               CellMembership, VIPLevel, PlayerTitle, Morality, CellTitle, SCaseFiles, SSuspectVerdicts, SEnemiesKilled,
               SFightsWon, SMemoriesCollect, SSMemoriesCol, STotalXP, SCharFound, STotalCharLevel, SPromotions,
               SInvestMo, SHiddenEnc, SEvidenceFound, SSpecialEvid, STimeSpentGa, STimeSpentBat, CellsJoined, Physical,
               Mental, OrtandDate, ModelNo);

}  // namespace Velmora::Model
