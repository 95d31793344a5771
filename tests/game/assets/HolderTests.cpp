/*
 * Checks how icon tables, character templates and the bundle manifest reach the game. The first
 * fixtures publish bundles to a test server, load the collection and then ask a holder or the
 * character loader, whose answer comes by callback once the download has ended. The later ones
 * start a session and fetch the manifest from the packaged data, from a file put in the cache
 * folder, or from a data folder that the test writes itself. Failures are provoked by changing
 * what the server or the folders hold, and the errors logged for them are collected with
 * TakeErrors.
 */
#include <gmock/gmock.h>

#include "engine/assets/Resources.h"
#include "engine/platform/Folders.h"
#include "game/assets/AssetBundleContentHelper.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/assets/IconHolders.h"
#include "game/assets/TemplateHolders.h"
#include "model/VelmoraModel.h"
#include "model/content/CharacterTables.h"
#include "model/economy/EconomyTypes.h"
#include "pipeline/device/DeviceCommandPipeline.h"
#include "support/client/TestBundles.h"
#include "support/core/TemporaryFolder.h"
#include "support/game/GameTest.h"
#include "support/pipeline/MemoryClient.h"

namespace {

using namespace Engine;
using namespace Velmora;
using namespace testing;
using Testing::HttpReply;

// Publishes a good table, a second one with two picture sets, and one that cannot be read, so that
// each test can ask for the case it needs.
class HolderTest : public Testing::ServedBundlesTest {
protected:
    HolderTest() {
        const std::string picture = Files::ReadText(Folders::ReadOnlyData() / "icons/marks/Unknown.png");
        Publish("generic", {{"GenericIconHolder.asset", R"(
                    <GenericIconHolder pictures="own/*" missingData.icon="Unknown">
                      <Data><E id="Energy" icon="Bolt"/><E id="Energy" icon="Unknown"/></Data>
                    </GenericIconHolder>)"},
                            {"own/Gold.png", picture},
                            {"own/deeper/Cash.png", picture},
                            {"Bolt.png", picture},
                            {"Unknown.png", picture}});
        Publish("map",
                {{"MapLocationIconHolder.asset", "<MapLocationIconHolder pictures='map/*' backdrops='map/views/*'/>"},
                 {"map/Quay.png", picture},
                 {"map/views/Quay.png", picture}});
        // The asset has the name of one holder and the content of another, which makes its load
        // fail as an invalid asset.
        Publish("wrong", {{"MemoryTagIconHolder.asset", "<GenericIconHolder/>"}});
        Bundles().LoadCollection(Manifest);
    }

