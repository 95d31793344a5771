/*
 * Feeds small pieces of content to a session's content manager and checks what the game reads
 * back: table rows, list cells, record lists, killswitches, the shop and texts. Deliver hands over
 * text as it stands, while DeliverTable first packs JSON into the binary form in which tables
 * arrive. Each test has its own session, so nothing delivered in one is seen by another.
 */
#include <gmock/gmock.h>

#include "core/types/Json.h"
#include "model/VelmoraModel.h"
#include "model/content/AssetBundles.h"
#include "model/content/CharacterTables.h"
#include "model/content/Config.h"
#include "model/content/Killswitch.h"
#include "model/shop/ShopConfig.h"
#include "service/serialization/JsonSerializer.h"
#include "service/session/GameManager.h"
#include "support/core/Failure.h"

namespace Velmora::Model {
namespace {

using Killswitch::GameFeature;
using testing::ElementsAre;
using Testing::ErrorTextOf;

/// The content manager of a real session, so that content arrives through the game's definitions.
class DeliveredContent : public testing::Test {
protected:
    void Deliver(const std::string& type, std::string_view text) { content.ConsumeContent(AsBytes(text), type, type); }

    template <class Table>
    const Table& DeliverTable(std::string_view json) {
        // Packed for the table's type and consumed under the table's own path, by which the lookup
        // below finds it.
        content.ConsumeContent(Lumo::Sdk::JsonSerializer::Default().Pack(TypeOf<Table>(), AsBytes(json)), "BinaryKep",
                               Table::Path());
        return content.Table<Table>();
    }

