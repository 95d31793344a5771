#include <atomic>
#include <thread>

#include "DeviceFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/WallClock.h"
#include "pipeline/device/CommandPipelineRecorder.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceContentService.h"
#include "pipeline/device/services/DeviceDiscoveryService.h"
#include "pipeline/device/services/DeviceLoggingService.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "pipeline/device/services/FileSet.h"
#include "service/commands/ModelCommandContext.h"
#include "service/messages/LumoMessageReader.h"
#include "support/core/Failure.h"
#include "support/core/Gate.h"
#include "support/core/HeldFile.h"
#include "support/core/LongPath.h"
#include "support/core/NoNewThreads.h"
#include "support/core/TemporaryFolder.h"

namespace {

using namespace Lumo::Sdk;
using namespace Sample;
using namespace Testing;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

struct OfflineTest : DeviceTest {
    /// Runs frames until the disk is told as not answering, which a read given up tells once it has been out for
    /// longer than a slow disk takes.
    void RunUntilToldUnanswered() {
        for (int frame = 0; frame < 400 && Engine::SaveHealth::Now() != Engine::SaveProblem::NoAnswer; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Headless.RunFrame();
        }
    }

    void Play() {
        Start(true);
        Pipeline->OnSharedModel.Add([this](Guid id, const Shared<SharedModel>& model) {
            ClubId = id;
            Mirror = model.Cast<Club>();
        });
        Settle();
    }

    /// Quits, and waits for every save handed over, as a process's end does: a test that changes the disk after the
    /// quit is not undone by a save still on its way.
    static void Quit() {
        Engine::Application::Quit();
        DeviceStorageService::Writer().Finish();
    }

    void Restart() {
        Quit();
        Headless.Restart();
        Play();
    }

    void Settle() { Headless.RunFrames(10); }

    /// Earns five coins and starts saving them, with the writer held on `disk` before its first step.
    void HoldASaveOn(Gate& disk) {
        DeviceStorageService::Writer().SetBeforeStep([&disk] { disk.Pass(); });
        Earn(5);
        Pipeline->StartSavingModels();
        ASSERT_TRUE(disk.WaitForArrival());
    }

    void RunScript(Action<ModelCommandContext&> script) {
        Pipeline->ExecuteCommand(New<ScriptCommand>(std::move(script)));
        Settle();
    }

    void VisitForACoin(int times) {
        VisitSharedCommand visit;
        visit.Reward = New<GrantCommand>();
        visit.Reward->Purse = Root()->Purse;
        visit.Reward->Coins = 1;
        RunScript([&](ModelCommandContext& context) {
            for (int i = 0; i < times; ++i) context.PublishCommand(ClubId, visit);
        });
    }