    static Handle<Image> NewImage() {
        const auto object = SceneObject::Create("Icon");
        object->AddComponent<Widget>();
        return object->AddComponent<Image>();
    }
};

TEST_F(HolderTest, ImagesGetTheirIconsWhenTheTableArrivesAndThenAtOnce) {
    const Handle<Image> image = NewImage(), closed = NewImage();
    GenericIconHolder::AsyncSetXpIcon(image, 4);
    EXPECT_FALSE(Bundles().HasActiveHandlers());

    GenericIconHolder::AsyncSetIcon(closed, "Gold");
    GenericIconHolder::PreloadInstance();
    GenericIconHolder::AsyncSetCurrencyIcon(image, Model::CurrencyType::Diamonds);
    // This image goes while its icon is still on the way, so the arriving table has to pass over a
    // request whose target is gone.
    closed->Owner().Destroy();
    // The preload has only begun here: until the table is in, Instance() throws rather than wait.
    EXPECT_THROW(GenericIconHolder::Instance(), Exception);
    ASSERT_TRUE(Await([&] { return static_cast<bool>(image->GetSprite()); }));
    EXPECT_EQ(image->GetSprite()->Name(), "Gold");
    EXPECT_FALSE(Bundles().HasAssetBundlesForAsset("GenericIconHolder"));

    // No frame runs between this call and the check: with the table loaded, the icon is set within
    // the call. Bolt is the icon of the first Energy row.
    GenericIconHolder::AsyncSetCurrencyIcon(image, Model::CurrencyType::Gas);
    EXPECT_EQ(image->GetSprite()->Name(), "Bolt");
    // An id without an entry is still answered by Get, with the icon of missingData, so only
    // Exists tells the two cases apart.
    for (const char* id : {"Cash", ""}) {
        EXPECT_FALSE(GenericIconHolder::Instance()->Exists(id));
        EXPECT_EQ(GenericIconHolder::Instance()->Get(id).Icon->Name(), "Unknown");
    }
}

TEST_F(HolderTest, ALocationHasAnIconAndAPicture) {
    const Handle<Image> icon = NewImage(), view = NewImage();
    MapLocationIconHolder::AsyncSetIcon(icon, "Quay");
    MapLocationIconHolder::AsyncSetLocationImage(view, "Quay");
    ASSERT_TRUE(Await([&] { return icon->GetSprite() && view->GetSprite(); }));
    // Both files hold the same picture and go by the same name, so only the sprites themselves
    // show that the icon and the backdrop come from separate sets.
    EXPECT_NE(icon->GetSprite(), view->GetSprite());
}

// Three tables fail in three ways: a refused download, an asset of the wrong type and an asset
// that no bundle has. The generic one is then asked for again, with its request cut short first by
// a cancelled download and then by a reset of the holders.
TEST_F(HolderTest, ATableThatCannotBeLoadedCallsNobodyBackAndIsTriedAgain) {
    int calls = 0;
    const auto count = [&](const auto&) { ++calls; };
    List<std::string> errors;
    Server.Serve("/generic", HttpReply{.Status = 404});
    GenericIconHolder::Async(count);
    MemoryTagIconHolder::Async(count);
    CombatSkillIconHolder::Async(count);
    // The comma operator first moves the newly logged errors into the list and then tests the
    // count, so errors that come in different frames add up to three.
    ASSERT_TRUE(Await([&] { return errors.AddRange(TakeErrors()), errors.Count() == 3; }));
    EXPECT_THAT(errors, UnorderedElementsAre(HasSubstr("Failed to download"), HasSubstr("invalid asset"),
                                             HasSubstr("CombatSkillIconHolder is missing from")));

    Server.Serve("/generic", HttpReply{.Body = Packed["generic"]});
    Headless.RunFrame();
    GenericIconHolder::Async(count);
    Bundles().CancelAllAssetBundleDownloads();
    Headless.RunFrames(2);
    GenericIconHolder::Async(count);
    ResetIconHolders();
    EXPECT_EQ(calls, 0);

    GenericIconHolder::Async(count);
    ASSERT_TRUE(Await([&] { return calls > 0; }));
    Headless.RunFrames(5);
    // Three earlier requests for this table ended without an answer. Had one of them been kept,
    // its callback would have run along with the last and the count would be above 1.
    EXPECT_EQ(calls, 1);
}

// Names and templates are two parallel lists, and a template is found by the position of its name.
// The match is case-sensitive, so "a" does not find "A".
TEST_F(HolderTest, ShopTemplatesGoByName) {
    Headless.AddFiles({{"Tile.template", "<Template><Object/></Template>"},
                       {"GachaAssetHolder.asset", "<GachaAssetHolder shopTemplateNames='A' shopTemplates='Tile'/>"}});
    GachaAssetHolder& holder = *GachaAssetHolder::Instance();
    EXPECT_EQ(holder["A"]->Name(), "Tile");
    EXPECT_THROW(holder["a"], KeyNotFoundException);
    // Two names now stand against one template. The lookup refuses lists of unequal length
    // altogether, even for "A", whose position is still good.
    holder.ShopTemplateNames.Add("B");
    EXPECT_THROW(holder["A"], InvalidOperationException);
}

class CharacterLoaderTest : public Testing::ServedBundlesTest {
protected:
    CharacterLoaderTest() {
        Headless.AddFiles({{"CharacterNotFound.template", "<Template><Object/></Template>"}});
        for (const std::string id : {"0000", "0011", "0012"}) {
            // The root object is named after the id, so the names gathered in _loaded tell which
            // template a request was given.
            Publish("character_" + id,
                    {{"Character_" + id + "_Prefab.template", "<Template><Object name='" + id + "'/></Template>"}});
        }
        Bundles().LoadCollection(Manifest);
    }

