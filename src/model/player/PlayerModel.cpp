/*
 * Creates the player's name and identifier, and turns experience into levels and their rewards.
 * AddXp calls LevelUp until the remaining experience no longer suffices, then adds the levels
 * gained to PendingLevels, which stay there until ResetPendingLevels. The requirements and rewards
 * come from the level table, and the cashier takes the currencies and boxes.
 */
#include "model/player/PlayerModel.h"

#include "core/types/Describe.h"
#include "model/content/Config.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerLevelFeatures.h"

namespace Velmora::Model {
namespace {

/// The service draws from the same text, with its Y before its X.
constexpr std::string_view c_identifierChars = "BCDEFGHJKLMNPQRSTUVWYXZ2356789";
constexpr int c_identifierLength = 5;

}  // namespace

DESCRIBE(PendingGuildJoinRequest) {
    type.FIELDS(RequestId, Time);
}

DESCRIBE(PlayerModel) {
    type.Base<Model>().FIELDS(Name, Identifier, Level, CurrentLevelXP, IsNameSetted, PendingLevels, PlayerCharacterId,
                              PendingLevelupGachaBoxId, InboxId, GuildId, GuildJoinRequests, MutedPlayers,
                              BannedFromGuilds, LastChatMessageTimestamp, TermsAcceptedTimestamp, TermsLaterTimestamp,
                              MarkedForDeletion);
}

void PlayerModel::Init(const ModelCommandContext& context) {
    // Appends up to four digits of the time: 1234567890 / 100 is 12345678, and its remainder is
    // 5678.
    Name = GetConfig(context.ContentManager).DefaultPlayerName + ToText(context.Time / 100 % 10'000);
    IsNameSetted = false;
    Level = 1;
    CreateIdentifier(RandomModel::SeedOf(context.Time));
}

void PlayerModel::CreateIdentifier(int32_t seed) {
    RandomModel random(seed);
    Identifier = "";
    // The order of the characters matters as much as the set: moving one changes what a given seed
    // yields.
    for (int i = 0; i < c_identifierLength; ++i) Identifier += c_identifierChars[random.Next(c_identifierChars.size())];
}

std::string PlayerModel::GetFullName(bool clearCache) const {
    // A built name holds at least the '#', so an empty cache means that none has been built.
    if (clearCache || _cachedDisplayName.empty()) _cachedDisplayName = Name + '#' + Identifier;
    return _cachedDisplayName;
}

int32_t PlayerModel::AddXp(int32_t amount, ModelCommandContext& context, CashierModel& cashier) {
    const int32_t oldLevel = Level;
    CurrentLevelXP += amount;
    while (true) {
        const int32_t required = PlayerLevelFeatures::GetXpRequiredForLevelup(context.ContentManager, Level);
        // The negative requirement of the last level must be tested first, since any experience
        // from 0 up would exceed it and the loop would go on. With requirements of 100 and 150, an
        // award of 300 at level 1 gives two levels and leaves 50.
        if (required < 0 || CurrentLevelXP < required) break;
        LevelUp(context, cashier);
    }
    const int32_t gained = Level - oldLevel;
    // Listeners see the new Level, but PendingLevels does not include the gain yet.
    OnXPChanged.Raise(amount, gained);
    PendingLevels += gained;
    return gained;
}

void PlayerModel::LevelUp(ModelCommandContext& context, CashierModel& cashier) {
    const auto level = context.ContentManager.Table<PlayerXPList>().Get(PlayerLevelFeatures::GetId(Level + 1));
    // Must come before Level rises, because the price is that of the level being left.
    CurrentLevelXP -= PlayerLevelFeatures::GetXpRequiredForLevelup(context.ContentManager, Level);
    ++Level;
    const CurrencyType raised = level->CapTypeIncreased;
    // The maximum rises before the reward and the Gas refill, so both meet the new one.
    cashier.SetCurrencyMax(raised, cashier.GetCurrencyMax(raised) + level->CapValueIncrease);
    cashier.AddCurrency(level->CurrencyGiven, level->RewardAmountGiven, CurrencySource::LevelUp, context.Time);
    // A level without a box leaves the id from an earlier level-up in place.
    if (!level->GachaBoxId.empty()) {
        const GachaPull pull{level->GachaBoxId, CurrencySource::LevelUp, RewardSource::LevelUp, level->AmountOfPulls};
        PendingLevelupGachaBoxId = cashier.PullGachabox(context, pull)->Id;
    }
    cashier.FillCurrency(CurrencyType::Gas, CurrencySource::LevelUp, context.Time);
}

void PlayerModel::ResetPendingLevels() {
    PendingLevels = 0;
    PendingLevelupGachaBoxId = 0;
}

}  // namespace Velmora::Model