    Guid ClubId;
    Shared<Club> Mirror;
};

TEST_F(OfflineTest, APlayerSurvivesARestartAndHoursOfIdling) {
    Play();
    Earn(5);
    Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
    Restart();

    EXPECT_EQ(Root()->Purse->Coins, 5);
    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    for (int second = 0; second < 7200; ++second) Headless.RunFrame(1);
    EXPECT_THAT(Root()->Chest->Items, SizeIs(1));
    EXPECT_EQ(Pipeline->State(), ConnectionState::Connected);
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(OfflineTest, SharedModelsAreKeptAndEachSharedCommandPaysOnce) {
    Play();
    RunScript([](ModelCommandContext& context) { context.CreateSharedModel(Club()); });
    VisitForACoin(3);
    EXPECT_EQ(Root()->Purse->Coins, 3);

    RunScript([&](ModelCommandContext& context) { context.UnloadSharedModel(ClubId); });
    Restart();
    RunScript([&](ModelCommandContext& context) { context.LoadSharedModel(ClubId); });
    VisitForACoin(1);
    EXPECT_EQ(Mirror->Visits, 4);
    EXPECT_EQ(Root()->Purse->Coins, 4);
}

/// A stored shared model that the disk does not answer waits in its place, and loads as stored once the disk answers:
/// never as none, which the next save would keep.
TEST_F(OfflineTest, ASharedModelThatTheDiskDoesNotAnswerWaitsForIt) {
    Play();
    RunScript([](ModelCommandContext& context) { context.CreateSharedModel(Club()); });
    VisitForACoin(3);
    RunScript([&](ModelCommandContext& context) { context.UnloadSharedModel(ClubId); });
    Restart();
    Mirror = nullptr;

    HeldFile club(DeviceStorageService::GetModelPath(ClubId.ToString()), HeldFile::Keeps);
    RunScript([&](ModelCommandContext& context) { context.LoadSharedModel(ClubId); });
    EXPECT_FALSE(Mirror);
    club.Release();
    for (int frame = 0; frame < 2000 && !Mirror; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Headless.RunFrame();
    }
    ASSERT_TRUE(Mirror);
    EXPECT_EQ(Mirror->Visits, 3);
    EXPECT_THAT(Errors, IsEmpty());
}

TEST_F(OfflineTest, AReloadedSharedModelHoldsWhatWasPublishedBeforeTheReload) {
    Play();
    RunScript([](ModelCommandContext& context) { context.CreateSharedModel(Club()); });
    RunScript([&](ModelCommandContext& context) {
        context.PublishCommand(ClubId, VisitSharedCommand());
        context.UnloadSharedModel(ClubId);
        context.LoadSharedModel(ClubId);
    });
    EXPECT_EQ(Mirror->Visits, 1);
}

TEST_F(OfflineTest, ASaveLargerThanAnyOtherMessageLoads) {
    Play();
    Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
    const Path save = DeviceStorageService::GetModelPath(ToText(Root()->Chest.RefId()));
    Restart();

    // Padded by hand, since writing so large a model would enlarge the message buffer as a fresh start does not.
    Bytes padded = Files::Read(save);
    padded.resize(6 << 20);
    FileSet(save.parent_path()).Replace({{save.filename(), padded}});
    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    // A loaded machine may read so large a file for longer than a frame waits for the disk.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !Root()->Chest.IsAttached() && Errors.empty() && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Headless.RunFrame();
    }
    EXPECT_THAT(Errors, IsEmpty());
    EXPECT_TRUE(Root()->Chest.IsAttached());
}

TEST_F(OfflineTest, RepliesKeepComingAfterTheErrorHandlerHasThrown) {
    Pipeline = DeviceCommandPipeline::Create(New<Game>(), true);
    PipelineOptions options = Options();
    options.OnError = [](SdkTransportError, const std::string&) { throw InvalidOperationException("No popup"); };
    Pipeline->Setup(options).CreateSession({});
    Settle();

    int answers = 0;
    Pipeline->SendClientAnalytics({}, [](LumoMessageReader& result) { result.ReadGuid(); });
    Pipeline->SendClientAnalytics({}, [&](LumoMessageReader&) { ++answers; });
    Settle();
    EXPECT_EQ(answers, 1);
    TakeErrors();
}

TEST_F(OfflineTest, EveryKindOfRequestIsAnsweredAlsoAcrossAResume) {
    Play();
    RunScript([](ModelCommandContext& context) {
        for (int i = 0; i < 5; ++i) context.CreateSharedModel(Club());
    });
    DeviceCommandPipeline::OfflineTransportOf(Pipeline)->LocalRecords = [](const DiscoveryQuery& query) {
        return query.Parameters.Contains("me") ? List<Bytes>{ToBytes("{}")} : List<Bytes>();
    };

    List<std::string> answers;
    const auto count = [&](const List<Shared<Item>>& items) { answers.Add(ToText(items.Count())); };
    Pipeline->ForceReconnect();
    Pipeline->LoadContent<Item>("Lamp", true, [&](const Shared<Item>& item) { answers.Add(item->Name); });
    Pipeline->Discover<Item>("All", {}, count);
    Pipeline->GetDiscoverable<Item>({"me"}, count);
    Pipeline->SendClientAnalytics({}, [&](LumoMessageReader&) { answers.Add("uploaded"); });
    Settle();
    EXPECT_THAT(answers, ElementsAre("uploaded", "Lamp", "0", "1"));

    for (const char* path : {"Missing", "../Lamp"}) {
        EXPECT_THAT(FailureOf([&] { Pipeline->LoadContent("Item", path, true, {}); }), StartsWith("Failed to load "));
    }
}

/// The pipeline's own events go out offline as online; their acknowledgements take no reply's frame, so a burst of
/// uploads holds back no load behind it.
TEST_F(OfflineTest, AnalyticsUploadsHoldNoReplyBack) {
    Play();
    int acknowledged = 0;
    for (int i = 0; i < 10; ++i) Pipeline->SendClientAnalytics({}, [&](LumoMessageReader&) { ++acknowledged; });
    std::string loaded;
    Pipeline->LoadContent<Item>("Lamp", true, [&](const Shared<Item>& item) { loaded = item->Name; });
    Headless.RunFrame();
    EXPECT_EQ(acknowledged, 10);
    Settle();
    EXPECT_EQ(loaded, "Lamp");
    EXPECT_THAT(Errors, IsEmpty());
}

/// Packaged content is copied into the temporary cache by the content cache's writer: while its disk holds every
/// change, the content loads from what the writer holds and nothing is written beside it, and once the disk answers the
/// copy lands whole and the cache holds the packaged bytes. A copy that cannot be written leaves no old one in its
/// place.
TEST_F(OfflineTest, PackagedContentIsCopiedByTheCachesWriterAndNeverReadHalfWrittenOrOld) {
    Play();
    const Path copy = Engine::Folders::TemporaryCache() / "Lamp";
    const Bytes lamp = Files::Read(Package.Root() / "Lamp");
    List<std::string> names;
    const auto keepName = [&](const Shared<Item>& item) { names.Add(item->Name); };
    {
        Gate disk;
        DeviceContentCache::Writer().SetBeforeStep([&] { disk.Pass(); });
        Pipeline->LoadContent<Item>("Lamp", true, keepName);
        Settle();
        EXPECT_THAT(names, ElementsAre("Lamp"));
        EXPECT_FALSE(exists(copy)) << "written beside the writer, on a disk that holds every change";
        disk.Open();
        DeviceContentCache::Writer().Finish();
        DeviceContentCache::Writer().SetBeforeStep([] {});
    }
    EXPECT_EQ(Files::Read(copy), lamp);
    EXPECT_EQ(Files::Read(Engine::Folders::PersistentData() / "ContentCache/Item" / (ToHex(Md5(lamp)) + ".txt")), lamp);

    Write("Lantern", R"({"Name":"Lantern"})");
    const Path old = Engine::Folders::TemporaryCache() / "Lantern";
    Files::Write(old, AsBytes(R"({"Name":"Old lantern"})"));
    Files::CreateFolders(Path(old) += ".tmp");
    Pipeline->LoadContent<Item>("Lantern", true, keepName);
    Settle();
    DeviceContentCache::Writer().Finish();
    EXPECT_THAT(names, ElementsAre("Lamp", "Lantern"));
    EXPECT_FALSE(exists(old)) << "the old copy stands for the new";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("WriteFile")));
}

