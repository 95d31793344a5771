/*
 * Tracks which tutorial battles are won and keeps the next reward ready. Init copies the content
 * table, creates the lists that are absent and pulls a first reward through the cashier. From then
 * on a battle goes through CompletionRefusal and CompleteCombat, after which the caller empties
 * the waiting list and asks for the next reward. Rows are waves and completed entries are battle
 * ids, so the two are compared by distinct id.
 */
#include "model/tutorial/FTUEBattlesModel.h"

#include <set>

#include "core/types/Describe.h"
#include "model/content/ProgressionTables.h"
#include "model/economy/CashierModel.h"
#include "model/missions/MissionRules.h"

namespace Velmora::Model {
namespace {

/// The distinct ids of these rows.
int32_t CountBattles(const FTUEBattlesModel::Rows& waves) {
    // Rows with the ids a, a, b count as 2.
    std::set<std::string> ids;
    for (const auto& wave : waves) ids.insert(wave->Id);
    return int32_t(ids.size());
}

}  // namespace

DESCRIBE(FTUEBattlesModel) {
    type.Base<Model>().FIELDS(CompletedFTUEBattles, RewardEntriesForNextFTUEBattle, FTUEBattlesList);
}

void FTUEBattlesModel::Init(ModelCommandContext& context, CashierModel& cashier) {
    using Row = struct FTUEBattles;
    // The elaborated name is needed because the method FTUEBattles hides the struct inside this
    // class. The rows are copied into new objects, so the model does not share them with the
    // content table.
    FTUEBattlesList =
        context.ContentManager.Table<ContentTable<Row>>().Select([](const auto& row) { return New<Row>(*row); });
    // Created only where absent, so that progress and a waiting reward outlast a reload of the
    // table.
    if (!CompletedFTUEBattles) CompletedFTUEBattles.emplace();
    if (!RewardEntriesForNextFTUEBattle) RewardEntriesForNextFTUEBattle.emplace();
    // Comes last because it reads all three lists without testing whether they are there.
    SetRewardEntriesForNextFTUEBattle(context, cashier);
}

FTUEBattlesModel::Rows FTUEBattlesModel::GetRemainingFTUEBattles() const {
    // Booking one id removes all waves of that battle at once. Without a loaded table there are no
    // rows to test, so the list of won ids is not touched.
    return FTUEBattles().Where([&](const auto& row) { return !CompletedFTUEBattles->Contains(row->Id); });
}

int32_t FTUEBattlesModel::CountRemainingFTUEBattles() const {
    return CountBattles(GetRemainingFTUEBattles());
}

FTUEBattlesModel::Rows FTUEBattlesModel::GetFTUEBattleDetailsForId(std::string_view id) const {
    return FTUEBattles().Where([&](const auto& row) { return row->Id == id; });
}

std::string FTUEBattlesModel::NextBattleId() const {
    // The order of the table decides, not the order of winning: with rows a, a, b and a won, the
    // next battle is b.
    const Rows remaining = GetRemainingFTUEBattles();
    return remaining.empty() ? OptionalText() : remaining.front()->Id;
}

List<int64_t> FTUEBattlesModel::GetRewardEntriesForNextFTUEBattle() const {
    return RewardEntriesForNextFTUEBattle.value_or(List<int64_t>());
}

void FTUEBattlesModel::SetRewardEntriesForNextFTUEBattle(ModelCommandContext& context, CashierModel& cashier) {
    // The service compares battles with rows here, which comes to the same only while every battle has one wave.
    if (CompletedFTUEBattles->Count() == FTUEBattlesList->Count()) return;
    // Makes repeated calls harmless: a reward that is already waiting is neither replaced nor
    // pulled twice.
    if (!RewardEntriesForNextFTUEBattle->empty()) return;

    // Waves without a reward box are passed over, so the reward may belong to a later battle than
    // the next one.
    const auto row = GetRemainingFTUEBattles().Find([](const auto& wave) { return !wave->RewardBoxID.empty(); });
    if (!row) {
        // All are won when as many ids are won as the table has battles, so an id that has left the table still
        // counts, just as the service counts it.
        if (CountBattles(FTUEBattles()) == CompletedFTUEBattles->Count()) return;
        throw Exception("No rewards configured in the FTUEBattles KEP sheet.");
    }
    // The lower bound of one means that a row with 0 pulls still yields a reward.
    const GachaPull pull{.BoxId = row->RewardBoxID,
                         .CurrencySource = CurrencySource::FTUE,
                         .RewardSource = RewardSource::FTUE,
                         .AmountOfPulls = std::max(row->NumberOfPulls, 1)};
    RewardEntriesForNextFTUEBattle->Add(cashier.PullGachabox(context, pull)->Id);
}

int32_t FTUEBattlesModel::BonusXp(const IContentManager& content) {
    return GetBattleXpBonus(content, 1).BonusXPGrind;
}

std::optional<Refusal> FTUEBattlesModel::CompletionRefusal(bool victory, const Rows& waves,
                                                           const CashierModel& cashier) const {
    constexpr auto booked = "LOC_ERROR_TUTORIAL_OVER";
    if (waves.empty()) return Refuse(booked, "Trying to complete non-existing mission");
    // The first wave speaks for the whole battle, since its waves share one id. The test for an
    // empty list has to come first.
    if (CompletedFTUEBattles->Contains(waves.front()->Id)) {
        return Refuse(booked, "Trying to complete already completed mission");
    }
    const List<int64_t>& rewards = *RewardEntriesForNextFTUEBattle;
    // Applies to a defeat as well, although a defeat gives no reward.
    if (rewards.empty()) return Refuse(booked, "Trying to complete a mission rewards for which have not been set");
    // Checked before any is given, lest a win hand out some of the rewards and then fail.
    for (int i = 0; victory && i < waves.Count() && i < rewards.Count(); ++i) {
        // Looks up just the entries that CompleteCombat will give: those whose index exists in
        // both lists, and none after a defeat.
        if (!cashier.GetRewardEntryById(rewards[i])) {
            return Refuse<KeyNotFoundException>(booked, "There is no reward entry {0} to give", rewards[i]);
        }
    }
    return std::nullopt;
}

int32_t FTUEBattlesModel::CompleteCombat(bool victory, const Rows& waves, ModelCommandContext& context,
                                         CashierModel& cashier) {
    if (const auto refusal = CompletionRefusal(victory, waves, cashier)) refusal->Throw();
    const List<int64_t>& rewards = *RewardEntriesForNextFTUEBattle;
    // Read before the loop, so that a failing lookup leaves rewards and progress as they were.
    const int32_t bonus = BonusXp(context.ContentManager);

    // Rewards are matched to waves by position. With two waves of battle a and one reward, the
    // first pass gives the reward and books a; the second finds no reward and a already booked.
    for (int i = 0; victory && i < waves.Count(); ++i) {
        if (rewards.HasIndex(i)) cashier.GiveRewardEntryToPlayer(rewards[i], context);
        if (!CompletedFTUEBattles->Contains(waves[i]->Id)) CompletedFTUEBattles->Add(waves[i]->Id);
    }
    return bonus;
}

}  // namespace Velmora::Model
