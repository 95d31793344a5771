/*
 * Answers whether a battle may start, and does the work on enemies, reservations and rewards that
 * missions share. The functions keep no state: content, roster and cashier come in as arguments.
 * Refusals are returned as values so that a check can pass them on, and RequireStartCost throws
 * the same answer. Enemies take two steps, first a plan that tests the content and then their
 * creation.
 */
#include "model/missions/MissionRules.h"

#include "model/character/CharacterInventoryModel.h"
#include "model/combat/Encounter.h"
#include "model/content/CharacterTables.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"

namespace Velmora::Model {

List<Shared<Characters>> GetRandomCharacterPool(const IContentManager& content, const CashierModel& cashier) {
    // Asked for once, ahead of the filter, so that the list is not built again for each row.
    const List<std::string> discarded = cashier.GetAdditionalDiscardedCharacters(content);
    return content.Table<CharactersList>().Where(
        [&](const auto& row) { return !row->Clone && !discarded.Contains(row->Id); });
}

const BattleXPBonus& GetBattleXpBonus(const IContentManager& content, int32_t difficulty) {
    const auto matches = [&](const auto& row) { return row->Difficulty == difficulty; };
    return *content.Table<BattleXPBonusList>().Get(matches, "difficulty {0}", difficulty);
}

std::optional<Refusal> StartCostRefusal(const CashierModel& cashier, CurrencyType currency, int32_t cost, int64_t now) {
    if (cashier.CanAfford(currency, cost, now)) return std::nullopt;
    return Refuse(NotEnoughCurrency, "Can't afford to start the mission");
}

void RequireStartCost(const CashierModel& cashier, CurrencyType currency, int32_t cost, int64_t now) {
    if (const auto refusal = StartCostRefusal(cashier, currency, cost, now)) refusal->Throw();
}

std::optional<Refusal> TeamRefusal(const CharacterInventoryModel& roster, const List<int64_t>& refIds) {
    constexpr auto teamUnfit = "LOC_ERROR_TEAM_UNFIT";
    // IndexOf finds the first position of an id, so a smaller one than i means a repeat. In the
    // team 7, 9, 7 the third entry finds position 0 and is refused.
    for (int i = 0; i < refIds.Count(); ++i) {
        if (auto refusal = roster.RefuseUnlessHeld(refIds[i], teamUnfit)) return refusal;
        // Two units of one character would share its health, and it would gain its experience twice.
        if (refIds.IndexOf(refIds[i]) < i) return Refuse(teamUnfit, "Character {0} is in the team twice", refIds[i]);
    }
    return std::nullopt;
}

PlannedWave::PlannedWave(List<std::string> ids, List<int32_t> levels, List<int32_t> rarities,
                         const IContentManager& content)
    : _ids(std::move(ids)), _levels(std::move(levels)), _rarities(std::move(rarities)) {
    // The ids set the length: each needs a level and a rarity at its index, and surplus levels or
    // rarities are ignored. The members are read here because the parameters have been moved from.
    for (int i = 0; i < _ids.Count(); ++i) {
        if (!_levels.HasIndex(i) || !_rarities.HasIndex(i))
            throw ArgumentOutOfRangeException(Format("Enemy '{0}' has no level or no rarity", _ids[i]));
        // The curve is not kept. It is looked up so that a failure shows while planning, before
        // Create makes a character.
        CharacterProgressionModel::GetCurve(_levels[i], _rarities[i], content);
    }
}

EnemyWave PlannedWave::Create(ModelCommandContext& context) const {
    EnemyWave wave;
    // Needs no index checks, as the constructor has made sure that the three lists line up.
    for (int i = 0; i < _ids.Count(); ++i) {
        wave.EnemyCharacters.Add(CharacterModel::CreateForBattle(context, _ids[i], _levels[i], _rarities[i]));
    }
    return wave;
}

void SetReserved(const CharacterInventoryModel& roster, const List<int64_t>& refIds, bool isReserved) {
    for (const int64_t refId : refIds) {
        if (const auto character = roster.GetItemByModelRefIfExists(refId)) character->IsReserved = isReserved;
    }
}

List<int64_t> GiveSharedRewards(const ModelCommandContext& context, CashierModel& cashier,
                                const List<Shared<RewardEntry>>& entries, bool areInLedger) {
    return entries.Select([&](const Shared<RewardEntry>& entry) {
        // An entry outside this ledger is copied, so the shared one stays untouched, and the
        // copy's id is used from here on. The ids returned are those of the given rewards, in the
        // order of the entries.
        const int64_t id = areInLedger ? entry->Id : cashier.AddRewardEntry(New<RewardEntry>(*entry))->Id;
        return cashier.GiveRewardEntryToPlayer(id, context)->Id;
    });
}

}  // namespace Velmora::Model
