/*
 * Checks how evidence held as currency is spread over the open map locations, and when a location
 * counts as open. PlaceWith sets the balance, places the items and returns the location of each
 * one lying on the map, so repeated calls in one test build on what is already placed.
 */
#include "model/missions/cases/CaseContainerModel.h"
#include "model/world/EvidenceModel.h"
#include "model/world/LocationUnlock.h"
#include "support/model/RulesTest.h"

namespace Velmora::Model {
namespace {

using testing::ElementsAre;

/// Two open locations with room for three items each; "Heights" opens after two missions of case 1.
class EvidenceOnTheMap : public Testing::RulesTest {
protected:
    List<std::string> PlaceWith(int32_t units) {
        EvidenceModel& evidence = *Root()->EvidenceModelDynamic;
        Cashier().DebugSet(CurrencyType::Evidence, Time, units);
        evidence.PlaceEvidences(Context(), Cashier(), Cases());
        return evidence.Evidences.Select([](const auto& item) { return std::string(item->MapLocationId); });
    }
    CaseContainerModel& Cases() { return *Root()->CaseContainerDynamic; }
};

TEST_F(EvidenceOnTheMap, IsPlacedInPairsWhereThereIsRoom) {
    const int64_t firstEntry = Cashier().RewardEntryCount;
    EXPECT_EQ(PlaceWith(1).Count(), 0);
    EXPECT_EQ(PlaceWith(5).Count(), 4);
    EXPECT_EQ(PlaceWith(5).Count(), 4);
    // Eight units would make four pairs, but two locations with three places each hold six items,
    // so two units stay unplaced.
    EXPECT_THAT(PlaceWith(8), ElementsAre("Market", "Market", "Market", "Harbour", "Harbour", "Harbour"));
    EXPECT_EQ(Cashier().RewardEntryCount, firstEntry + 6);
    EXPECT_FALSE(Cashier().GetRewardEntryById(firstEntry)->AvailableToPlayer);
    // Six items lie on the map by now, so a balance of five fails the call.
    EXPECT_EQ(Testing::FailureOf([&] { PlaceWith(5); }), "More evidences in locations than in cashier");
}

TEST_F(EvidenceOnTheMap, ReachesALocationOnceItsCaseHasComeFarEnough) {
    const MapLocations& heights = Row<MapLocationsList>("Heights");
    EXPECT_FALSE(IsLocationOpen(heights, Cases()));

    Cases().SelectCase(1, Context(), Cashier());
    CaseProgressionModel& progress = *Cases().GetCurrentCase();
    progress.CompletedMissions.resize(1);
    EXPECT_FALSE(IsLocationOpen(heights, Cases()));
    progress.CompletedMissions.resize(2);
    EXPECT_TRUE(IsLocationOpen(heights, Cases()));

    // With no mission completed, the raised difficulty alone has to open "Heights".
    progress.CompletedMissions.clear();
    progress.Difficulty = 1;
    EXPECT_THAT(PlaceWith(8), testing::Contains("Heights"));
}

}  // namespace
}  // namespace Velmora::Model