TEST_F(OfflineTest, ARequestThatCannotBeSentHoldsUpNoOtherAndIsNotSentAgain) {
    Play();
    List<std::string> answers;
    const auto keepName = [&](const Shared<Item>& item) { answers.Add(item->Name); };
    EXPECT_THAT(FailureOf([&] { Pipeline->LoadContent<Item>("Gone", true, keepName); }), StartsWith("Failed to load "));

    // Waiting while reconnecting, so that they first leave with the resume, and again with the next session.
    Pipeline->ForceReconnect();
    Pipeline->LoadContent<Item>("Missing", true, keepName);
    Pipeline->LoadContent<Item>("Lamp", true, keepName);
    Settle();
    EXPECT_THAT(answers, ElementsAre("Lamp"));
    EXPECT_THAT(std::exchange(Errors, {}), ElementsAre(StartsWith("Unknown: Failed to send request ")));

    Pipeline->Logout();
    Pipeline->LoadContent<Item>("Missing", true, keepName);
    Pipeline->CreateSession(DeviceToken);
    Settle();
    EXPECT_EQ(SessionsCreated, 2);
    EXPECT_THAT(Errors, ElementsAre(StartsWith("Unknown: Failed to send request ")));
    TakeErrors();
}

TEST_F(OfflineTest, ADamagedSaveIsReportedAndLeftAsItIs) {
    const Path save = DeviceStorageService::GetModelPath("");
    for (const std::string_view damage : {"", "garbage"}) {
        Files::Write(save, AsBytes(damage));
        Play();
        DeviceCommandPipeline::Destroy(Pipeline);
        EXPECT_THAT(std::exchange(Errors, {}), SizeIs(1));
        EXPECT_EQ(Files::ReadText(save), damage);
    }
    remove(save);
    Files::CreateFolders(save);
    Play();
    EXPECT_THAT(Errors, SizeIs(1)) << "unreadable";
    EXPECT_EQ(SessionsCreated, 0);
    TakeErrors();
}

/// A save that a new player would replace: whatever is missing or changed, nothing is served, nothing overwritten.
TEST_F(OfflineTest, ASaveThatIsNotAsItWasWrittenIsReportedAndKept) {
    const auto flipByte = [](const Path& file) {
        Bytes bytes = Files::Read(file);
        bytes[bytes.size() - 3] ^= 0x20;
        Files::Write(file, bytes);
    };
    const auto missing = [](const Path& file) { remove(file); };
    const struct {
        const char* Name;
        bool OfChest;
        std::function<void(const Path&)> Damage;
    } cases[] = {
        {"a missing primary file", false, missing},
        {"a flipped byte in the primary file", false, flipByte},
        {"a flipped byte in a referenced model", true, flipByte},
        {"a missing referenced model", true, missing},
    };
    for (const auto& damage : cases) {
        const Path device = Engine::Folders::PersistentData();
        for (const auto& entry : std::filesystem::directory_iterator(device)) remove_all(entry.path());
        Play();
        Earn(7);
        Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
        const Path file = DeviceStorageService::GetModelPath(damage.OfChest ? ToText(Root()->Chest.RefId()) : "");
        Quit();
        ASSERT_TRUE(exists(file)) << damage.Name;

        damage.Damage(file);
        std::map<Path, Bytes> before;
        for (const auto& entry : std::filesystem::directory_iterator(device))
            if (entry.is_regular_file()) before[entry.path()] = Files::Read(entry.path());
        EXPECT_EQ(DeviceStorageService::FindDamage().value_or(Path()), file) << damage.Name;

        Headless.Restart();
        Play();
        if (damage.OfChest) {
            Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
            Settle();
        }
        Quit();
        EXPECT_THAT(std::exchange(Errors, {}), ElementsAre(HasSubstr(file.native()))) << damage.Name;
        TakeErrors();
        for (const auto& [path, bytes] : before) EXPECT_EQ(Files::Read(path), bytes) << damage.Name << path;
        Headless.Restart();
    }
}

/// A save from before the record is recorded as it stands by its first save, but never a model that does not read: the
/// save fails and leaves it as it is, for the next start to find.
TEST_F(OfflineTest, NoRecordVouchesForAModelThatDoesNotRead) {
    Play();
    Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
    const Path chest = DeviceStorageService::GetModelPath(ToText(Root()->Chest.RefId()));
    Quit();
    const Path record = Engine::Folders::PersistentData() / FileSet::c_recordName;
    remove(record);
    const Bytes whole = Files::Read(chest);
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2));
    Files::Write(chest, cut);
    EXPECT_EQ(DeviceStorageService::FindDamage().value_or(Path()), chest);

    Headless.Restart();
    Play();
    Earn(3);
    Pipeline->SaveModels();
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("Failed to save the models"), HasSubstr(chest.native()))));
    EXPECT_FALSE(exists(record));
    EXPECT_EQ(Files::Read(chest), cut);

    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    Settle();
    EXPECT_THAT(Errors, ElementsAre(HasSubstr(chest.native()))) << "the session meets it too";
}

