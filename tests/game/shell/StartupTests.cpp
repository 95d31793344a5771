#include <gmock/gmock.h>

#include <cerrno>

#include "client/ui/localization/ContentLocalizationProvider.h"
#include "client/ui/localization/Localization.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/render/Camera.h"
#include "engine/ui/graphics/Label.h"
#include "game/guilds/PlayerInfoController.h"
#include "game/shell/AutoSave.h"
#include "game/shell/camera/MainCamera.h"
#include "game/shell/terms/AcceptTermsPopup.h"
#include "game/tutorial/FTUEManager.h"
#include "game/tutorial/FTUEScrimPostProcess.h"
#include "game/ux/Localization.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/LoadingScreen.h"
#include "game/ux/popups/NotificationPopup.h"
#include "game/ux/texts/LocalizeString.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/content/MapTables.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerCommands.h"
#include "model/player/PlayerModel.h"
#include "model/support/ClearBattleSupportCommand.h"
#include "model/tutorial/FTUEModel.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "pipeline/device/services/FileSet.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/FailingFile.h"
#include "support/core/HeldFile.h"
#include "support/core/TemporaryFolder.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace Engine;
using namespace testing;
using Lumo::Sdk::DeviceStorageService;

class StartupTest : public Testing::GameTest {
protected:
    void RecordSteps() {
        _steps.clear();
        _listening = Analytics::Sent().Add([this](const std::string& name, const Analytics::Parameters& parameters) {
            if (name == "Loading_Step") _steps.Add(std::get<std::string>(parameters.front().second));
        });
    }
    void TearDown() override { Analytics::Sent().Remove(_listening); }

    /// Keeps how long the longest frame took in real time.
    void RunFrameWhileWaiting() override {
        const auto started = std::chrono::steady_clock::now();
        GameTest::RunFrameWhileWaiting();
        _longestFrame = std::max(_longestFrame, std::chrono::steady_clock::now() - started);
    }

    std::chrono::steady_clock::duration _longestFrame{};

    /// Saves a new player past the first start, which loads every model, and quits: the identifier of that player.
    std::string SaveANewPlayerAndQuit() {
        StartNewPlayer();
        Restart();
        std::string identifier = Root().Player->Identifier;
        Quit();
        return identifier;
    }

    /// Gives the game a data folder in which one file has other bytes, or is missing.
    void ReplaceDataFile(const Path& name, std::optional<Bytes> bytes) {
        std::filesystem::copy(Folders::ReadOnlyData(), _data.Root(), std::filesystem::copy_options::recursive);
        std::filesystem::remove(_data.Root() / name);
        if (bytes) Files::Write(_data.Root() / name, *bytes);
        _realData = Folders::ReadOnlyData();
        Folders::Override({Folders::PersistentData(), Folders::TemporaryCache(), _data.Root()});
    }

    /// Repairs the data, and takes the notice's way on.
    void ExpectNoticeThatLeadsOn(const std::string& error) {
        WaitForPopup<NotificationPopup>();
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(error)));
        if (!_realData.empty()) Folders::Override({Folders::PersistentData(), Folders::TemporaryCache(), _realData});
        Ui.Tap("NotificationPopup/Ok");
    }

    List<std::string> _steps;

private:
    Testing::TemporaryFolder _data;
    Path _realData;
    EventToken _listening{};
};

int CountSceneObjects() {
    int count = 0;
    for (const Scene* scene : Scenes::All()) {
        for (const auto& root : scene->Roots()) root->Walk(Inactive::Include, [&](SceneObject&) { ++count; });
    }
    return count;
}

TEST_F(StartupTest, WithoutANetworkItMakesAPlayerWhomLaterStartsFind) {
    Device::OverrideReachability(NetworkReachability::NotReachable);
    RecordSteps();
    Launch();
    WaitUntil([] { return Game().PipelineActive && IsOpen<LoadingScreen>(); });
    Picture("shell/Title");
    WaitForPopup<AcceptTermsPopup>();
    EXPECT_TRUE(IsOpen<LoadingScreen>());
    EXPECT_FALSE(Game().IsReadyToEnter());
    Picture("AcceptTermsPopup");
    AcceptTerms();
    WaitUntilReady();

    _steps.RemoveAll([](const std::string& step) { return step == "GoToFirstLocation"; });
    _steps.resize(_steps.IndexOf("ReadyToEnter") + 1);
    EXPECT_THAT(_steps, ElementsAre("Awake", "InitializeGame", "LoginCompleted", "InitializeLocalization",
                                    "SubscribeToPlatformInbox", "InitializePrimaryModelAndPlayerInfo",
                                    "LoadKepForCreatePlayer", "SetFtueSteps", "LoadInitialAssets", "GdprCheck",
                                    "InitializeGameInbox", "InitializeGuild", "BeginInitialSceneLoad",
                                    "LoadRemainingKep", "LoadSocialMissions", "SetAudioSettings", "ReadyToEnter"));
    const std::string identifier = Root().Player->Identifier;
    EXPECT_EQ(Preferences::GetString("Player_ID"), identifier);

    // The second start fixes the save and reloads; the third has nothing to fix.
    for (const int logins : {2, 1}) {
        Quit();
        TearDown();
        RecordSteps();
        Launch();
        WaitUntilReady();
        EXPECT_EQ(Root().Player->Identifier, identifier);
        EXPECT_EQ(std::ranges::count(_steps, "LoginCompleted"), logins);
    }
}

