/*
 * Runs the migrations of stored models on small payloads and checks the JSON that comes out, the
 * errors logged and the version each model ends up with. A payload is written in a shorthand,
 * expanded, packed with its model type, migrated and unpacked again. Successful migrations are
 * compared value by value, or as a whole where order and layout count. Failed ones must return
 * their input exactly and log one error. The fake services gather errors and notes, so a test that
 * looks at several failures empties the errors between them.
 */
#include <gmock/gmock.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/text/Strings.h"
#include "service/migration/IModelMigration.h"
#include "service/migration/ModelMigrationService.h"
#include "service/serialization/JsonSerializer.h"
#include "support/service/FakeServices.h"

namespace {

using namespace Lumo::Sdk;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Short for the ids, with single quotes for double ones.
std::string Expand(std::string text) {
    // The order matters, because each mark is replaced wherever it occurs. Were @old to come
    // before @oldHurt, the longer mark would turn into the id 0004_Character_DrenVask followed by
    // Hurt. The same holds for @new and @newHurt.
    for (const auto& [mark, id] : {std::pair("@doll", "0159_Character_PellinDoll"),
                                   {"@pellin", "0073_Character_Pellin"},
                                   {"@oldHurt", "0005_Character_DrenVaskWounded"},
                                   {"@newHurt", "0005_Character_DrenVasWounded"},
                                   {"@old", "0004_Character_DrenVask"},
                                   {"@new", "0004_Character_DrenVas"},
                                   {"'", "\""}}) {
        text = Strings::Replace(text, mark, id);
    }
    return text;
}

/// Without the layout, which only some migrations give their result.
std::string Compact(const std::string& json) {
    // Parsing keeps the order of the members, so two texts that differ only in white space become
    // equal while a changed order still shows. Text that is not JSON throws.
    return serialize(boost::json::parse(json));
}

struct MigrationTest : testing::Test {
    /// The JSON after the migration.
    std::string Migrate(std::string_view name, const std::string& json) {
        // The name must be one of those registered, as the result of the search is used directly.
        const MigrationClass& found = *std::ranges::find(MigrationClass::All(), name, &MigrationClass::FullName);
        // A migration takes and returns packed bytes, type included, so the payload is wrapped
        // before the call and unwrapped after it. The logging service goes along because failures
        // are reported there and not thrown.
        const Bytes result = found.Create()->Migrate(Serializer.Pack(found.ModelType(), AsBytes(Expand(json))),
                                                     {&Serializer, Services.LoggingService()});
        return std::string(AsText(Serializer.ExtractPayload(result)));
    }