/// Earlier builds left an empty record when they removed the last recorded file. Beside the device's other files and no
/// model, it is an empty save, in which a new player begins and is saved.
TEST_F(OfflineTest, AnEmptyRecordWithoutModelsBesideItIsAnEmptySave) {
    const Path record = Engine::Folders::PersistentData() / FileSet::c_recordName;
    Files::Write(record, {});
    Files::Write(Engine::Folders::PersistentData() / "preferences.json", AsBytes("{}"));
    EXPECT_EQ(DeviceStorageService::FindDamage().value_or(Path()), Path());

    Play();
    Earn(1);
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    EXPECT_THAT(Files::ReadText(record), StartsWith("files:"));
    EXPECT_THAT(Errors, IsEmpty());
}

/// A save that the writer cannot take in, as when its thread cannot start, is tried again by itself as a failed one is.
TEST_F(OfflineTest, ModelsThatTheWriterCouldNotTakeInAreSavedAgainByThemselves) {
    const Path primary = DeviceStorageService::GetModelPath("");
    // The content cache's writer, which would fail to start as well, is of no interest here; nor are the reads of the
    // save, which get no answer while no thread can start.
    Lumo::Sdk::DeviceContentService::Instance();
    Play();
    {
        const NoNewThreads none;
        Earn(5);
        Pipeline->StartSavingModels();
        EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::Other);
        Headless.RunFor(Engine::SaveHealth::c_firstRetry + 0.5);
        EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::Other) << "a try that fails again is told";
    }
    EXPECT_FALSE(exists(primary));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Failed to save the models"), HasSubstr("Failed to save the models")));
    Headless.RunFor(Engine::SaveHealth::c_firstRetry * 2 + 0.5);
    DeviceStorageService::Writer().Finish();
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
    Restart();
    EXPECT_EQ(Root()->Purse->Coins, 5);
}

/// The failed save that the writer keeps holds the newest bytes of a model: a read serves them, and the next save
/// writes them, rather than the bytes kept for the save before they were collected.
TEST_F(OfflineTest, AModelCollectedIntoASaveThatTheWriterCouldNotTakeInReadsAsItsNewestBytes) {
    DeviceLoggingService logging("Storage");
    DeviceStorageService storage(logging);
    {
        const NoNewThreads none;
        storage.KeepForNextSave("7", AsBytes("kept"));
        storage.SaveTogether([&] { storage.SaveModel("7", AsBytes("newest")); });
    }
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to save the models")));
    EXPECT_EQ(AsText(storage.ReadModel("7").value_or(Bytes())), "newest");

    storage.SaveTogether([] {});
    storage.FinishSaving();
    EXPECT_EQ(Files::ReadText(DeviceStorageService::GetModelPath("7")), "newest");
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
}

/// A disk that stops answering holds up its save and nothing else: asking for the next save waits a moment at most, and
/// a model that the writer does not hold is read from the disk as it stands. Both saves land once the disk answers.
TEST_F(OfflineTest, ASaveThatTheDiskHoldsHoldsUpNeitherTheNextSaveNorARead) {
    Play();
    Pipeline->ExecuteCommand(New<StoreItemCommand>(Root()));
    Restart();
    Gate disk;
    DeviceStorageService::Writer().SetBeforeStep([&] { disk.Pass(); });
    Earn(5);
    Pipeline->StartSavingModels();
    ASSERT_TRUE(disk.WaitForArrival());

    const auto asked = std::chrono::steady_clock::now();
    Earn(2);
    Pipeline->SaveModels();
    Pipeline->LoadModel(Root()->Chest, [](const Shared<Chest>&) {});
    Settle();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_THAT(Root()->Chest->Items, SizeIs(1));

    disk.Open();
    Restart();
    EXPECT_EQ(Root()->Purse->Coins, 7);
    EXPECT_THAT(Errors, IsEmpty());
}

/// A model that the disk does not answer is neither a new player nor an error: its reply waits, frames go on and the
/// heartbeats pass it, so that the session lives through a long hold, and the model loads once the disk answers.
TEST_F(OfflineTest, AModelThatTheDiskDoesNotAnswerWaitsWhileTheSessionLives) {
    Play();
    Earn(5);
    Quit();
    HeldFile model(DeviceStorageService::GetModelPath(""), HeldFile::Keeps);
    Headless.Restart();
    const auto started = std::chrono::steady_clock::now();
    Start(true);
    for (int second = 0; second < 120; ++second) Headless.RunFrame(1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(Pipeline->Primary());
    EXPECT_EQ(Pipeline->State(), ConnectionState::Connected);
    EXPECT_FALSE(DeviceStorageService::IsAnswering());
    RunUntilToldUnanswered();
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoAnswer);

    model.Release();
    for (int frame = 0; frame < 2000 && !Pipeline->Primary(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Headless.RunFrame();
    }
    ASSERT_TRUE(Pipeline->Primary());
    EXPECT_EQ(Root()->Purse->Coins, 5);
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
    EXPECT_THAT(Errors, IsEmpty());
}

/// On a disk that holds the save, checking it gives up after a moment, copying it aside waits for the writer without
/// keeping the caller, and a deletion waits a moment at most: both are done in turn once the disk answers, the copy
/// whole, and reads meanwhile find the files gone, whatever the disk still holds.
TEST_F(OfflineTest, ADiskThatHoldsTheSaveKeepsNoCheckCopyOrDeletionWaiting) {
    Play();
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    const Path device = Engine::Folders::PersistentData();
    const std::string own = "Discovery_PlayerDataInfoDiscovery_00ff00ff-00ff-00ff-00ff-00ff00ff00ff.txt";
    Gate disk;
    DeviceStorageService::Writer().SetBeforeStep([&] { disk.Pass(); });
    Earn(5);
    Pipeline->StartSavingModels();
    ASSERT_TRUE(disk.WaitForArrival());
    SaveWriter::Save record{.Folder = device};
    record.Files.Add(own, ToBytes("{}"));
    DeviceStorageService::SaveFiles(std::move(record));

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(DeviceStorageService::FindDamage()) << "not checked";
    const std::shared_future<Path> copying = DeviceStorageService::SetDamagedSaveAside();
    DeviceStorageService::ClearClientStorage();
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3));
    EXPECT_NE(copying.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "copied while held";
    EXPECT_TRUE(exists(DeviceStorageService::GetModelPath(""))) << "still on the disk";
    EXPECT_FALSE(DeviceStorageService::ReadSaved("Model.txt"));
    EXPECT_FALSE(DeviceStorageService::ReadSaved(own));

    disk.Open();
    DeviceStorageService::Writer().Finish();
    EXPECT_FALSE(exists(DeviceStorageService::GetModelPath("")));
    EXPECT_TRUE(exists(copying.get() / "Model.txt")) << "copied once the disk answers, before the deletion";
    EXPECT_FALSE(exists(device / own));
    EXPECT_FALSE(DeviceStorageService::FindDamage());
    TakeErrors();
}