/// The analytics are written on their own thread, and the start waits for their first pass only a few seconds: a disk
/// that does not answer them is told as a save that does not land, until it answers.
TEST_F(StartupTest, ADiskThatDoesNotAnswerTheAnalyticsIsToldAndTheStartGoesOn) {
    StartPastTutorial();
    Quit();
    Testing::HeldFile counter(Folders::PersistentData() / "Analytics" / "PrevAnalyticsEventId.txt");
    Launch();
    EXPECT_THAT(TakeNotice("shell/SaveNoAnswer"), AllOf(HasSubstr("not being saved"), HasSubstr("does not answer")));
    WaitUntilReady();
    counter.Release();
    EXPECT_THAT(TakeNotice(), HasSubstr("saved again"));
}

/// On a data folder that answers nothing, as one whose disk holds a change holds every look into it, the start says so
/// within a second and waits for it with every frame drawn, and the content cache gives up its version check; once the
/// disk answers, the start goes on.
TEST_F(StartupTest, ADataFolderThatDoesNotAnswerIsToldWhileFramesAreDrawnAndTheStartGoesOnOnceItAnswers) {
    StartPastTutorial();
    Quit();
    Testing::HeldFile version(Folders::PersistentData() / "ContentCache" / "version.txt");
    Testing::HeldFile folder(Folders::PersistentData() / "preferences.json.damaged");
    const auto started = std::chrono::steady_clock::now();
    Launch();
    WaitUntil([] { return Game().GetLoadingState().find("does not answer") != std::string::npos; }, "the notice");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    Picture("shell/DataFolderNoAnswer");
    Headless.RunFor(1);
    EXPECT_FALSE(Game().PipelineActive);
    EXPECT_LT(_longestFrame, std::chrono::seconds(1));

    folder.Release();
    version.Release();
    WaitUntilReady();
    EXPECT_EQ(Root().Player->Name, "Marlow");
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
}

/// A data folder or a save that is merely slow, answering its first read after a quarter of a second, is waited for
/// with frames drawn and not told as one that does not answer.
TEST_F(StartupTest, ASlowDiskIsNotToldAsOneThatDoesNotAnswer) {
    StartPastTutorial();
    Quit();
    using Testing::HeldFile;
    for (const auto& [file, contents] :
         {std::pair(Folders::PersistentData() / "preferences.json.damaged", HeldFile::Empties),
          std::pair(DeviceStorageService::GetModelPath(""), HeldFile::Keeps)}) {
        HeldFile held(file, contents);
        const auto started = std::chrono::steady_clock::now();
        Launch();
        bool wasTold = false;
        WaitUntil(
            [&] {
                wasTold = wasTold || Game().GetLoadingState().find("does not answer") != std::string::npos;
                if (std::chrono::steady_clock::now() - started >= Engine::PatientReader::c_unanswered / 2)
                    held.Release();
                return Game().IsReadyToEnter();
            },
            "the start");
        EXPECT_FALSE(wasTold) << file.filename().native();
        Quit();
    }
}

/// The session reads the save on the main thread, after the start has looked into the data folder: a disk that does not
/// answer the model is told and waited for with every frame drawn, and the model is neither missing, which would make a
/// new player, nor damaged; once the disk answers, the start goes on with the player's progress.
TEST_F(StartupTest, ASaveThatDoesNotAnswerIsWaitedForWhileFramesAreDrawnAndIsNeitherLostNorCalledDamaged) {
    StartPastTutorial();
    Game().Execute<Model::SetNameCommand>(Root().Player, "Held");
    Quit();
    Testing::HeldFile model(DeviceStorageService::GetModelPath(""), Testing::HeldFile::Keeps);
    Launch();
    WaitUntil([] { return Game().GetLoadingState().find("does not answer") != std::string::npos; }, "the notice");
    Headless.RunFor(2);
    EXPECT_FALSE(Game().IsReadyToEnter());
    EXPECT_LT(_longestFrame, std::chrono::seconds(1));

    model.Release();
    WaitUntilReady();
    EXPECT_EQ(Root().Player->Name, "Held");
    EXPECT_FALSE(exists(Folders::PersistentData() / "Damaged saves"));
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
}

