#pragma once

#include <cstdint>

#include "core/types/Enums.h"

// These are stored and sent as numbers, so their order and their gaps must stay.

namespace Velmora::Model {

enum class CurrencyType : int32_t {
    /// A price in it is free.
    None,
    Cash,
    Diamonds,
    GachaTokenA,
    GachaTokenB,
    GachaTokenC,
    GachaTokenD,
    /// Energy. It recharges.
    Gas,
    /// The pickups that the map may hold. It recharges.
    Evidence,
};
ENUM_NAMES(CurrencyType, None, Cash, Diamonds, GachaTokenA, GachaTokenB, GachaTokenC, GachaTokenD, Gas, Evidence);

/// Why currency was added.
enum class CurrencySource : int32_t {
    None = 0,
    HardCurrencyConversion = 2,
    TimeAccumulated = 3,
    GameStart = 4,
    Debug = 5,
    Gacha = 6,
    SoloMission = 7,
    TimedMission = 8,
    LevelUp = 9,
    CampaignMission = 10,
    DailyDungeon = 11,
    Evidence = 12,
    ShopPurchase = 13,
    SoftSubscription = 15,
    ScrappingCharacter = 16,
    FTUE = 17,
    UnderfireMission = 18,
    Verdict = 19,
    HighValueTarget = 20,
};
ENUM_NAMES(CurrencySource, None, HardCurrencyConversion, TimeAccumulated, GameStart, Debug, Gacha, SoloMission,
           TimedMission, LevelUp, CampaignMission, DailyDungeon, Evidence, ShopPurchase, SoftSubscription,
           ScrappingCharacter, FTUE, UnderfireMission, Verdict, HighValueTarget);

/// What currency was paid for.
enum class CurrencyTarget : int32_t {
    None,
    Gatcha,
    HardCurrencyConversion,
    CharacterUpgrade,
    TimedMissionSpeedUp,
    SoloMissionStart,
    CampaignMissionStart,
    MemoryUpgrade,
    DailyDungeonStart,
    ShopPurchase,
    SoftSubscription,
    GuildCreation,
    LocationChallengeContinue,
    MemoryRemoval,
    HighValueTargetStart,
};
ENUM_NAMES(CurrencyTarget, None, Gatcha, HardCurrencyConversion, CharacterUpgrade, TimedMissionSpeedUp,
           SoloMissionStart, CampaignMissionStart, MemoryUpgrade, DailyDungeonStart, ShopPurchase, SoftSubscription,
           GuildCreation, LocationChallengeContinue, MemoryRemoval, HighValueTargetStart);

/// What a reward item is.
enum class ItemType : int32_t {
    None,
    Character,
    XpItem,
    Currency,
    Memory,
    EvolutionMaterial,
    Intel,
    PlayerXp,
    SoftSubscription,
    GachaBox,
};
ENUM_NAMES(ItemType, None, Character, XpItem, Currency, Memory, EvolutionMaterial, Intel, PlayerXp, SoftSubscription,
           GachaBox);

/// Where a reward entry came from.
enum class RewardSource : int32_t {
    None = 0,
    Gacha = 1,
    SoloMission = 2,
    TimedMission = 3,
    CampaignMission = 4,
    DailyDungeon = 5,
    Evidence = 6,
    ShopPurchase = 7,
    SoftSubscription = 9,
    LevelUp = 10,
    ScrappingCharacter = 11,
    FTUE = 12,
    UnderfireMission = 13,
    Verdict = 14,
    HighValueTarget = 15,
    Debug = 16,
};
ENUM_NAMES(RewardSource, None, Gacha, SoloMission, TimedMission, CampaignMission, DailyDungeon, Evidence, ShopPurchase,
           SoftSubscription, LevelUp, ScrappingCharacter, FTUE, UnderfireMission, Verdict, HighValueTarget, Debug);

}  // namespace Velmora::Model