/// A read leaves a replacement that waits to be put in place to the writer: it reads the file as decided, and changes
/// nothing on a disk that may hold every change for as long as it does not answer.
TEST_F(OfflineTest, AReadOfASaveThatWaitsToBePutInPlaceChangesNothingOnTheDisk) {
    Play();
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    const Path device = Engine::Folders::PersistentData();
    const Path waiting = device / "Save.complete";
    const std::string primary = DeviceStorageService::GetModelPath("").filename();
    const Bytes earlier = Files::Read(device / primary);
    const Bytes earlierRecord = Files::Read(device / FileSet::c_recordName);
    // The later save, decided but not put in place.
    Earn(3);
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    Files::CreateFolders(waiting);
    rename(device / primary, waiting / primary);
    rename(device / FileSet::c_recordName, waiting / FileSet::c_recordName);
    Files::Write(device / primary, earlier);
    Files::Write(device / FileSet::c_recordName, earlierRecord);

    const Optional<Bytes> read = DeviceStorageService::ReadSaved(primary);
    EXPECT_THAT(AsText(read.value_or(Bytes())), HasSubstr(R"("Coins":3)")) << "read as decided";
    EXPECT_TRUE(exists(waiting / primary)) << "moved into place by the read";
    EXPECT_EQ(Files::Read(device / primary), earlier);

    Earn(1);
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    EXPECT_FALSE(exists(waiting)) << "the writer puts it in place";
    EXPECT_THAT(Errors, IsEmpty());
}

/// What a run before left of a save on its way (a kill during a hold) is put in place by the writer: the start's check
/// changes nothing on the disk itself, which may hold every change for as long as it does not answer.
TEST_F(OfflineTest, TheChecksOfTheSaveLeaveWhatARunBeforeLeftToTheWriter) {
    Play();
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    const Path staging = Engine::Folders::PersistentData() / "Save.staging";
    Files::CreateFolders(staging);
    Files::Write(staging / "Model.txt", AsBytes("cut"));
    Gate disk;
    DeviceStorageService::Writer().SetBeforeStep([&] { disk.Pass(); });

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(DeviceStorageService::FindDamage()) << "not checked";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
    EXPECT_TRUE(exists(staging)) << "removed on the main thread";

    disk.Open();
    EXPECT_FALSE(DeviceStorageService::FindDamage());
    EXPECT_FALSE(exists(staging));
    EXPECT_THAT(Errors, IsEmpty());
}

/// A disk that answers one save and holds the next: saving is told to work again only once that one lands too.
TEST_F(OfflineTest, SavingIsToldToWorkAgainOnlyOnceNoSaveWaits) {
    Play();
    Gate first;
    Gate second;
    DeviceStorageService::Writer().SetUnanswered(std::chrono::milliseconds(50));
    DeviceStorageService::Writer().SetBeforeStep([&] { first.Pass(); });
    Earn(5);
    Pipeline->StartSavingModels();
    ASSERT_TRUE(first.WaitForArrival());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Headless.RunFrames(2);
    ASSERT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoAnswer);
    DeviceStorageService::Writer().SetBeforeStep([&] { second.Pass(); });
    Earn(2);
    Pipeline->StartSavingModels();

    first.Open();
    ASSERT_TRUE(second.WaitForArrival()) << "the first save landed";
    Headless.RunFrames(2);
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoAnswer) << "the second is still on its way";
    second.Open();
    DeviceStorageService::Writer().Finish();
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
    Restart();
    EXPECT_EQ(Root()->Purse->Coins, 7);
    TakeErrors();
}

