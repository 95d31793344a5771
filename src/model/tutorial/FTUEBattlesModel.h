#pragma once

#include "model/content/TutorialTables.h"

namespace Velmora::Model {

/// The tutorial's scripted battles: those won, and the reward of the next, which is pulled early so that it can be
/// shown. The lists are absent while the tutorial is switched off.
class FTUEBattlesModel : public Model {
public:
    /// The rows with one id are the waves of one battle.
    using Rows = List<Shared<struct FTUEBattles>>;

    /// Ids, in the order won.
    Optional<List<std::string>> CompletedFTUEBattles;
    /// At most one.
    Optional<List<int64_t>> RewardEntriesForNextFTUEBattle;
    /// A copy of the table as last loaded.
    Optional<Rows> FTUEBattlesList;

    /// Takes in the table; at every start.
    void Init(ModelCommandContext& context, CashierModel& cashier);

    Rows FTUEBattles() const { return FTUEBattlesList.value_or(Rows()); }
    int32_t GetCompletedFTUEBattlesCount() const { return CompletedFTUEBattles ? CompletedFTUEBattles->Count() : 0; }
    Rows GetRemainingFTUEBattles() const;
    /// Battles, not rows: a battle of several waves counts once.
    int32_t CountRemainingFTUEBattles() const;
    Rows GetFTUEBattleDetailsForId(std::string_view id) const;
    /// Of the first battle that is not won.
    Rows GetCurrentFTUEBattleDetails() const { return GetFTUEBattleDetailsForId(NextBattleId()); }
    bool IsNextFTUEBattle(std::string_view id) const { return id == NextBattleId(); }
    List<int64_t> GetRewardEntriesForNextFTUEBattle() const;

    /// Pulls the next reward unless one is waiting or every battle is won.
    void SetRewardEntriesForNextFTUEBattle(ModelCommandContext& context, CashierModel& cashier);
    /// The entries stay in the ledger.
    void ResetRewardEntriesPostFTUEBattleCompletion() { RewardEntriesForNextFTUEBattle.emplace(); }
    /// Refuses to book a battle that is not there or is booked already, or whose rewards are not all in the ledger.
    std::optional<Refusal> CompletionRefusal(bool victory, const Rows& waves, const CashierModel& cashier) const;
    /// Returns the bonus experience, also after a defeat.
    int32_t CompleteCombat(bool victory, const Rows& waves, ModelCommandContext& context, CashierModel& cashier);
    /// Shared among the team on top of the battle's own experience.
    static int32_t BonusXp(const IContentManager& content);

    static void Describe(TypeBuilder<FTUEBattlesModel>& type);

private:
    /// Empty when all are won.
    std::string NextBattleId() const;
};

}  // namespace Velmora::Model
