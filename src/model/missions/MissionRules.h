#pragma once

#include "model/Sdk.h"
#include "model/economy/EconomyTypes.h"

// What the kinds of mission have in common.

namespace Velmora::Model {

struct BattleXPBonus;
struct Characters;
struct EnemyWave;

/// The stem of the texts that explain a refused team.
inline constexpr const char* TeamUnfit = "LOC_ERROR_TEAM_UNFIT";

/// As the service converts it, by way of single precision.
inline FixedPoint FromPercent(int32_t percent) {
    return static_cast<float>(percent) * 0.01f;
}

/// The characters that may turn up at random: no clones, and no player character but the player's own.
List<Shared<Characters>> GetRandomCharacterPool(const IContentManager& content, const CashierModel& cashier);
const BattleXPBonus& GetBattleXpBonus(const IContentManager& content, int32_t difficulty);

/// Refuses a battle that the player cannot afford. It is paid for later, when it is ready.
std::optional<Refusal> StartCostRefusal(const CashierModel& cashier, CurrencyType currency, int32_t cost, int64_t now);
void RequireStartCost(const CashierModel& cashier, CurrencyType currency, int32_t cost, int64_t now);
/// Refuses a team with a character who is not in the roster, or who stands in it twice.
std::optional<Refusal> TeamRefusal(const CharacterInventoryModel& roster, const List<int64_t>& refIds);

/// Enemies that are yet to be made. Planning them refuses broken content while nothing has changed.
class PlannedWave {
public:
    PlannedWave(List<std::string> ids, List<int32_t> levels, List<int32_t> rarities, const IContentManager& content);

    EnemyWave Create(ModelCommandContext& context) const;

private:
    List<std::string> _ids;
    List<int32_t> _levels;
    List<int32_t> _rarities;
};

/// Passes over a character who has left the roster, as a reply from the service cannot be asked for again.
void SetReserved(const CharacterInventoryModel& roster, const List<int64_t>& refIds, bool isReserved);
/// Gives the rewards of a social mission, and returns their ids in this player's ledger. They were pulled in the
/// creator's; anybody else gets copies.
List<int64_t> GiveSharedRewards(const ModelCommandContext& context, CashierModel& cashier,
                                const List<Shared<RewardEntry>>& entries, bool areInLedger);

}  // namespace Velmora::Model