/// A read that the disk did not answer comes back while a save handed over still waits on the disk: the disk answers,
/// but saving is told to work again only once that save lands too.
TEST_F(OfflineTest, TheDiskAnsweringAReadAgainIsNotToldAsSavedWhileASaveWaits) {
    Play();
    Pipeline->SaveModels();
    DeviceStorageService::Writer().Finish();
    Gate disk;
    HoldASaveOn(disk);

    // A file that this run does not know yet is read beside the writer.
    const std::string record = "Discovery_PlayerDataInfoDiscovery_unknown.txt";
    Files::Write(Engine::Folders::PersistentData() / record, AsBytes("{}"));
    HeldFile held(Engine::Folders::PersistentData() / record, HeldFile::Keeps);
    EXPECT_THROW(DeviceStorageService::ReadSaved(record), DiskNotAnsweringException);
    RunUntilToldUnanswered();
    ASSERT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoAnswer);
    held.Release();
    for (int frame = 0; frame < 2000 && !DeviceStorageService::IsAnswering(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Headless.RunFrame();
    }
    ASSERT_TRUE(DeviceStorageService::IsAnswering());
    Headless.RunFrames(2);
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoAnswer) << "the save is still on its way";

    disk.Open();
    DeviceStorageService::Writer().Finish();
    Headless.RunFrames(2);
    EXPECT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
    TakeErrors();
}

/// A save that failed before a reload is still the newest of its files, though the reload read the disk's into what
/// this run knows: once it is written again, a late read beside a later save on the disk gets what it wrote.
TEST_F(OfflineTest, ASaveWrittenAgainAfterAReloadIsWhatALateReadGets) {
    Play();
    const Path device = Engine::Folders::PersistentData();
    const std::string own = "Discovery_PlayerDataInfoDiscovery_00ff00ff-00ff-00ff-00ff-00ff00ff00ff.txt";
    const auto save = [&](const std::string& name, std::string_view text) {
        SaveWriter::Save files{.Folder = device};
        files.Files.Add(name, ToBytes(text));
        DeviceStorageService::SaveFiles(std::move(files));
    };
    save(own, R"({"PlayerName":"Ines"})");
    DeviceStorageService::Writer().Finish();
    DeviceStorageService::Writer().SetBeforeStep(
        [] { throw FileSystemException("The disk is full", std::make_error_code(std::errc::no_space_on_device)); });
    save(own, R"({"PlayerName":"Ines Calloway"})");
    DeviceStorageService::Writer().Finish();
    ASSERT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::NoSpace);

    EXPECT_FALSE(DeviceStorageService::FindDamage()) << "as a reload checks the save";
    DeviceStorageService::Writer().SetBeforeStep([] {});
    Headless.RunFor(Engine::SaveHealth::c_firstRetry + 0.5);
    DeviceStorageService::Writer().Finish();
    ASSERT_EQ(Engine::SaveHealth::Now(), Engine::SaveProblem::None);
    ASSERT_THAT(Files::ReadText(device / own), HasSubstr("Calloway"));

    Gate disk;
    DeviceStorageService::Writer().SetBeforeStep([&] { disk.Pass(); });
    save("Discovery_PlayerDataInfoDiscovery_other.txt", "{}");
    ASSERT_TRUE(disk.WaitForArrival());
    EXPECT_THAT(AsText(DeviceStorageService::ReadSaved(own).value_or(Bytes())), HasSubstr("Calloway"));
    disk.Open();
    DeviceStorageService::Writer().Finish();
    TakeErrors();
}

/// A read beside a writer that replaces the set meets the bytes before or after, and never a file on its way into
/// place.
TEST(FileSetTest, AReadBesideAReplacementReadsTheOldOrTheNewBytes) {
    const TemporaryFolder folder;
    const FileSet files(folder.Root());
    files.Replace({{"a", ToBytes("0")}, {"b", ToBytes("0")}});
    std::atomic<bool> isDone = false;
    std::jthread writer([&] {
        for (int turn = 1; !isDone; ++turn) {
            const Bytes bytes = ToBytes(std::to_string(turn % 2));
            files.Replace({{"a", bytes}, {"b", bytes}});
        }
    });
    int failures = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
         std::chrono::steady_clock::now() < until;) {
        try {
            const std::string a(AsText(files.Read("a").value_or(Bytes())));
            if (a != "0" && a != "1") ++failures;
        } catch (const std::exception&) {
            ++failures;
        }
    }
    isDone = true;
    EXPECT_EQ(failures, 0);
}

