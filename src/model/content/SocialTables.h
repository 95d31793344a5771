/*
 * Declares the row types for guild ranks, guild searches, help topics and player profiles. Each
 * type holds one row as plain members with defaults, takes Active and Id from IKepItem, and has a
 * ContentTable alias for the table of such rows. The Describe functions are defined in
 * SocialTables.cpp, where the column lists repeat the member names, so a member that is added,
 * renamed or removed here must change there as well.
 */
#pragma once

#include "model/content/ContentTable.h"

namespace Velmora::Model {

/// The rights of the guild rank that the id names.
struct GuildRanks : IKepItem {
    // All rights start out false, so a newly built row grants nothing until its columns are filled
    // in.
    bool Promote = false;
    bool Demote = false;
    bool Kick = false;
    bool Ban = false;
    bool EditGuild = false;
    bool ToggleOpen = false;
    bool Accept = false;
    // Sending invitations is split into two flags, so a rank can hold one without the other.
    bool SendInvitationClosed = false;
    bool SendInvitationOpen = false;

    static void Describe(TypeBuilder<GuildRanks>& type);
};
using GuildRanksList = ContentTable<GuildRanks>;

/// A search for guilds to suggest.
struct GuildSearchParams : IKepItem {
    OptionalText DiscoveryType;
    int32_t ResultLimit = 0;
    int32_t MinMembers = 0;
    int32_t MaxMembers = 0;
    OptionalText JoinType;
    OptionalText Purpose;

    static void Describe(TypeBuilder<GuildSearchParams>& type);
};
using GuildSearchParamsList = ContentTable<GuildSearchParams>;

/// A topic that a help button opens.
struct SupportDeskConfig : IKepItem {
    // The topic has a general id and one each for iOS and Android. The struct does not choose
    // between them; that is left to the code that opens the topic.
    OptionalText SupportDeskFaqId;
    OptionalText SupportDeskFaqIdIOS;
    OptionalText SupportDeskFaqIdAndroid;
    OptionalText SupportDeskTag;

    // The row keeps only the raw text and calls Texts each time, so a caller that loops should
    // hold on to the result.
    List<std::string> GetSupportDeskTag() const { return Texts(SupportDeskTag); }

    static void Describe(TypeBuilder<SupportDeskConfig>& type);
};
using SupportDeskConfigList = ContentTable<SupportDeskConfig>;

/// Delivered with the other tables; no rule reads it.
struct FakePlayerProfiles : IKepItem {
    OptionalText PlayerName;
    // This is a column of its own, separate from the row's inherited Id.
    int32_t PlayerID = 0;
    int32_t PlayerLevel = 0;
    OptionalText Cell;
    OptionalText CellAbbrev;
    int32_t CellID = 0;
    int32_t CellMembership = 0;
    int32_t VIPLevel = 0;
    OptionalText PlayerTitle;
    OptionalText Morality;
    OptionalText CellTitle;
    int32_t SCaseFiles = 0;
    int32_t SSuspectVerdicts = 0;
    int32_t SEnemiesKilled = 0;
    int32_t SFightsWon = 0;
    int32_t SMemoriesCollect = 0;
    int32_t SSMemoriesCol = 0;
    int32_t STotalXP = 0;
    int32_t SCharFound = 0;
    int32_t STotalCharLevel = 0;
    int32_t SPromotions = 0;
    int32_t SInvestMo = 0;
    int32_t SHiddenEnc = 0;
    int32_t SEvidenceFound = 0;
    int32_t SSpecialEvid = 0;
    int32_t STimeSpentGa = 0;
    int32_t STimeSpentBat = 0;
    int32_t CellsJoined = 0;
    OptionalText Physical;
    OptionalText Mental;
    OptionalText OrtandDate;
    OptionalText ModelNo;

    static void Describe(TypeBuilder<FakePlayerProfiles>& type);
};
using FakePlayerProfilesList = ContentTable<FakePlayerProfiles>;

}  // namespace Velmora::Model