/// A reload looks into the data folder as the start does, and waits for a disk that does not answer with every frame
/// drawn.
TEST_F(StartupTest, AReloadWaitsForADataFolderThatDoesNotAnswerWhileFramesAreDrawn) {
    StartPastTutorial();
    Testing::HeldFile folder(Folders::PersistentData() / "preferences.json.damaged");
    Game().Reload();
    WaitUntil([] { return Game().GetLoadingState().find("does not answer") != std::string::npos; }, "the notice");
    Headless.RunFor(1);
    EXPECT_FALSE(Game().PipelineActive);
    EXPECT_LT(_longestFrame, std::chrono::seconds(1));

    folder.Release();
    WaitUntilReady();
    EXPECT_EQ(Root().Player->Name, "Marlow");
    EXPECT_FALSE(exists(Folders::PersistentData() / "Damaged saves"));
}

TEST_F(StartupTest, ALanguageThatIsNotOfferedGivesWayToTheDefault) {
    Preferences::SetString("PreferredLanguage", "ko-KR");
    StartNewPlayer();
    EXPECT_EQ(Kestrix::Sdk::UX::Globalization::Localization::Instance()->CurrentLanguage(), "en-US");
    EXPECT_EQ(Preferences::GetString("PreferredLanguage"), "en-US");
}

/// Steps are told to analytics once in a row, since the wait for entering records one every frame.
TEST_F(StartupTest, AStepIsToldOnceUntilAnotherComesBetweenAndARestartKeepsTheGameFromBeingEntered) {
    StartNewPlayer();
    RecordSteps();
    for (const char* step : {"LoadRemainingKep", "LoadRemainingKep", "SetAudioSettings", "LoadRemainingKep"}) {
        Game().UpdateLoadingStep(step);
    }
    EXPECT_THAT(_steps, ElementsAre("LoadRemainingKep", "SetAudioSettings", "LoadRemainingKep"));
    EXPECT_EQ(Game().GetLoadingState(), Texts().GetText("LOC_LOADING_STEP_LoadRemainingKep"));

    Game().GameWillRestart = true;
    EXPECT_FALSE(Game().IsReadyToEnter());
    Game().GameWillRestart = false;
    EXPECT_TRUE(Game().IsReadyToEnter());
}

TEST_F(StartupTest, ALabelFollowsALanguageThatArrivesAfterTheChoice) {
    const std::string_view german = "msgid \"LOC_UI_COMBAT_RESIST\"\nmsgstr \"widerstanden\"\n";
    ReplaceDataFile("BinaryLocalizationData/de-DE", Bytes(german.begin(), german.end()));
    StartPastTutorial();
    const auto label =
        Headless.LoadMarkup(R"(<Label><LocalizeString localizationKey="LOC_UI_COMBAT_RESIST"/></Label>)");
    Headless.RunFrame();
    EXPECT_EQ(label->GetComponent<Label>()->Text(), "resisted");

    using Kestrix::Sdk::UX::Globalization::ContentLocalizationProvider;
    Kestrix::Sdk::UX::Globalization::Localization::Instance()
        .Cast<ContentLocalizationProvider>()
        ->SetSupportedLanguages({"en-US", "de-DE"});
    Game().UpdateLanguage("de-DE");
    WaitUntil([&] { return label->GetComponent<Label>()->Text() == "widerstanden"; }, "the new language");
}

TEST_F(StartupTest, TwentyReloadsKeepThePlayerAndNothingOfTheOldSessions) {
    StartPastTutorial();
    int objects = 0;
    for (int i = 0; i < 20; ++i) {
        const Handle<Lumo::Sdk::CommandPipeline> pipeline = Game().Pipeline;
        const Handle<Model::VelmoraModel> root = Game().VelmoraModel;
        Game().Execute<Model::SetNameCommand>(Root().Player, Format("Marlow{0}", i));
        Game().Reload();
        Game().Reload();
        WaitUntilReady();
        WaitUntilLanded();

        ASSERT_EQ(Root().Player->Name, Format("Marlow{0}", i));
        ASSERT_FALSE(pipeline);
        ASSERT_FALSE(root);
        if (i == 1) objects = CountSceneObjects();
    }
    EXPECT_LE(CountSceneObjects(), objects * 11 / 10);

    Game().Execute<Model::SetNameCommand>(Root().Player, "Latest");
    Restart();
    EXPECT_EQ(Root().Player->Name, "Latest");
}

TEST_F(StartupTest, AnotherPlayersTutorialDoesNotOutliveAReload) {
    StartPastTutorial();
    FTUEManager::Instance()->SetRemainingFTUEBattles(2);
    const auto scrim = MainCamera::Instance()->Camera->GetComponent<FTUEScrimPostProcess>();
    scrim->SetEnabled(true);
    Game().Reload();
    WaitUntilReady();
    EXPECT_TRUE(FTUEManager::Instance()->IsFTUEComplete());
    EXPECT_FALSE(scrim->IsEnabled());
}

