#include <gmock/gmock.h>

#include "game/location/crowd/CrowdCharacterNode.h"
#include "game/location/evidence/EvidenceItem.h"
#include "game/location/travel/BuildingSpawner.h"
#include "game/location/travel/TransitionManager.h"
#include "game/ux/hud/StreetHUD.h"
#include "model/economy/CashierModel.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/world/EvidenceModel.h"
#include "support/game/StreetTest.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace Velmora;

TEST_F(StreetTest, IsPeopledWithDifferentGiversWhoAreRemembered) {
    Enter();
    Picture("Street");

    std::set<std::string> ids;
    for (const auto& giver : Givers()) {
        EXPECT_TRUE(giver->Character());
        EXPECT_TRUE(giver->SoloClue());
        ids.insert(giver->CharacterId());
    }
    EXPECT_EQ(ids.size(), 5);
    EXPECT_EQ(Place().Characters.Count(), 5);

    Revisit();
    WaitForTheFlight();
    for (const auto& giver : Givers()) EXPECT_EQ(ids.erase(giver->CharacterId()), 1);
    EXPECT_TRUE(ids.empty());
}

TEST_F(StreetTest, TravelsBySkycar) {
    Enter();
    std::string last = "Quay";
    for (const std::string next : {"Arcade", "Heights", "Quay"}) {
        Game().Execute<Model::SetLocationCommand>(Root().LocationModelDynamic, next);
        Game().TransitionManager->TravelToLocation(next);
        Headless.RunFor(0.1);
        if (last == "Quay") Picture("SkycarMonitor");
        Headless.RunFor(2);
        EXPECT_FALSE(IsOpen<StreetHUD>());
        if (last == "Quay") Picture("Skycar");

        WaitUntil([&] { return Scenes::IsLoaded("Street_" + next); }, next);
        EXPECT_FALSE(Scenes::IsLoaded("Street_" + last));
        Headless.RunFor(0.8);
        if (last == "Quay") Picture("StreetEntry");
        WaitForTheFlight();
        EXPECT_TRUE(IsOpen<StreetHUD>());
        EXPECT_FALSE(Scenes::FindComponent<BuildingSpawner>());
        Picture("Street" + next);
        last = next;
    }
}

}  // namespace
}  // namespace Testing