/// On a disk that does not answer, even a look at another file of the folder waits for the change that the writer began
/// there: a read beside the writer on the disk serves what this run last read or handed over, and does not touch it.
TEST_F(OfflineTest, AReadBesideAWriterOnTheDiskServesWhatThisRunKnows) {
    Play();
    const Path device = Engine::Folders::PersistentData();
    const std::string own = "Discovery_PlayerDataInfoDiscovery_00ff00ff-00ff-00ff-00ff-00ff00ff00ff.txt";
    SaveWriter::Save record{.Folder = device};
    record.Files.Add(own, ToBytes(R"({"PlayerName":"Ines"})"));
    DeviceStorageService::SaveFiles(std::move(record));
    DeviceStorageService::Writer().Finish();
    Gate disk;
    HoldASaveOn(disk);

    // What the disk would answer, if it answered.
    const Bytes stored = Files::Read(device / own);
    Files::Write(device / own, AsBytes(R"({"PlayerName":"Someone else"})"));
    Optional<Bytes> read;
    EXPECT_NO_THROW(read = DeviceStorageService::ReadSaved(own));
    EXPECT_EQ(read.value_or(Bytes()), stored);
    Files::Write(device / own, stored);
    disk.Open();
    DeviceStorageService::Writer().Finish();
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

/// The copy of a damaged save holds the preferences as they were last handed over, though their writer still holds
/// them from the disk: they say who the player is.
TEST_F(OfflineTest, ACopyOfADamagedSaveHoldsThePreferencesStillOnTheirWayToTheDisk) {
    Play();
    Gate disk;
    Engine::Preferences::Writer().SetBeforeStep([&] { disk.Pass(); });
    Engine::Preferences::SetString("Detective", "Ines Calloway");
    Engine::Preferences::Save();
    ASSERT_TRUE(disk.WaitForArrival());

    const Path copy = DeviceStorageService::SetDamagedSaveAside().get();
    disk.Open();
    ASSERT_TRUE(exists(copy / "preferences.json"));
    EXPECT_THAT(Files::ReadText(copy / "preferences.json"), HasSubstr("Ines Calloway"));
}

// Logged out, as by a failure, a pipeline still runs commands, and the quit logs it out again.
TEST_F(OfflineTest, WhatIsPlayedAfterALogoutIsSavedAtQuit) {
    Play();
    Pipeline->Logout();
    Earn(9);
    Restart();
    EXPECT_EQ(Root()->Purse->Coins, 9);
}

TEST_F(OfflineTest, AReturnFromAPauseTicksAtOnceAndNothingIsRecorded) {
    const TemporaryFolder recordings;
    Engine::Preferences::SetInt(CommandPipelineRecorder::c_prefsEnabled, 1);
    Engine::Preferences::SetString(CommandPipelineRecorder::c_prefsPath, recordings.Root());
    Play();
    EXPECT_TRUE(Logged.Mentions("Recording command pipeline is enabled, but was suppressed due to offline mode"));
    EXPECT_TRUE(std::filesystem::is_empty(recordings.Root()));

    Engine::WallClock::Advance(std::chrono::minutes(6));
    Engine::Application::SetPaused(true);
    EXPECT_THAT(Errors, IsEmpty());
    Engine::Application::SetPaused(false);
    EXPECT_THAT(Errors, ElementsAre("ForcedDisconnect: Idle Timeout"));
}

TEST(FileSet, ASaveInterruptedAtAnyStepLeavesAWholeSet) {
    const auto setOf = [](std::string_view text) {
        return OrderedMap<std::string, Bytes>{{"a", ToBytes(text)}, {"b", ToBytes(text)}, {"c", ToBytes(text)}};
    };
    const auto dyingAt = [](int step) {
        return [step]() mutable {
            if (step-- == 0) throw IOException("killed");
        };
    };

    List<std::string> outcomes;
    for (int step = 0; step < 14; ++step) {
        for (int recoveryStep = 0; recoveryStep < 5; ++recoveryStep) {
            const TemporaryFolder folder;
            FileSet(folder.Root()).Replace(setOf("old"));
            FailureOf([&] { FileSet(folder.Root(), dyingAt(step)).Replace(setOf("new")); });
            FailureOf([&] { FileSet(folder.Root(), dyingAt(recoveryStep)).Recover(); });
            const FileSet files(folder.Root());
            files.Recover();

            std::string outcome;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
                if (entry.path().filename() != FileSet::c_recordName) outcome += Files::ReadText(entry);
            EXPECT_THAT(files.FindDamage(), IsEmpty()) << "the record holds the set that is there";
            if (outcomes.empty() || outcomes.back() != outcome) outcomes.Add(outcome);
        }
    }
    EXPECT_THAT(outcomes, ElementsAre("oldoldold", "newnewnew"));
}

/// A file that the disk does not let be replaced stops the moves into place midway, after the save was decided: until
/// they are finished, every file reads as the set that the recovery leaves, without damage.
TEST(FileSet, ASetThatIsDecidedReadsAsDecidedBeforeItIsAllInPlace) {
    const OrderedMap<std::string, Bytes> old{{"a", ToBytes("old")}, {"b", ToBytes("old")}};
    for (int step = 0; step < 10; ++step) {
        const TemporaryFolder folder;
        FileSet(folder.Root()).Replace(old);
        FailureOf([&] {
            FileSet(folder.Root(), [step]() mutable {
                if (step-- <= 0) throw IOException("cannot be replaced");
            }).Replace({{"a", ToBytes("new")}, {"b", ToBytes("new")}});
        });
        const FileSet files(folder.Root());
        const Optional<Bytes> a = files.Read("a");
        const Optional<Bytes> b = files.Read("b");
        files.Recover();
        EXPECT_EQ(a, files.Read("a")) << step;
        EXPECT_EQ(b, files.Read("b")) << step;
        EXPECT_EQ(a, b) << step;
    }
}

/// The record is renamed into place whole, so one that is not whole was cut or changed later: it is damaged itself,
/// nothing it would vouch for reads unchecked, and no save writes over it. So is an empty one beside the files, since
/// every record written now has its count. A set without a record reads as it is.
TEST(FileSet, ARecordThatIsNotWholeIsDamageAndOneThatIsMissingIsAnEarlierSave) {
    const OrderedMap<std::string, Bytes> save{
        {"Model.txt", ToBytes("primary")}, {"Model7.txt", ToBytes("chest")}, {"Model42.txt", ToBytes("album")}};
    const struct {
        const char* Name;
        std::function<std::string(const std::string&)> Damage;
    } cases[] = {
        {"cut in half", [](const std::string& record) { return record.substr(0, record.size() / 2); }},
        {"cut before its last line ends",
         [](const std::string& record) { return record.substr(0, record.size() - 1); }},
        {"a digest cut short", [](const std::string& record) { return record.substr(0, 20) + record.substr(32); }},
        {"a line without a name", [](const std::string& record) { return record + std::string(32, 'a') + " \n"; }},
        {"a line of something else", [](const std::string& record) { return "Model.txt\n" + record; }},
        {"cut at the end of a line",
         [](const std::string& record) { return record.substr(0, record.rfind('\n', record.size() - 2) + 1); }},
        {"cut to its first line", [](const std::string& record) { return record.substr(0, record.find('\n') + 1); }},
        {"a count that is no number", [](const std::string& record) { return "files:x" + record.substr(7); }},
        {"cut to nothing", [](const std::string&) { return std::string(); }},
    };
    for (const auto& damage : cases) {
        const TemporaryFolder folder;
        const FileSet files(folder.Root());
        files.Replace(save);
        const Path record = folder.Root() / FileSet::c_recordName;
        const std::string damaged = damage.Damage(Files::ReadText(record));
        Files::Write(record, AsBytes(damaged));

        EXPECT_THAT(files.FindDamage(), ElementsAre(FileSet::c_recordName)) << damage.Name;
        for (const std::string& name : save.Keys()) {
            EXPECT_THROW(files.Read(name), DamagedFileException) << damage.Name << " " << name;
        }
        EXPECT_THROW(files.Replace({{"Model.txt", ToBytes("later")}}), DamagedFileException) << damage.Name;
        EXPECT_EQ(Files::ReadText(record), damaged) << damage.Name;
        EXPECT_EQ(Files::ReadText(folder.Root() / "Model.txt"), "primary") << damage.Name;
    }

    const TemporaryFolder folder;
    const FileSet files(folder.Root());
    files.Replace(save);
    remove(folder.Root() / FileSet::c_recordName);
    EXPECT_THAT(files.FindDamage(), IsEmpty());
    EXPECT_EQ(files.Read("Model7.txt").value_or(Bytes()), ToBytes("chest"));
}

/// Older builds wrote the record without its count, and an empty one once the last recorded file was removed: both
/// read as they did, and the next save writes the record whole.
TEST(FileSet, ARecordOfAnOlderBuildReadsAsItIs) {
    const TemporaryFolder folder;
    const FileSet files(folder.Root());
    const Path record = folder.Root() / FileSet::c_recordName;
    files.Replace({{"Model.txt", ToBytes("primary")}, {"Model7.txt", ToBytes("chest")}});
    const std::string whole = Files::ReadText(record);
    EXPECT_THAT(whole, StartsWith("files:2\n"));

    Files::Write(record, AsBytes(whole.substr(whole.find('\n') + 1)));
    EXPECT_THAT(files.FindDamage(), IsEmpty());
    EXPECT_EQ(files.Read("Model7.txt").value_or(Bytes()), ToBytes("chest"));
    Files::Write(folder.Root() / "Model7.txt", AsBytes("changed"));
    EXPECT_THAT(files.FindDamage(), ElementsAre("Model7.txt")) << "its entries still vouch for their files";
    files.Replace({{"Model7.txt", ToBytes("chest")}});
    EXPECT_EQ(Files::ReadText(record), whole);

    files.Remove({"Model.txt", "Model7.txt"});
    EXPECT_EQ(Files::ReadText(record), "files:0\n");
    Files::Write(record, {});
    files.Replace({{"Model.txt", ToBytes("primary")}});
    EXPECT_THAT(Files::ReadText(record), StartsWith("files:1\n"));
}

/// A folder whose path leaves no room for the set's own names holds no set, and writing one fails as any file operation
/// that the system refuses, which the writer tells as a save that cannot be written.
TEST(FileSet, AFolderWithNoRoomForItsNamesHoldsNoneAndRefusesToBeWritten) {
    const TemporaryFolder root;
    const FileSet files(FolderOfLength(root.Root(), 4090));
    EXPECT_FALSE(files.HasRecord());
    EXPECT_THAT(files.FindDamage(), IsEmpty());
    EXPECT_THROW(files.Replace({{"Model.txt", ToBytes("primary")}}), IOException);
}

/// Deleting a whole save: whatever a kill leaves of it is still checked against the record, and is never read as it is.
TEST(FileSet, ADeletionInterruptedAtAnyStepLeavesNoFileUnchecked) {
    const OrderedMap<std::string, Bytes> save{{"a", ToBytes("a")}, {"b", ToBytes("b")}, {"c", ToBytes("c")}};
    for (int step = 0; step < 12; ++step) {
        const TemporaryFolder folder;
        FileSet(folder.Root()).Replace(save);
        int steps = step;
        const bool isKilled = FailureOf([&] {
                                  FileSet(folder.Root(), [&] {
                                      if (steps-- == 0) throw IOException("killed");
                                  }).RemoveAll(save.Keys());
                              }) == "killed";
        const FileSet files(folder.Root());
        files.Recover();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Root())) {
            const std::string name = entry.path().filename();
            if (name != FileSet::c_recordName) EXPECT_TRUE(files.IsRecorded(name)) << name << " after step " << step;
        }
        if (!isKilled) EXPECT_TRUE(std::filesystem::is_empty(folder.Root())) << "after step " << step;
    }
}

}  // namespace
