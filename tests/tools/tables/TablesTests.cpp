/*
 * Runs table sheets through the stages between text and game files: parsing into rows, conversion
 * into typed tables, packing into bytes, and the checks that span several tables. Mistakes are
 * gathered in a list that the caller passes in or gets back, so each test reads that list as well
 * as the result. The first tests use tiny sheets written in place. The last one loads the shipped
 * tables and spoils one spot at a time.
 */
#include <gmock/gmock.h>

#include "core/text/Strings.h"
#include "model/content/SkillTables.h"
#include "model/shop/ShopConfig.h"
#include "service/serialization/JsonSerializer.h"
#include "tables/check/Checker.h"

using namespace Tables;
using namespace Velmora::Model;
using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Each row as "Column=value ...".
List<std::string> Parse(const std::string& text) {
    List<std::string> problems;
    const List<SourceRow> rows = ParseSheets({{"a.table", text}}, problems);
    EXPECT_THAT(problems, IsEmpty());
    return rows.Select([](const SourceRow& row) {
        List<std::string> cells;
        for (const auto& [column, value] : row.Values) cells.Add(column + '=' + value);
        return Strings::Join(cells, " ");
    });
}

TEST(Sheets, LaterWordsOverrideDefaultsAndPresets) {
    // Words apply from left to right over the defaults, and "-" leaves a default alone. In "@P 5"
    // the preset gives A=2, then 5 replaces it; in "5 @P" the preset comes last and A ends as 2.
    // The indented line carries on the row above it despite the remark between them, and a preset
    // may be defined after the rows that use it.
    EXPECT_THAT(Parse("[T] A=0 B=0\nA B\n- 1\n@P 5\n# A remark\n  C=\"x y\"\n5 @P\ndefine @P A=2 C=3"),
                ElementsAre("A=0 B=1", "A=5 B=0 C=x y", "A=2 B=0 C=3"));
}

TEST(Sheets, VariablesMultiplyRows) {
    // The last variable runs fastest, and a range may start at an earlier variable: n=1 gives m=1
    // and 2, n=2 gives only m=2. These three pairs times L and R make six rows, and D2 pads n to
    // 01.
    EXPECT_THAT(Parse("[T] $n=1..2 $m={n}..2\nA $side\n{side}{n:D2}{m} L,R"),
                ElementsAre("A=L011", "A=R011", "A=L012", "A=R012", "A=L022", "A=R022"));
    // Pins precedence and number type: the power binds before the minus sign (-4), subtraction
    // goes from the left (8-2-1 is 5), and division keeps its fraction, so 7/2 is 3.5 and rounds
    // to 4. A true comparison gives 1.
    EXPECT_THAT(Parse("[T]\nA\n{1+2*3^2}/{8-2-1}/{-2^2}/{min(1,2)+max(3,4)}/{round(7/2)}/{1/8}/{2==1+1}"),
                ElementsAre("A=19/5/-4/5/4/0.125/1"));
}

TEST(Sheets, AMistakeIsReportedWithItsLine) {
    // Each sheet holds one mistake and must yield that one problem, with no others in its wake.
    // Blank lines count towards the line number, and a wrong table or column name is reported at
    // the row that uses it, not at the heading.
    const std::pair<const char*, const char*> cases[] = {
        {"x", "a.table:1: a row needs a [Table] line above it"},
        {"[Skills]\nId\na b", "a.table:3: there is no column for 'b'"},
        {"[Skills]\nId\n\n@P", "a.table:4: there is no preset @P"},
        {"[Skills]\nId\n{1/0}", "a.table:3: cannot work out '1/0'"},
        {"[Skills]\nId\n{level}", "a.table:3: cannot work out 'level'"},
        {"[Skill]\nId\na", "a.table:3: there is no table Skill"},
        {"[Skills]\nCost\n1", "a.table:3: Skills has no Cost"},
        {"[Skills]\nTrigger\nSoon", "a.table:3: 'Soon' is no value for Trigger"},
        {"[PlayerXP]\nLevel\n1.5", "a.table:3: '1.5' is no value for Level"},
    };
    for (const auto& [text, problem] : cases) {
        List<std::string> problems;
        TableSet({{"a.table", text}}, problems);
        EXPECT_THAT(problems, ElementsAre(problem));
    }
}

TEST(TableSet, PacksWhatTheGameReads) {
    List<std::string> problems;
    // Both Shop rows share the default Product=Tea, so they become one product with two purchase
    // steps, costing 1 and 2. The limit of 5 stands only in the second row, yet it holds for the
    // product.
    const TableSet content({{"a.table",
                             "[Skills]\nId PrimaryTarget\nJab User|Dead\n"
                             "[Shop] Page=P Product=Tea\nCost PurchaseLimit\n1\n2 5"}},
                           problems);
    const auto files = content.Pack();
    EXPECT_EQ(files.Count(), 54);

    const auto& serializer = Lumo::Sdk::JsonSerializer::Default();
    const Bytes& skills = files.At("BinaryKep/SkillsList");
    const auto skill = serializer.DeserializeWithOverrideType<SkillsList>(skills)->Get("Jab");
    EXPECT_EQ(serializer.ExtractType(skills).FullName(), "Velmora.Model.SkillsList");
    // Names joined by "|" combine into one number with both bits set: 512 + 1.
    EXPECT_EQ(skill->PrimaryTarget, 513);
    EXPECT_THAT(skill->GetEffects(), ElementsAre(""));

    const auto product = serializer.Deserialize<ShopConfigV2>(files.At("ShopConfigV2"))->GetProductById("Tea");
    EXPECT_EQ(product->PurchaseLimit, 5);
    EXPECT_THAT(product->PurchaseSteps.Select([](const auto& step) { return step->Cost; }), ElementsAre(1, 2));
}