    // Must stay above content, which refers into the session: members are initialised in this
    // order, and the session keeps the manager alive.
    const Shared<Lumo::Sdk::GameManager> session = VelmoraModel().CreateSession({});
    Lumo::Sdk::ContentManager& content = session->ContentManager;
};

TEST_F(DeliveredContent, TheFirstMatchingRowWinsWhetherActiveOrNot) {
    // Get returns the inactive Ada because she comes first, and the search for health 2 stops at
    // the second Ada, before Ben. Ids are case-sensitive, and Find answers a miss with null where
    // Get raises an error.
    const auto& table = DeliverTable<CharactersList>(
        R"([{"Id":"Ada","Active":false,"Health":0.1},{"Id":"Ada","Active":true,"Health":2},{"Id":"Ben","Health":2}])");

    EXPECT_EQ(CharactersList::Path(), "BinaryKep/CharactersList");
    EXPECT_EQ(table.Get("Ada")->Health, 0.1f);
    EXPECT_EQ(table.Find([](const auto& row) { return row->Health == 2; }), table.At(1));
    EXPECT_FALSE(table.Find("ada"));
}

// A missing row fails as the null that a scan would have found, a missing position as an index, and both name the row.
TEST_F(DeliveredContent, BrokenContentIsNamed) {
    const auto& table = DeliverTable<CharactersList>(R"([{"Id":"Ada"}])");
    DeliverTable<ConfigList>("[]");

    // A key that finds nothing is a null reference and a position past the end an index error, as the service
    // reports them to the device.
    EXPECT_EQ(ErrorTextOf([&] { table.Get("Ben"); }),
              "NullReferenceException: BinaryKep/CharactersList has no row with id 'Ben'");
    // The predicate alone decides the match. The text and its argument are used to name the
    // missing row in the error.
    EXPECT_EQ(ErrorTextOf([&] { table.Get([](const auto& row) { return row->ClassId == 2; }, "alignment {0}", 2); }),
              "NullReferenceException: BinaryKep/CharactersList has no row with alignment 2");
    // A cell that is absent is an error, unlike an empty one, which the list test below reads as a
    // single empty text.
    EXPECT_EQ(ErrorTextOf([&] { table.First()->GetSkills(); }),
              "NullReferenceException: Characters row 'Ada' has no Skills cell");
    EXPECT_EQ(ErrorTextOf([&] { GetConfig(content); }),
              "ArgumentOutOfRangeException: BinaryKep/ConfigList has no row at position 0 of 0");
}

TEST(ListCells, SplitAtUnescapedCommasAndKeepEverythingElse) {
    // An empty cell is one empty entry, not none, and a trailing comma adds another. Whatever is
    // not a whole int32 reads as 0, including 2.5 and 2147483648, which is one above the maximum,
    // while spaces around a number are allowed. An escaped comma does not split, and its backslash
    // stays in the text.
    const struct {
        const char* Cell;
        List<std::string> Texts;
        List<int32_t> Integers;
    } cases[] = {
        {"", {""}, {0}},
        {"5,", {"5", ""}, {5, 0}},
        {" 4 ,x,2.5,-7,2147483648", {" 4 ", "x", "2.5", "-7", "2147483648"}, {4, 0, 0, -7, 0}},
        {R"(a\,b,c)", {R"(a\,b)", "c"}, {0, 0}},
    };
    for (const auto& [cell, texts, integers] : cases) {
        Characters row;
        // The same cell goes into a text column and a number column, so both must split it into
        // equally many entries.
        row.Skills = row.Rarities = cell;
        EXPECT_EQ(row.GetSkills(), texts) << cell;
        EXPECT_EQ(row.GetRarities(), integers) << cell;
    }
}

TEST_F(DeliveredContent, RecordListsComeAsAnArrayOrAsARun) {
    using Bundles = List<Shared<Content::AssetBundle>>;
    const auto names = [&](std::string_view text) {
        const auto bundles = content.GetContentForDefinitionType("AssetBundle[]", AsBytes(text)).Cast<Bundles>();
        return bundles->Select([](const auto& bundle) { return std::string(bundle->Name); });
    };
    EXPECT_THAT(names(R"( [{"Name":"a"},{"Name":"b"}])"), ElementsAre("a", "b"));
    EXPECT_THAT(names(R"({"Name":"a"} {"Name":"b"})"), ElementsAre("a", "b"));
    // An empty array and an empty text both mean no records, not an error.
    EXPECT_THAT(names("[]"), ElementsAre());
    EXPECT_THAT(names(""), ElementsAre());
}

TEST_F(DeliveredContent, OnlyTheFirstKillswitchConfigCountsAndNamesMatchWhole) {
    // An entry without a Feature is passed over, guilds matches whatever its case, and Under,
    // being only part of a name, switches nothing off. Shop stays on because it stands in the
    // second config.
    Deliver("KillswitchConfig", R"([{"FeatureSet":[{"Reason":"?"},{"Feature":"guilds"},{"Feature":"Under"}]},
                                    {"FeatureSet":[{"Feature":"Shop"}]}])");
    const auto isOff = [&](GameFeature feature) { return IsFeatureKillswitched(content, feature); };
    EXPECT_THAT(EnumValues<GameFeature>().Where(isOff), ElementsAre(GameFeature::Guilds));
}

TEST_F(DeliveredContent, WithoutAKillswitchConfigEverythingIsOn) {
    EXPECT_FALSE(IsFeatureKillswitched(content, GameFeature::FTUE));
    // A delivered list without any config must behave like no delivery at all.
    Deliver("KillswitchConfig", "[]");
    EXPECT_FALSE(IsFeatureKillswitched(content, GameFeature::FTUE));
}

TEST_F(DeliveredContent, TheOlderShopLayoutKeepsItsDefaults) {
    // The product has no limit and its box is empty, so the limit of 1, the standard box and the
    // single pull checked below all come from defaults.
    Deliver("ShopConfig",
            R"({"ShopPages":[{"ShopProducts":[{"ShopProductDefinitionId":"p","PurchaseSteps":[{"Boxes":[{}]}]}]}]})");
    const auto product = content.GetContent<ShopConfig>("ShopConfig")->GetProductById("p");
    EXPECT_EQ(product->PurchaseLimit, 1);
    EXPECT_EQ(Json::Write(product->PurchaseSteps[0].Boxes),
              R"([{"GachaBoxId":"GachaBox_Standard","AmountOfPulls":1}])");
}

TEST_F(DeliveredContent, TextsAreReadByKey) {
    using Texts = OrderedMap<std::string, std::string>;
    // One msgid and msgstr pair, as in a gettext file, becomes one map entry without the quotes.
    Deliver("BinaryLocalizationData", "msgid \"LOC_OK\"\nmsgstr \"Okay\"\n");
    EXPECT_EQ(content.GetContent<Texts>("BinaryLocalizationData")->At("LOC_OK"), "Okay");
}

}  // namespace
}  // namespace Velmora::Model