TEST_F(StartupTest, ATutorialWhoseStepsAreAllDoneLeavesNoBattleToPlay) {
    StartNewPlayer();
    ASSERT_TRUE(FTUEManager::Instance()->HasRemainingFTUEBattles());
    // As after a table that ends before its last battle.
    Model::FTUEModel& steps = *Root().FTUEModelDynamic;
    for (const auto& step : *steps.RemainingFTUEList) steps.CompletedFTUESteps->Add(step->Id);
    steps.RemainingFTUEList->clear();
    Restart();
    EXPECT_FALSE(FTUEManager::Instance()->HasRemainingFTUEBattles());
    EXPECT_TRUE(FTUEManager::Instance()->IsFTUEComplete());
}

TEST_F(StartupTest, AnOrdinaryNoticeCannotTakeThePlaceOfAFailures) {
    const auto notify = [](NotificationPopup& popup) { popup.Init("Promoted", "Well done", "OK", {}); };
    StartPastTutorial();
    Open<NotificationPopup>(notify);
    Ui.Tap("NotificationPopup/Ok");
    Headless.RunFor(1);

    Game().ErrorCallback(Lumo::Sdk::SdkTransportError::Unknown, "Broken");
    WaitForPopup<NotificationPopup>();
    Open<NotificationPopup>(notify);
    EXPECT_NE(Ui.TextOf("NotificationPopup/Title"), "Promoted");
    ExpectNoticeThatLeadsOn("Broken");
    WaitUntilReady();
}

TEST_F(StartupTest, TheTermsWaitForAnOfferToUpdate) {
    Launch();
    WaitUntil([] { return Game().PipelineActive; });
    Lumo::Sdk::ServerStatus offer;
    offer.Severity = Lumo::Sdk::ServerStatusSeverity::Warning;
    offer.Type = Lumo::Sdk::ServerStatusKind::UpgradeVersion;
    Game().ServerStatusCallback(offer);
    const auto notice = WaitForPopup<NotificationPopup>();
    WaitUntil([this] { return Headless.RunFrame(), bool(Root().Player); });
    Headless.RunFor(3);

    // Not by its button, which opens the store.
    notice->Close();
    AcceptTerms();
    WaitUntilReady();
}

TEST_F(StartupTest, AResetForgetsThePlayer) {
    StartPastTutorial();
    Game().ResetPlayer();
    AcceptTerms();
    EXPECT_EQ(Root().Player->Level, 1);
}

TEST_F(StartupTest, SupportTakingThePlayerOutOfABattleRestartsTheGameUnasked) {
    StartPastTutorial();
    const Handle<Lumo::Sdk::CommandPipeline> pipeline = Game().Pipeline;
    const auto command = New<Model::SupportCommands::ClearBattleSupportCommand>();
    command->VelmoraModel = Game().VelmoraModel;
    // As the pipeline announces one that the service has pushed.
    Game().Pipeline->OnCommandExecuted.Raise(command);

    WaitUntilReady();
    EXPECT_FALSE(pipeline);
    EXPECT_FALSE(IsOpen<NotificationPopup>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ForcedDisconnect")));
}

TEST_F(StartupTest, AMissingManifestIsReported) {
    ReplaceDataFile("AssetBundles/Manifest.json", {});
    Launch();
    ExpectNoticeThatLeadsOn("manifest is missing");
    AcceptTerms();
    WaitUntilReady();
}

TEST_F(StartupTest, ABattleWhoseArenaCannotBeFetchedIsReportedAndResumedLater) {
    StartPastTutorial();
    BeginBattleOfTheFirstCharacter();
    Root().CurrentBattleType = Model::VelmoraModel::CombatMissionType::SoloClueMission;
    Root().CurrentBattleScene = "Arena_Docks";
    Root().Combat->TurnActions = {{.Type = Model::ActionType::CombatReady}, {.Type = Model::ActionType::TurnStart}};
    Quit();

    ReplaceDataFile("AssetBundles/arena_docks", {});
    Launch();
    ExpectNoticeThatLeadsOn("Error downloading asset bundle");
    WaitUntil([] { return Scenes::IsLoaded("Arena_Docks"); }, "the arena");
    EXPECT_TRUE(Root().Combat);
}

TEST_F(StartupTest, APlayerWhoCouldNotBeCreatedIsNotSaved) {
    using Table = Model::MapLocationsList;
    ReplaceDataFile(Table::Path(), Lumo::Sdk::JsonSerializer::Default().SerializeWithType(Table()));
    Launch();
    WaitForPopup<NotificationPopup>();
    // The creation's own failure follows, with no other line between: a refusal has no stack to show.
    EXPECT_THAT(Game().GetLoadingState(),
                AllOf(StartsWith("Failed to create a new player\nExecuteCommand Velmora.Model.CreatePlayerCommand "),
                      EndsWith("has no row with a location to start at")));

    ExpectNoticeThatLeadsOn("CreatePlayerCommand");
    WaitUntil([] { return !Game().VelmoraModel; });
    EXPECT_FALSE(exists(DeviceStorageService::GetModelPath("")));
    AcceptTerms();
    WaitUntilReady();
}

/// A damaged save names its file, is copied aside, and waits for the player: tried again it loads once it is whole, and
/// begun anew it makes way for a new player while the copy stays.
TEST_F(StartupTest, ADamagedSaveIsCopiedAsideAndOffersToTryAgainOrToBeginAnew) {
    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    Quit();
    const Path file = DeviceStorageService::GetModelPath("");
    const Bytes whole = Files::Read(file);
    Bytes damaged = whole;
    damaged[damaged.size() / 2] ^= 0x01;
    Files::Write(file, damaged);

    const auto expectNotice = [&] {
        WaitForPopup<ConfirmationPopup>();
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), AllOf(HasSubstr("Model.txt"), HasSubstr("Damaged saves")));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + file.native())));
        EXPECT_FALSE(Game().VelmoraModel) << "nothing is loaded";
    };
    Launch();
    expectNotice();
    Picture("ConfirmationPopup-DamagedSave");
    const Path copies = Folders::PersistentData() / "Damaged saves";
    const List<Path> copied(std::filesystem::directory_iterator(copies), {});
    ASSERT_THAT(copied, SizeIs(1));
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), damaged);

    Ui.Tap("ConfirmationPopup/Yes");
    expectNotice();
    EXPECT_EQ(Files::Read(file), damaged) << "left as it is";
    EXPECT_THAT(List<Path>(std::filesystem::directory_iterator(copies), {}), SizeIs(1)) << "one copy of one damage";

    Files::Write(file, whole);
    Ui.Tap("ConfirmationPopup/Yes");
    WaitUntilReady();
    EXPECT_EQ(Root().Player->Identifier, identifier);

    Quit();
    remove(file);
    Launch();
    expectNotice();
    Ui.Tap("ConfirmationPopup/No");
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier);
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), damaged) << "the copy stays";
}