TEST(Checker, PassesTheShippedTablesAndFailsOnABrokenRow) {
    const Sheets shipped = ReadSheets(ASSETS "/tables");
    const TextKeys texts = ReadTexts(ASSETS "/texts/en-US");
    const auto check = [&](std::string_view from, std::string_view to) {
        // A fresh copy for each call keeps one case's damage out of the next.
        Sheets sheets = shipped;
        for (auto& [name, text] : sheets) text = Strings::Replace(text, from, to);
        List<std::string> problems;
        const TableSet content(sheets, problems);
        // Problems from reading the sheets and from the checks end up in one list, so a case may
        // expect either kind.
        problems.AddRange(Check(content, texts));
        return problems;
    };
    // Replacing a text by itself changes nothing, so this shows that the shipped tables have no
    // problems before any are put in.
    EXPECT_THAT(check("#", "#"), IsEmpty());

    // Each case is a text to find, its replacement and a pattern for the problem. The search
    // covers every sheet and matches blanks exactly, so realigning a column can make a case miss;
    // the sheets then stay as shipped and the case fails. Line numbers are patterns, which lets
    // the tables grow.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Expose,Hit120", "Expose,Hit121", "Skills.table:[0-9]+: Effects names 'Hit121'"},
        {"Regatta ", "Waltz ", "Memories.table:[0-9]+: the id 'Waltz' is taken"},
        {"Regatta ", "Picnic ", "Memories.table:[0-9]+: there is no text LOC_MEMORY_Picnic_TITLE"},
        {"Guard_Halt_0154", "Guard_Halt_0153", "Skills.table:[0-9]+: the id needs four digits of its own"},
        {"$level=1..9", "$level=1..8", "MemoryUpgrade: needs a row for rarity 1, level 9"},
        {"2,5   2 ", "2     2 ", "DailyDungeons: needs a row for week day 5"},
        {"2        {grade}   @Material ItemId=Material_Glass", "2        {grade+1}   @Material ItemId=Material_Glass",
         "City.table:[0-9]+: RarityOverride2 to 5 must weigh the rarities 1 to 4 of the box's materials, and "
         "RarityOverride1 nothing"},
        {"RarityOverride2={grade==1}", "RarityOverride1={grade==1}",
         "City.table:[0-9]+: RarityOverride2 to 5 must weigh the rarities 1 to 4 of the box's materials, and "
         "RarityOverride1 nothing"},
        {"ItemTagInclude=Love", "ItemTagInclude=Envy", "Rewards.table:[0-9]+: there is no such Memory of rarity 2"},
        {"10,20,0", "10,0,0", "PawnedHour.table:[0-9]+: step 2 needs intel"},
        {"NarrativeIDPost=112 @Reward", "NarrativeIDPost=112 @Reward RewardBoxDiff3=Case_Cassun",
         "PawnedHour.table:[0-9]+: the RewardBoxDiff3 of a case's first step is given twice"},
        {"NarrativeIDPost=350 @Reward", "NarrativeIDPost=350 @Reward RewardBoxDiff1=Case_Cassun",
         "WellInsured.table:[0-9]+: the RewardBoxDiff1 of a route's last step is never given"},
        {"@Choice Choice=1 TurnToPage=142", "@Narrator", "PawnedHour.table:[0-9]+: a case must end in a verdict"},
        {"StartTeamLevel=3", "StartTeamLevel=30", "Settings.table:[0-9]+: .* no place on the curve"},
        {"5       DailyDungeon1", "5       Memories", "Settings.table:[0-9]+: nothing locks Memories before its level"},
        {"Arrested,Arrested,Arrested", "Arrested,Arrested,Unknown",
         "PawnedHour.table:[0-9]+: the last target of a case needs a conclusion"},
        {"GachaTokenC   1", "Gas   1", "Shop.table:[0-9]+: the price recharges"},
        {"20000     Attack,", "100       Attack,", "Combat.table:[0-9]+: CharacterId must have room for 0 to [0-9]+"},
        {"$type=1..5", "$type=1..4", "Characters.table:[0-9]+: TypeId must be a row of CharacterClass"},
    };
    // One edit can upset several rules, so the expected problem only has to be among those found.
    for (const auto& [from, to, problem] : cases) EXPECT_THAT(check(from, to), Contains(ContainsRegex(problem))) << to;
}

}  // namespace