    const JsonSerializer Serializer;
    // Built anew for each test, but shared by all the migrations that one test runs.
    Testing::FakeServices Services;
};

/// Each expected value stands at its place in the result, given as a JSON pointer; "" is the whole result.
struct Case {
    const char* Migration;
    // In the shorthand that Expand understands, as are the expected values.
    const char* Stored;
    List<std::pair<const char*, const char*>> Expected;
};

TEST_F(MigrationTest, EachTurnsAnOldPayloadIntoTheNewOne) {
    // Goes through four migrations. All of them set Combat to null and keep the scene; only the
    // step to 4.0.0 also replaces the character id.
    const char* battle = "{'Combat':{},'CurrentBattleScene':'Quay','Player':{'PlayerCharacterId':'@oldHurt'}}";
    // Holds a null case and a null mission list, which must be passed over and not taken as
    // malformed. The first migration changes @pellin and leaves @old alone; the second does the
    // reverse.
    const char* cases =
        "{'CurrentCases':[null,{'CompletedMissions':[{'TargetId':'@pellin'},{'TargetId':'@old'}]},"
        "{'CompletedMissions':null,'PreviousRouteRemainingTargets':['@pellin','@oldHurt']}]}";
    // The same id stands in a reward without a character and in one with it. Only the second
    // becomes @doll, since without a CharacterItem the id is not taken for a character's.
    const char* ledger =
        "{'RewardEntries':[{'RewardItems':[{'RewardId':'@pellin','RewardAmount':7},"
        "{'RewardId':'@pellin','CharacterItem':{'Id':'@pellin','VisualId':'@old'}}]}]}";
    // The step to 0.10.0 copies Id over VisualId, whether that was empty or set. The later steps
    // replace ids: 0.11.0 leaves the empty VisualId empty, and 4.0.0 changes Id and VisualId each
    // by its own value.
    const char* roster = "{'Inventory':[{'Id':'@pellin','VisualId':''},{'Id':'@old','VisualId':'@oldHurt'}]}";
    // Characters is an object with number-like keys, not an array, so the JSON pointers below name
    // the keys 4 and 2 and not positions.
    const char* street = "{'Characters':{'4':{'NPCCharacterId':'@pellin'},'2':{'NPCCharacterId':'@old'}}}";
    // Covers an entry that is no object, two plain numbers and a factor that already has the new
    // shape. The first and the last must come through as they are.
    const char* factors =
        "{'MissionSets':[3,{'OpponentDifficultyFactor':0.1},{'OpponentDifficultyFactor':-1,'WinStreak':2},"
        "{'OpponentDifficultyFactor':{'Value':5}}]}";
    // Shared by the migrations that wipe the combat and touch nothing else; @oldHurt has to
    // survive them.
    const List<std::pair<const char*, const char*>> wiped{
        {"/Combat", "null"}, {"/CurrentBattleScene", "'Quay'"}, {"/Player/PlayerCharacterId", "'@oldHurt'"}};
    // Factors become whole numbers in units of 1/65536, cut off and not rounded: 0.1 * 65536 is
    // 6553.6 and gives 6553, while -1 gives -65536. The whole result is compared, which also holds
    // the order fixed: the converted factor moves behind WinStreak.
    const List<std::pair<const char*, const char*>> converted{
        {"",
         "{'MissionSets':[3,{'OpponentDifficultyFactor':{'Value':6553}},"
         "{'WinStreak':2,'OpponentDifficultyFactor':{'Value':-65536}},{'OpponentDifficultyFactor':{'Value':5}}]}"}};

    // Some rows fix a rule of their own. The first migration replaces any payload with an empty
    // object. The one for social missions turns plain ids into objects, takes the values of
    // RaidBossEvents and drops its keys, and adds a list that was absent. A mission set without a
    // factor gets 65536, which is 1 in those units. Opponents whose id is not a known old one,
    // such as x, stay as they are.
    const Case table[] = {
        {"VelmoraModel_0_0_0_to_0_9_0", "garbage", {{"", "{}"}}},
        {"VelmoraModel_0_9_0_to_0_10_0", battle, wiped},
        {"VelmoraModel_0_10_0_to_0_11_0", battle, wiped},
        {"VelmoraModel_0_11_0_to_0_13_0", battle, wiped},
        {"VelmoraModel_0_13_0_to_4_0_0",
         battle,
         {{"/Combat", "null"}, {"/CurrentBattleScene", "'Quay'"}, {"/Player/PlayerCharacterId", "'@newHurt'"}}},
        {"CaseContainerModel_0_0_0_to_0_11_0",
         cases,
         {{"/CurrentCases/0", "null"},
          {"/CurrentCases/1/CompletedMissions/0/TargetId", "'@doll'"},
          {"/CurrentCases/1/CompletedMissions/1/TargetId", "'@old'"},
          {"/CurrentCases/2/PreviousRouteRemainingTargets", "['@doll','@oldHurt']"}}},
        {"CaseContainerModel_0_11_0_to_4_0_0",
         cases,
         {{"/CurrentCases/1/CompletedMissions/0/TargetId", "'@pellin'"},
          {"/CurrentCases/1/CompletedMissions/1/TargetId", "'@new'"},
          {"/CurrentCases/2/PreviousRouteRemainingTargets", "['@pellin','@newHurt']"}}},
        {"CashierModel_0_0_0_to_0_11_0",
         ledger,
         {{"/RewardEntries/0/RewardItems/0/RewardId", "'@pellin'"},
          {"/RewardEntries/0/RewardItems/0/RewardAmount", "7"},
          {"/RewardEntries/0/RewardItems/1/RewardId", "'@doll'"},
          {"/RewardEntries/0/RewardItems/1/CharacterItem/Id", "'@doll'"}}},
        {"CashierModel_0_11_0_to_4_0_0",
         ledger,
         {{"/RewardEntries/0/RewardItems/1/CharacterItem/Id", "'@pellin'"},
          {"/RewardEntries/0/RewardItems/1/CharacterItem/VisualId", "'@new'"}}},
        {"CharacterInventoryModel_0_0_0_to_0_10_0",
         roster,
         {{"/Inventory/0/VisualId", "'@pellin'"}, {"/Inventory/1/Id", "'@old'"}, {"/Inventory/1/VisualId", "'@old'"}}},
        {"CharacterInventoryModel_0_10_0_to_0_11_0",
         roster,
         {{"/Inventory/0/Id", "'@doll'"}, {"/Inventory/0/VisualId", "''"}, {"/Inventory/1/Id", "'@old'"}}},
        {"CharacterInventoryModel_0_11_0_to_4_0_0",
         roster,
         {{"/Inventory/0/Id", "'@pellin'"}, {"/Inventory/1/Id", "'@new'"}, {"/Inventory/1/VisualId", "'@newHurt'"}}},
        {"CharacterModel_0_0_0_to_0_10_0", "{'Id':'a','VisualId':'b'}", {{"/Id", "'a'"}, {"/VisualId", "'a'"}}},
        {"FTUEModel_0_0_0_to_0_11_0",
         "{'CompletedFTUESteps':['x','FTUE_Step_StoryWin_Outro']}",
         {{"/CompletedFTUESteps/0", "'FTUE_Step_VerdictScene'"}}},
        {"FTUEModel_0_0_0_to_0_11_0", "{'CompletedFTUESteps':['x']}", {{"/CompletedFTUESteps", "['x']"}}},
        {"LocationModel_0_0_0_to_0_11_0",
         street,
         {{"/Characters/4/NPCCharacterId", "'@doll'"}, {"/Characters/2/NPCCharacterId", "'@old'"}}},
        {"LocationModel_0_11_0_to_4_0_0",
         street,
         {{"/Characters/4/NPCCharacterId", "'@pellin'"}, {"/Characters/2/NPCCharacterId", "'@new'"}}},
        {"PlayerModel_0_0_0_to_0_11_0", "{'PlayerCharacterId':'@pellin'}", {{"/PlayerCharacterId", "'@doll'"}}},
        {"PlayerModel_0_11_0_to_0_13_0", "{'Identifier':'KEPT1'}", {{"/Identifier", "'KEPT1'"}}},
        {"SocialMissionsModel_0_0_0_to_1_0_0",
         "{'RaidBossEvents':{'x':'c'},'EscalatedCount':1,'UnderfireMissions':['a','b'],'NextNoGroupSearch':5}",
         {{"",
           "{'EscalatedCount':1,'NextNoGroupSearch':5,'UnderfireMissions':[{'Id':'a'},{'Id':'b'}],"
           "'HighValueTargetMissions':[],'RaidBossEvents':[{'Id':'c'}]}"}}},
        {"SoloClueModel_0_0_0_to_1_0_0",
         "{'MissionSets':[{}]}",
         {{"/MissionSets/0/OpponentDifficultyFactor", "{'Value':65536}"}}},
        {"SoloClueModel_1_0_0_to_2_0_0", factors, converted},
        {"SoloClueModel_2_0_0_to_4_0_0",
         "{'MissionSets':[{},{'NextMission':{'Opponents':{'0':['@old','@oldHurt','x']}}}]}",
         {{"/MissionSets/1/NextMission/Opponents/0", "['@new','@newHurt','x']"}}},
        {"SoloClueModel_4_0_0_to_4_0_1", factors, converted},
    };
    for (const auto& [migration, stored, expected] : table) {
        const boost::json::value result = boost::json::parse(Migrate(migration, stored));
        for (const auto& [pointer, value] : expected) {
            // Passing an error code makes the lookup return a null pointer for a path that does
            // not exist, so the failure can name the migration and the pointer.
            boost::json::error_code missing;
            const boost::json::value* found = result.find_pointer(pointer, missing);
            // Stops the test, since the pointer is followed next. A JSON null at that place counts
            // as found, which keeps a wiped Combat apart from one that was removed.
            ASSERT_TRUE(found) << migration << " has nothing at " << pointer;
            // Both sides are written without layout, because some migrations indent their result
            // and the expected texts are compact.
            EXPECT_EQ(serialize(*found), Compact(Expand(value))) << migration << " at " << pointer;
        }
    }
    // A player without an identifier is given one.
    const boost::json::value drawn = boost::json::parse(Migrate("PlayerModel_0_11_0_to_0_13_0", "{'Identifier':null}"));
    // The identifier is drawn, so only its form is checked: at least one character, all of them
    // capitals or digits. An identifier that exists is kept, as KEPT1 in the table shows.
    EXPECT_THAT(drawn.at("Identifier").as_string().c_str(), testing::MatchesRegex("[A-Z0-9]+"));
    // Looks back over the whole table: a migration that gave up would have logged an error, even
    // if the values checked happened to fit.
    EXPECT_THAT(Services.Errors, IsEmpty());
    EXPECT_THAT(Services.Notes,
                testing::Contains("VelmoraModel migration 0.13.0 -> 4.0.0, wiping combat and changing character ID "
                                  "from '0004_Character_DrenVask' to '0004_Character_DrenVas' and from "
                                  "'0005_Character_DrenVaskWounded' to '0005_Character_DrenVasWounded'"));
}

// Compares the raw text, not the compacted one, as the layout is what counts here.
TEST_F(MigrationTest, AnOldShapeIsRewrittenIndentedEvenWhenNothingChanged) {
    // The factor has the new shape already and the empty array is no mission set, so the content
    // stays the same. The text is still written anew, with two spaces for each level.
    EXPECT_EQ(
        Migrate("SoloClueModel_4_0_0_to_4_0_1", "{'MissionSets':[{'OpponentDifficultyFactor':{'Value':65536}},[]]}"),
        "{\n"
        "  \"MissionSets\": [\n"
        "    {\n"
        "      \"OpponentDifficultyFactor\": {\n"
        "        \"Value\": 65536\n"
        "      }\n"
        "    },\n"
        "    []\n"
        "  ]\n"
        "}");
    // Here RaidBossEvents is an array, where the table above has an object; both are accepted. The
    // two lists that are absent are added empty, ahead of the events.
    EXPECT_EQ(Migrate("SocialMissionsModel_0_0_0_to_1_0_0", "{'RaidBossEvents':['a']}"),
              "{\n"
              "  \"UnderfireMissions\": [],\n"
              "  \"HighValueTargetMissions\": [],\n"
              "  \"RaidBossEvents\": [\n"
              "    {\n"
              "      \"Id\": \"a\"\n"
              "    }\n"
              "  ]\n"
              "}");
    EXPECT_THAT(Services.Errors, IsEmpty());
}

TEST_F(MigrationTest, AMalformedPayloadComesBackUnchangedAndIsLogged) {
    // Each payload lacks something its migration counts on, or has it in the wrong form. In one
    // roster a valid @pellin precedes a null entry, and even that id must come back unreplaced: a
    // migration applies in full or not at all. The factor 32768 times 65536 is 2^31, one more than
    // an int32 can hold.
    const std::pair<const char*, const char*> table[] = {
        {"VelmoraModel_0_9_0_to_0_10_0", "{'Combat':"},
        {"VelmoraModel_0_13_0_to_4_0_0", "{'Combat':{}}"},
        {"CashierModel_0_0_0_to_0_11_0", "{'RewardEntries':[{'RewardItems':null}]}"},
        {"CharacterInventoryModel_0_10_0_to_0_11_0", "{'Inventory':[{'Id':'@pellin'},null]}"},
        {"CharacterInventoryModel_0_0_0_to_0_10_0", "{'Inventory':null}"},
        {"SocialMissionsModel_0_0_0_to_1_0_0", "{'UnderfireMissions':null}"},
        {"SoloClueModel_0_0_0_to_1_0_0", "{'MissionSets':[{'OpponentDifficultyFactor':1.5}]}"},
        {"SoloClueModel_1_0_0_to_2_0_0", "{'MissionSets':[{}]}"},
        {"SoloClueModel_4_0_0_to_4_0_1", "{'MissionSets':[{'OpponentDifficultyFactor':32768}]}"},
    };
    for (const auto& [migration, stored] : table) {
        // The texts are compared as they are, without Compact, so a payload that was parsed and
        // written again would not do.
        EXPECT_EQ(Migrate(migration, stored), Expand(stored)) << migration;
        // Takes the errors out while counting them, so each row answers for exactly one error of
        // its own.
        EXPECT_THAT(std::exchange(Services.Errors, {}), SizeIs(1)) << migration;
    }
}

// Goes through the registered migrations themselves, so a new one is tested here without being
// added to a list.
TEST_F(MigrationTest, NoneThatReadsItsPayloadTakesGarbage) {
    int count = 0;
    for (const MigrationClass& migration : MigrationClass::All()) {
        // Migrations of types outside this namespace are registered as well and are not meant
        // here.
        if (!migration.ModelType().FullName().starts_with("Velmora.Model.")) continue;
        ++count;
        // Counted but not tried, because it never looks at its payload and gives an empty object
        // for anything.
        if (migration.FullName == "VelmoraModel_0_0_0_to_0_9_0") continue;
        // Nothing at all, an array, a JSON null and an object that breaks off: two are not valid
        // JSON, the other two are valid but not the object that a model is stored as.
        for (const char* garbage : {"", "[1]", "null", "{'RefId':"}) {
            EXPECT_EQ(Migrate(migration.FullName, garbage), Expand(garbage)) << migration.FullName;
            EXPECT_THAT(std::exchange(Services.Errors, {}), SizeIs(1)) << migration.FullName;
        }
    }
    // Makes a migration that is added or dropped show up here. The 23 include the one skipped
    // above.
    EXPECT_EQ(count, 23);
    // A migration must not announce a change, such as wiping the combat, before it knows that the
    // payload can be read.
    EXPECT_THAT(Services.Notes, IsEmpty());
}

// Each version is the target of the last migration that the model has, so adding a migration means
// raising the number here. CharacterModel, for one, stops at 0.10.0 because no later step touches
// it.
TEST(Migrations, GiveEachStoredClassItsCurrentVersion) {
    for (const auto& [name, version] : {std::pair("VelmoraModel", "4.0.0"),
                                        {"Missions.CaseContainerModel", "4.0.0"},
                                        {"CashierModel", "4.0.0"},
                                        {"Character.CharacterInventoryModel", "4.0.0"},
                                        {"Character.CharacterModel", "0.10.0"},
                                        {"FirstTimeUserExperience.FTUEModel", "0.11.0"},
                                        {"LocationModel", "4.0.0"},
                                        {"PlayerModel", "0.13.0"},
                                        {"Missions.SocialMissionsModel", "1.0.0"},
                                        {"Missions.SoloClueModel", "4.0.1"}}) {
        const TypeInfo* type = Types::Find(Format("Velmora.Model.{0}", name));
        // Ends the test for a name that is not found, since the type is dereferenced next.
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(ModelMigrationService::GetCurrentModelVersion(*type)->ToString(), version) << name;
    }
}

}  // namespace