    // Only asks and does not wait: the name is added when the template arrives, which may be
    // during a later Cache or Await.
    void Load(const std::string& id) {
        CharacterLoader::Instance()->LoadCharacter(id, [this](const auto& root) { _loaded.Add(root->Name()); });
    }

    // Waits for the answer of a preload. An answer that never comes fails the test and counts as
    // false.
    bool Cache(const List<std::string>& ids) {
        std::optional<bool> result;
        CharacterLoader::Instance()->CacheCharacters(ids, [&](bool cached) { result = cached; });
        EXPECT_TRUE(Await([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    List<std::string> _loaded;
};

// An id with a suffix shares the template of its number: "0011_boss" gets 0011 and "0012x" gets
// 0012. The unknown 9999 gets character 0000.
TEST_F(CharacterLoaderTest, EachTemplateIsLoadedOnceAndAnUnknownCharacterGetsTheFallback) {
    for (const char* id : {"0011", "0011_boss", "9999"}) Load(id);
    EXPECT_TRUE(Cache({"0011", "0012x", "0000"}));
    // The three loads were started without waiting and may end in any order, hence the unordered
    // match.
    EXPECT_THAT(_loaded, UnorderedElementsAre("0011", "0011", "0000"));
    Load("0012");
    EXPECT_EQ(_loaded.back(), "0012");
    EXPECT_TRUE(Cache({"0012", "0011"}));
    // Nine ids were asked for in all, yet each of the three bundles was requested once.
    EXPECT_THAT(Server.Requests(), SizeIs(3));
    Bundles().UnloadCollection();
}

TEST_F(CharacterLoaderTest, AFailureGivesTheStandInAndIsNotRemembered) {
    Server.Serve("/character_0011", HttpReply{.Status = 404});
    Load("0011");
    EXPECT_FALSE(Cache({"0011", "0012"}));
    // A preload does not accept a replacement: 9999 is a failure here, while Load in the test
    // above was given 0000 for it.
    EXPECT_FALSE(Cache({"9999"}));
    EXPECT_THAT(_loaded, ElementsAre("CharacterNotFound"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to download"), HasSubstr("Could not find character")));

    Server.Serve("/character_0011", HttpReply{.Body = Packed["character_0011"]});
    // The same id succeeds as soon as the server has the bundle again, so the failed attempt was
    // not stored as a result.
    EXPECT_TRUE(Cache({"0011"}));
}

TEST_F(CharacterLoaderTest, APreloadAnswersAtItsFirstFailureAndKeepsNothingOfIt) {
    // This download hangs before its first byte. The preload can therefore answer only if the
    // failure of 0011 ends it without waiting for 0012.
    Server.Serve("/character_0012", HttpReply{.Body = Packed["character_0012"], .StopAfter = 0, .Stall = true});
    Server.Serve("/character_0011", HttpReply{.Status = 404});
    EXPECT_FALSE(Cache({"0012", "0011"}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to download")));

    Server.Serve("/character_0011", HttpReply{.Body = Packed["character_0011"]});
    Load("0011");
    EXPECT_TRUE(Await([this] { return !_loaded.empty(); }));
    EXPECT_THAT(_loaded, ElementsAre("0011"));
}

// The request is dropped halfway and the cache cleared. The preload that follows must start afresh
// and succeed, and the first request's callback must not run even then, so _loaded stays empty.
TEST_F(CharacterLoaderTest, AReloadInTheMiddleOfADownloadLeavesNothingLoading) {
    Load("0011");
    Bundles().CancelAllAssetBundleDownloads();
    CharacterLoader::Instance()->ClearCache();
    Headless.RunFrames(2);
    EXPECT_TRUE(Cache({"0011"}));
    EXPECT_THAT(_loaded, IsEmpty());
}

// Works on the packaged data instead of published bundles, and owns the session through which the
// manifest is fetched.
class ShippedBundlesTest : public Testing::ServedBundlesTest, public Testing::PipelineOwner {
protected:
    ShippedBundlesTest() : ServedBundlesTest(Folders::ReadOnlyData()) {}

    /// Starts an offline session and asks it for the manifest.
    Shared<Collection> FetchManifest() {
        const auto pipeline = Lumo::Sdk::DeviceCommandPipeline::Create(New<Model::VelmoraModel>(), true);
        pipeline->Setup(Options()).CreateSession({});
        // The manifest is asked for through the session, so the session has to exist first.
        EXPECT_TRUE(Headless.RunUntil([&] { return static_cast<bool>(pipeline->Primary()); }));
        // The optional tells "not answered yet" from "answered with no manifest", which arrives as
        // a null pointer and is a valid result.
        std::optional<Shared<Collection>> result;
        AssetBundleContentHelper::LoadCollection(pipeline, [&](const Shared<Collection>& found) { result = found; });
        EXPECT_TRUE(Await([&] { return result.has_value(); }));
        // These errors are apart from those that TakeErrors returns: a damaged manifest leaves
        // this list empty and is still logged there.
        EXPECT_THAT(Errors, IsEmpty());
        return result.value_or(nullptr);
    }

    /// A file in the cache folder is read in place of the packaged one.
    static void ReplaceManifest(std::string_view text) {
        Files::CreateFolders(Folders::TemporaryCache() / "AssetBundles");
        Files::Write(Folders::TemporaryCache() / "AssetBundles/Manifest.json", AsBytes(text));
    }
};

TEST_F(ShippedBundlesTest, AnOfflineSessionFindsTheManifestAndEveryIconTable) {
    Bundles().LoadCollection(FetchManifest());
    // Nothing is left to download, since the packaged data already holds every bundle of the
    // manifest.
    EXPECT_EQ(Bundles().GetDownloadSizeForAllAssets(), 0);
    PreloadIconHolders();
    Headless.RunFrames(5);
    // A character's portrait goes by its whole id; anything else has the stand-in.
    const Shared<CharacterRosterIconHolder> portraits = CharacterRosterIconHolder::Instance();
    EXPECT_EQ(portraits->Get("0011_Character_ConstablePike").Icon->Name(), "Portrait_0011");
    for (const char* id : {"0011", "0011_Character_Unknown", ""}) {
        EXPECT_EQ(portraits->Get(id).Icon->Name(), "Portrait_0000") << id;
    }
    EXPECT_TRUE(Content::GuildBadgeStyleData::Instance()->Get("no such id").Icon);
    for (const char* id : {"Gold", "Cash", "Energy", "Intel", "GachaD", "Evidence"}) {
        EXPECT_TRUE(GenericIconHolder::Instance()->Exists(id)) << id;
    }
}

// A bundle's address goes by its name without the variant: icons_generic in the variant hd is
// found as icons_generic. One that the table lacks is logged and stays in the manifest.
TEST_F(ShippedBundlesTest, DownloadableBundlesGetTheirAddressesFromTheTable) {
    ReplaceManifest(R"({"_descriptions":[{"_name":"icons_generic","_variant":"hd"},{"_name":"unlisted"}]})");
    const Shared<Collection> manifest = FetchManifest();
    EXPECT_EQ(manifest->Descriptions[0]->Url, Folders::TemporaryCache() / "AssetBundles/icons_generic");
    EXPECT_EQ(manifest->Descriptions[1]->Url, "");
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing asset bundle unlisted"));
}

// The text breaks off inside a key. The callback still has to come, with a null manifest, or the
// wait in FetchManifest would fail.
TEST_F(ShippedBundlesTest, ADamagedManifestIsLoggedAndGivesNothing) {
    ReplaceManifest(R"({"_descriptions":[{"_na)");
    EXPECT_FALSE(FetchManifest());
    EXPECT_THAT(TakeErrors(), SizeIs(1));
}

/// A data folder of nothing but the two tables and the manifests that they name.
class ServedAddressesTest : public ShippedBundlesTest {
protected:
    // Override returns the folders that it replaces, and the packaged one is kept so that the
    // destructor can put it back.
    ServedAddressesTest() {
        _packaged =
            Folders::Override({Folders::PersistentData(), Folders::TemporaryCache(), _data.Root()}).ReadOnlyData;
    }
    // This body runs before _data is destroyed, so the data folder no longer points at the
    // temporary one when that goes.
    ~ServedAddressesTest() override {
        Folders::Override({Folders::PersistentData(), Folders::TemporaryCache(), _packaged});
    }

    void Write(const Path& name, std::string_view text) const {
        Files::CreateFolders((_data / name).parent_path());
        Files::Write(_data / name, AsBytes(text));
    }

    /// Each description's, or "none" without a manifest.
    List<std::string> Addresses() {
        const Shared<Collection> manifest = FetchManifest();
        if (!manifest) return {"none"};
        return manifest->Descriptions.Select([](const auto& each) { return std::string(each->Url); });
    }

    static std::string OnTheNetwork(const std::string& relative) {
        return Folders::TemporaryCache().native() + '/' + relative;
    }

private:
    Testing::TemporaryFolder _data;
    Path _packaged;
};

// A row counts only if both platform and name match exactly, and the first such row wins. For quay
// the iOS row and the capitalised Quay are passed over, bundles/quay is taken and bundles/old
// ignored, for both variants alike. A full address is kept as written, and a bundle in the
// streaming assets does not take the one its row offers.
TEST_F(ServedAddressesTest, ThisPlatformsFirstRowsGiveTheManifestAndEachBundlesAddress) {
    Write("AssetBundleCollection", R"([{"Platform":"iOS","CollectionUrl":"ios/Manifest.json"},
        {"Platform":"Android","CollectionUrl":"android/Manifest.json"},
        {"Platform":"Android","CollectionUrl":"later/Manifest.json"}])");
    Write("android/Manifest.json", R"({"_descriptions":[{"_name":"quay","_variant":"hd"},
        {"_name":"quay","_variant":"sd"},{"_name":"far"},{"_name":"packed","_inStreamingAssets":true},
        {"_name":"unlisted"}]})");
    Write("AssetBundle", R"([{"Platform":"iOS","Name":"quay","AssetBundleUrl":"ios/quay"},
        {"Platform":"Android","Name":"Quay","AssetBundleUrl":"bundles/capital"},
        {"Platform":"Android","Name":"quay","AssetBundleUrl":"bundles/quay"},
        {"Platform":"Android","Name":"quay","AssetBundleUrl":"bundles/old"},
        {"Platform":"Android","Name":"far","AssetBundleUrl":"HTTPS://Elsewhere.example/far"},
        {"Platform":"Android","Name":"packed","AssetBundleUrl":"bundles/packed"}])");
    EXPECT_THAT(Addresses(), ElementsAre(OnTheNetwork("bundles/quay"), OnTheNetwork("bundles/quay"),
                                         "HTTPS://Elsewhere.example/far", "", ""));
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing asset bundle unlisted"));

    // Loaded from the local folder, every bundle keeps the address that the manifest gives it.
    Bundles().LoadAllAssetBundlesFromStreamingAssets = true;
    EXPECT_THAT(Addresses(), Each(""));
    Bundles().LoadAllAssetBundlesFromStreamingAssets = false;
    // Even the bundle that the table lacks logs nothing this time.
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // Without a row of this platform, or a manifest where the row says, there is none.
    Write("AssetBundleCollection", R"([{"Platform":"android","CollectionUrl":"android/Manifest.json"}])");
    // The platform is compared with its case, so "android" is no row for Android.
    EXPECT_THAT(Addresses(), ElementsAre("none"));
    Write("AssetBundleCollection", R"([{"Platform":"Android","CollectionUrl":"gone/Manifest.json"}])");
    EXPECT_THAT(Addresses(), ElementsAre("none"));
    TakeErrors();
}

class PortraitTest : public Testing::GameTest {};

TEST_F(PortraitTest, EveryCharacterOfTheTablesHasOneOfItsOwn) {
    StartPastTutorial();
    Shared<CharacterRosterIconHolder> portraits;
    CharacterRosterIconHolder::Async([&](const Shared<CharacterRosterIconHolder>& table) { portraits = table; });
    WaitUntil([&] { return static_cast<bool>(portraits); }, "the portraits");
    for (const auto& row : Game().Content().Table<Model::CharactersList>()) {
        EXPECT_TRUE(portraits->Exists(CharacterHelpers::GetCharacterVisualId(row->Id))) << row->Id;
    }
}

}  // namespace