std::map<std::string, Bytes> FilesOf(const Path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().filename()] = Files::Read(entry.path());
    }
    return files;
}

/// The files of the whole save, by name, as they stand: the models, their record, the player's own record and the
/// preferences.
std::map<std::string, Bytes> SaveAsItStands() {
    std::map<std::string, Bytes> files = FilesOf(Folders::PersistentData());
    std::erase_if(files, [](const auto& file) {
        const std::string& name = file.first;
        return !name.starts_with("Model") && !name.starts_with("Discovery_PlayerDataInfoDiscovery_") &&
               name != Lumo::Sdk::FileSet::c_recordName && name != "preferences.json";
    });
    return files;
}

/// The copy of the damaged save that was set aside last.
Path LatestCopy() {
    List<Path> copies(std::filesystem::directory_iterator(Folders::PersistentData() / "Damaged saves"), {});
    std::ranges::sort(copies);
    return copies.empty() ? Path() : copies.back();
}

Bytes CutInHalf(const Bytes& bytes) {
    return {bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)};
}

/// Whatever a record says, or without one, a stored model that does not read, or that the primary model names but that
/// is not stored, is a damaged save, found before anything is loaded or saved. Tried again, it asks again until the
/// file is whole, and nothing writes a record that vouches for it.
TEST_F(StartupTest, AStoredModelThatDoesNotReadIsDamagedWithOrWithoutARecord) {
    StartNewPlayer();
    // Past its first start, which loads every model to check for fixes, the session loads some only when it needs them.
    Restart();
    const std::string identifier = Root().Player->Identifier;
    const Path inventory = DeviceStorageService::GetModelPath(ToText(Root().CharacterInventoryDynamic.RefId()));
    const Path tutorial = DeviceStorageService::GetModelPath(ToText(Root().FTUEModelDynamic.RefId()));
    const Path shop = DeviceStorageService::GetModelPath(ToText(Root().ShopModelDynamic.RefId()));
    const Path primary = DeviceStorageService::GetModelPath("");
    Quit();
    const std::map<std::string, Bytes> whole = SaveAsItStands();
    const std::string record = Lumo::Sdk::FileSet::c_recordName;
    const auto nameOf = [](const Path& file) { return file.filename().native(); };

    const struct {
        const char* Name;
        Path File;
        std::function<void(std::map<std::string, Bytes>&)> Damage;
    } cases[] = {
        {"no record and a model cut in half", inventory,
         [&](auto& save) {
             save.erase(record);
             save[nameOf(inventory)] = CutInHalf(save[nameOf(inventory)]);
         }},
        {"no record and an emptied model", inventory,
         [&](auto& save) {
             save.erase(record);
             save[nameOf(inventory)] = {};
         }},
        {"an empty record and the primary model cut in half", primary,
         [&](auto& save) {
             save[record] = {};
             save[nameOf(primary)] = CutInHalf(save[nameOf(primary)]);
         }},
        {"a record that vouches for a model cut in half", inventory,
         [&](auto& save) {
             save[nameOf(inventory)] = CutInHalf(save[nameOf(inventory)]);
             const std::string entry = ToHex(Md5(whole.at(nameOf(inventory))));
             std::string text(AsText(save[record]));
             text.replace(text.find(entry), entry.size(), ToHex(Md5(save[nameOf(inventory)])));
             save[record] = ToBytes(text);
         }},
        {"no record and a model that the others name deleted", tutorial,
         [&](auto& save) {
             save.erase(record);
             save.erase(nameOf(tutorial));
         }},
        // Met only when the shop opens, long after the first save would have recorded the save without it.
        {"no record and a model deleted that the session loads only later", shop,
         [&](auto& save) {
             save.erase(record);
             save.erase(nameOf(shop));
         }},
    };
    for (const auto& damage : cases) {
        std::map<std::string, Bytes> damaged = whole;
        damage.Damage(damaged);
        for (const auto& [name, bytes] : SaveAsItStands()) remove(Folders::PersistentData() / name);
        for (const auto& [name, bytes] : damaged) Files::Write(Folders::PersistentData() / name, bytes);

        Launch();
        for (int attempt = 0; attempt < 2; ++attempt) {
            WaitForPopup<ConfirmationPopup>();
            EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged") << damage.Name;
            EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(nameOf(damage.File))) << damage.Name;
            EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + damage.File.native())))
                << damage.Name;
            EXPECT_EQ(SaveAsItStands(), damaged) << damage.Name << ": left as it is";
            EXPECT_EQ(FilesOf(LatestCopy()), damaged) << damage.Name << ": the copy set aside";
            if (attempt == 0) Ui.Tap("ConfirmationPopup/Yes");
        }
        if (std::string_view(damage.Name).starts_with("an empty record")) Picture("ConfirmationPopup-UnreadableModel");

        for (const auto& [name, bytes] : damaged) remove(Folders::PersistentData() / name);
        for (const auto& [name, bytes] : whole) Files::Write(Folders::PersistentData() / name, bytes);
        Ui.Tap("ConfirmationPopup/Yes");
        WaitUntilReady();
        EXPECT_EQ(Root().Player->Identifier, identifier) << damage.Name;
        Quit();
    }

    remove(tutorial);
    Launch();
    WaitForPopup<ConfirmationPopup>();
    TakeErrors();
    Ui.Tap("ConfirmationPopup/No");
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier) << "begun anew";
}

