/*
 * Checks what the analytics views of several models report, and when. A view is taken from its
 * model once and given a fresh record to write to; each report then takes out what has been
 * written, so the order of model changes and reports matters. The first report of a view is
 * complete, and later ones hold just the changes plus the fields that identify the model.
 * Collections are covered separately, since their entries are joined with semicolons in two
 * different ways.
 */
#include <gmock/gmock.h>

#include "model/character/CharacterModel.h"
#include "model/economy/CurrencyModel.h"
#include "model/economy/RewardEntry.h"
#include "model/missions/solo/SoloClueMission.h"
#include "model/shop/ShopModel.h"
#include "service/analytics/Analyzable.h"
#include "support/service/KeptRecord.h"

namespace Velmora::Model {
namespace {

using Fields = OrderedMap<std::string, std::string>;

// The record has to be attached before the first report, because it is where the view's fields end
// up. Each call attaches a new one.
Shared<IEmitsRecords> ViewOf(IAnalyzable& model) {
    const Shared<IEmitsRecords> view = model.GetAnalyticsView();
    view->RecordInto(New<Testing::KeptRecord>());
    return view;
}

Fields Report(const Shared<IEmitsRecords>& view) {
    // Popping empties the record, so two reports in a row without a change between them would give
    // nothing the second time.
    return view->GetRecordable().PopRecords();
}

TEST(AnalyticsViews, ReportEverythingAndThenChangesWithTheModelsIdentity) {
    const auto item = New<ShopItemModel>();
    item->RefId = 4;
    item->Id = "Lamp";
    item->Available = true;
    const auto view = ViewOf(*item);
    EXPECT_EQ(Report(view), (Fields{{"ShopItem_RefId", "4"},
                                    {"ShopItem_Id", "Lamp"},
                                    {"ShopItem_TimesBought", "0"},
                                    {"ShopItem_Available", "True"}}));

    item->Available = false;
    EXPECT_EQ(Report(view), Fields()) << "a change to the default goes untold";
    // From 0 to 2 the report holds the new value and a delta of 2. Id and RefId come along
    // unchanged to say which item it was.
    item->TimesBought = 2;
    EXPECT_EQ(Report(view), (Fields{{"ShopItem_TimesBought", "2"},
                                    {"ShopItem_TimesBought_delta", "2"},
                                    {"ShopItem_Id", "Lamp"},
                                    {"ShopItem_RefId", "4"}}));

    const auto character = New<CharacterModel>();
    character->RefId = 4;
    // Both models have RefId 4, so the number alone must not make two views equal. A second view
    // of the same item does equal the first.
    EXPECT_TRUE(view->Equals(*ViewOf(*item)));
    EXPECT_FALSE(view->Equals(*ViewOf(*character)));

    const auto cash = New<CurrencyModel>();
    cash->Type = CurrencyType::Cash;
    cash->Value = 5;
    cash->AddMultiplier = 1.5;
    const auto cashView = ViewOf(*cash);
    EXPECT_EQ(Report(cashView), (Fields{{"Currency_Type", "Cash"},
                                        {"Currency_Value", "5"},
                                        {"Currency_Value_Bought", "0"},
                                        {"Currency_Multiplier", "1.500"}}));
    // From 5 to 3 the delta is signed, -2. A currency is identified by its type, where the shop
    // item used Id and RefId.
    cash->Value = 3;
    EXPECT_EQ(Report(cashView),
              (Fields{{"Currency_Value", "3"}, {"Currency_Value_delta", "-2"}, {"Currency_Type", "Cash"}}));
}

TEST(AnalyticsViews, ListsKeepTheirLastSemicolonExceptInASoloMission) {
    const auto character = New<RewardItem>();
    character->RewardType = ItemType::Character;
    character->RewardId = "Ada";
    character->CharacterItem = New<CharacterModel>();
    character->CharacterItem->RefId = 9;
    const List<Shared<RewardItem>> items{character, nullptr, New<RewardItem>()};

    const auto entry = New<RewardEntry>();
    entry->RewardItems = List<Shared<RewardItem>>{items[0], items[2]};
    const auto entryView = ViewOf(*entry);
    // Each entry is followed by a semicolon, the last one too: 9 for the character, then an empty
    // text for the blank reward.
    EXPECT_EQ(Report(entryView).At("RewardEntry_RewardItems_RewardRefId"), "9;;");
    entry->RewardItems->Add(character);
    EXPECT_EQ(Report(entryView), Fields()) << "a change inside a collection goes untold";

    const auto mission = New<SoloClueMission>();
    mission->Rewards = items;
    mission->Opponents = {{0, {"a", "b"}}, {1, {"c"}}};
    const Fields report = Report(ViewOf(*mission));
    // Three rewards went in, one of them null, yet two texts come out here and one for RewardId,
    // with no semicolon at the end.
    EXPECT_EQ(report.At("SoloClueMission_Rewards_RewardRefId"), "9;null");
    EXPECT_EQ(report.At("SoloClueMission_Rewards_RewardId"), "Ada");
    // The wave number is repeated for each opponent, so this list runs parallel to the next: a and
    // b belong to wave 0, c to wave 1.
    EXPECT_EQ(report.At("SoloClueMission_Waves"), "0;0;1");
    EXPECT_EQ(report.At("SoloClueMission_Opponents"), "a;b;c");
}

}  // namespace
}  // namespace Velmora::Model