/// Damage that comes after the start, as a disk that fails while the game plays, is met as the session loads the model:
/// the same notice, and the session saves nothing more over the save.
TEST_F(StartupTest, AModelThatTheSessionMeetsDamagedEndsItWithoutSaving) {
    StartNewPlayer();
    Restart();
    // The shop is then read from the disk, and not as this run knows it, which a read beside a writer on the disk
    // takes.
    DeviceStorageService::Writer().Finish();
    const Path shop = DeviceStorageService::GetModelPath(ToText(Root().ShopModelDynamic.RefId()));
    ASSERT_FALSE(Root().ShopModelDynamic.IsAttached()) << "loaded only when the shop opens";
    Files::Write(shop, CutInHalf(Files::Read(shop)));
    Change([](auto&) { Root().Player->Level += 1; });
    const std::map<std::string, Bytes> damaged = SaveAsItStands();

    Game().Pipeline->LoadModel(Root().ShopModelDynamic, [] {}, {});
    WaitForPopup<ConfirmationPopup>();
    EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
    EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(shop.filename().native()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + shop.native())));
    Headless.RunFor(2 * Velmora::AutoSave::c_delay);
    DeviceStorageService::Writer().Finish();
    EXPECT_EQ(SaveAsItStands(), damaged) << "left as it is";
    EXPECT_EQ(FilesOf(LatestCopy()), damaged);
}

/// A record cut short vouches for nothing past the cut, and one cut to nothing for nothing at all: either is a damaged
/// save, as a damaged model is, and not one from before the record.
TEST_F(StartupTest, ASaveWhoseRecordIsCutShortIsDamaged) {
    StartNewPlayer();
    Quit();
    const Path record = Folders::PersistentData() / Lumo::Sdk::FileSet::c_recordName;
    for (const bool toNothing : {false, true}) {
        const std::string whole = Files::ReadText(record);
        const std::string cut = toNothing ? "" : whole.substr(0, whole.size() / 2);
        Files::Write(record, AsBytes(cut));

        Launch();
        WaitForPopup<ConfirmationPopup>();
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"),
                    AllOf(HasSubstr("Save.record"), HasSubstr("Damaged saves")));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + record.native())));
        if (!toNothing) Picture("ConfirmationPopup-DamagedRecord");
        EXPECT_FALSE(Game().VelmoraModel) << "nothing is loaded";
        EXPECT_EQ(Files::ReadText(record), cut) << "left as it is";
        EXPECT_EQ(Files::ReadText(LatestCopy() / "Save.record"), cut);
        EXPECT_TRUE(exists(LatestCopy() / "Model.txt"));

        Files::Write(record, AsBytes(whole));
        Ui.Tap("ConfirmationPopup/Yes");
        WaitUntilReady();
        Quit();
    }
}

/// The preferences hold the device's token, by which the service knows the player: damaged, they are told and go into
/// the copy of the save, once. The save itself goes on as it was.
TEST_F(StartupTest, DamagedPreferencesAreToldAndSetAsideWithTheSave) {
    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    Quit();
    const Path preferences = Folders::PersistentData() / "preferences.json";
    const Bytes whole = Files::Read(preferences);
    // Text that is not UTF-8 would read mended, and be written back so.
    Bytes notText = whole;
    notText[std::string_view(AsText(whole)).find(identifier)] = 0xFF;
    for (const Bytes& damaged : {CutInHalf(whole), Bytes(), notText}) {
        Files::Write(preferences, damaged);
        const std::map<std::string, Bytes> save = SaveAsItStands();

        Launch();
        WaitForPopup<ConfirmationPopup>();
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"),
                    AllOf(HasSubstr("preferences.json"), HasSubstr("Damaged saves")));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + preferences.native())));
        if (!damaged.empty()) Picture("ConfirmationPopup-DamagedPreferences");
        std::map<std::string, Bytes> copied = save;
        copied["preferences.json"] = damaged;
        EXPECT_EQ(FilesOf(LatestCopy()), copied);
        EXPECT_FALSE(exists(Folders::PersistentData() / "preferences.json.damaged")) << "it went into the copy";

        Ui.Tap("ConfirmationPopup/Yes");
        WaitUntilReady();
        EXPECT_EQ(Root().Player->Identifier, identifier) << "the save goes on";
        EXPECT_EQ(Preferences::GetString("Player_ID"), identifier) << "the new preferences know the player again";
        Restart();
        EXPECT_FALSE(IsOpen<ConfirmationPopup>()) << "told once";
        Quit();
    }
}

/// Preferences that are there but cannot be read hold who the player is all the same: the start says so, loads nothing,
/// writes nothing over them, and tried again goes on from the save once they read.
TEST_F(StartupTest, PreferencesThatCannotBeReadAreToldAndNothingIsWrittenOverThem) {
    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    Quit();
    const Path preferences = Preferences::File();
    const Bytes before = Files::Read(preferences);
    const auto expectNotice = [&] {
        WaitForPopup<NotificationPopup>();
        EXPECT_EQ(Ui.TextOf("NotificationPopup/Title"), "Your save cannot be read");
        EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"),
                    AllOf(HasSubstr("preferences.json"), HasSubstr("Input/output error")));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save cannot be read")));
        EXPECT_FALSE(Game().VelmoraModel) << "nothing is loaded";
    };
    {
        const Testing::FailingFile failing(preferences, EIO);
        Launch();
        expectNotice();
        Picture("NotificationPopup-UnreadablePreferences");
        Ui.Tap("NotificationPopup/Ok");
        WaitUntil([] { return !IsOpen<NotificationPopup>(); });
        expectNotice();
        Application::SetPaused(true);
        Application::SetPaused(false);
        Headless.RunFor(1);
    }
    EXPECT_FALSE(exists(Preferences::DamagedFile()));
    EXPECT_EQ(Files::Read(preferences), before) << "nothing is written over them";
    Ui.Tap("NotificationPopup/Ok");
    WaitUntilReady();
    EXPECT_EQ(Root().Player->Identifier, identifier);
    EXPECT_EQ(Preferences::GetString("Player_ID"), identifier);
}

/// The player's own record, which holds what the profile shows.
Path OwnRecord() {
    for (const auto& [name, bytes] : SaveAsItStands()) {
        if (name.starts_with("Discovery_PlayerDataInfoDiscovery_")) return Folders::PersistentData() / name;
    }
    return {};
}

List<Path> Copies() {
    const Path copies = Folders::PersistentData() / "Damaged saves";
    return exists(copies) ? List<Path>(std::filesystem::directory_iterator(copies), {}) : List<Path>();
}

/// Beginning anew replaces the whole save: the copy set aside holds all of it as it was, the player's own record and
/// preferences as well, so that putting it back gives the player back whole.
TEST_F(StartupTest, BeginningAnewAfterDamageToTheOwnRecordKeepsTheWholeSaveInTheCopy) {
    const std::string identifier = SaveANewPlayerAndQuit();
    const Path own = OwnRecord();
    ASSERT_FALSE(own.empty());
    Files::Write(own, CutInHalf(Files::Read(own)));
    const std::map<std::string, Bytes> damaged = SaveAsItStands();

    Launch();
    WaitForPopup<ConfirmationPopup>();
    EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
    EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), AllOf(HasSubstr(own.filename()), HasSubstr("Damaged saves")));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + own.native())));
    Picture("ConfirmationPopup-DamagedOwnRecord");
    Ui.Tap("ConfirmationPopup/No");
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier);
    EXPECT_EQ(FilesOf(LatestCopy()), damaged) << "the old player's models, records and preferences";
    EXPECT_THAT(Files::ReadText(LatestCopy() / "preferences.json"), HasSubstr(identifier));
}

/// A folder where a file of the save belongs is damage like any other: told, set aside with what it holds and, for the
/// preferences, gone from the way once it is in the copy.
TEST_F(StartupTest, AFolderInPlaceOfAFileOfTheSaveIsSetAsideWithWhatItHolds) {
    const std::string identifier = SaveANewPlayerAndQuit();
    const Path preferences = Folders::PersistentData() / "preferences.json";
    const std::tuple<Path, const char*> cases[] = {{preferences, "settings"}, {OwnRecord(), "cannot go on"}};
    for (const auto& [file, says] : cases) {
        SCOPED_TRACE(file.filename().native());
        const Bytes whole = Files::Read(file);
        remove(file);
        Files::CreateFolders(file);
        Files::Write(file / "left here", AsBytes("by hand"));
        const size_t copies = Copies().Count();

        Launch();
        WaitForPopup<ConfirmationPopup>();
        EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), AllOf(HasSubstr(file.filename()), HasSubstr(says)));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + file.native())));
        EXPECT_EQ(Copies().Count(), copies + 1) << "a copy of its own, beside the earlier one";
        EXPECT_EQ(Files::ReadText(LatestCopy() / file.filename() / "left here"), "by hand");
        if (file == preferences) Picture("ConfirmationPopup-PreferencesAFolder");

        if (file != preferences) {
            remove_all(file);
            Files::Write(file, whole);
        }
        Ui.Tap("ConfirmationPopup/Yes");
        WaitUntilReady();
        EXPECT_EQ(Root().Player->Identifier, identifier) << "the save goes on";
        Quit();
    }
}

/// A save that was decided but not yet put in place when the game was killed, and a folder put in the way of one of its
/// files meanwhile: the next start finds the folder as damage, copies it aside with the save that waits, and can begin
/// anew.
TEST_F(StartupTest, AFolderInTheWayOfADecidedSaveIsDamageThatCanBeBegunAnew) {
    const std::string identifier = SaveANewPlayerAndQuit();
    const Path own = OwnRecord();
    ASSERT_FALSE(own.empty());
    const Path waiting = Folders::PersistentData() / "Save.complete";
    Files::CreateFolders(waiting);
    copy_file(own, waiting / own.filename());
    copy_file(Folders::PersistentData() / Lumo::Sdk::FileSet::c_recordName, waiting / Lumo::Sdk::FileSet::c_recordName);
    remove(own);
    Files::CreateFolders(own);
    Files::Write(own / "left here", AsBytes("by hand"));

    Launch();
    WaitForPopup<ConfirmationPopup>();
    EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
    EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(own.filename()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged: " + own.native())));
    EXPECT_EQ(Files::ReadText(LatestCopy() / own.filename() / "left here"), "by hand");
    EXPECT_TRUE(exists(LatestCopy() / "Save.complete" / own.filename())) << "the save that waits is in the copy";

    Ui.Tap("ConfirmationPopup/No");
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier);
    Quit();
    Launch();
    WaitUntilReady();
    EXPECT_FALSE(IsOpen<ConfirmationPopup>());
    // Not the replacement of a save still on its way.
    DeviceStorageService::Writer().Finish();
    EXPECT_FALSE(exists(waiting));
}

/// Without a copy, beginning anew would delete the only one: the save stays as it is until a copy can be made.
TEST_F(StartupTest, ADamagedSaveThatCannotBeCopiedAsideIsOnlyTriedAgain) {
    StartNewPlayer();
    Quit();
    const Bytes damaged = DamageThePrimaryModel();
    const Path copies = Folders::PersistentData() / "Damaged saves";
    Files::Write(copies, AsBytes("in the way of the copies"));

    Launch();
    for (int attempt = 0; attempt < 2; ++attempt) {
        WaitForPopup<NotificationPopup>();
        EXPECT_FALSE(IsOpen<ConfirmationPopup>()) << "nothing offers to begin anew";
        EXPECT_EQ(Ui.TextOf("NotificationPopup/Title"), "Your save is damaged");
        EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), AllOf(HasSubstr("Model.txt"), HasSubstr("no copy")));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Cannot set the damaged save aside")));
        EXPECT_EQ(Files::Read(DeviceStorageService::GetModelPath("")), damaged);
        if (attempt == 0) Picture("NotificationPopup-DamagedSaveWithoutCopy");
        if (attempt == 1) remove(copies);
        Ui.Tap("NotificationPopup/Ok");
    }
    WaitForPopup<ConfirmationPopup>();
    EXPECT_THAT(Ui.TextOf("ConfirmationPopup/Message"), HasSubstr(copies.native()));
    TakeErrors();
}

}  // namespace
}  // namespace Velmora
