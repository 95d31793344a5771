#include <gmock/gmock.h>

#include <thread>

#include "core/ScopeExit.h"
#include "engine/platform/Application.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "game/shell/AutoSave.h"
#include "game/shell/ShellPreferences.h"
#include "game/ux/popups/ConfirmationPopup.h"
#include "game/ux/popups/NotificationPopup.h"
#include "model/character/CharacterInventoryModel.h"
#include "model/character/CharacterModel.h"
#include "model/combat/CombatModel.h"
#include "model/combat/commands/BattleCommands.h"
#include "model/player/PlayerModel.h"
#include "pipeline/CommandPipeline.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "support/core/Gate.h"
#include "support/engine/SmallDisk.h"
#include "support/game/GameTest.h"

namespace Velmora {
namespace {

using namespace testing;

using Testing::SmallDisk;

/// A disk on which the saves of the game stop before their first change until the gate opens. Unless it is told
/// otherwise, it is slow rather than gone: a save that it holds is not told as one that the disk does not answer.
class HeldDisk : public Testing::Gate {
public:
    explicit HeldDisk(std::chrono::milliseconds unanswered = std::chrono::hours(1)) {
        Lumo::Sdk::DeviceStorageService::Writer().SetBeforeStep([this] { Pass(); });
        Lumo::Sdk::DeviceStorageService::Writer().SetUnanswered(unanswered);
    }
    ~HeldDisk() {
        Open();
        Lumo::Sdk::DeviceStorageService::Writer().Finish();
        Lumo::Sdk::DeviceStorageService::Writer().SetBeforeStep([] {});
        Lumo::Sdk::DeviceStorageService::Writer().SetUnanswered(Engine::SaveWriter::UnansweredOfNewWriters());
    }
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;
};

class SavingTest : public Testing::GameTest {
protected:
    /// Keeps how long the longest frame took in real time.
    void RunFrameWhileWaiting() override {
        const auto started = std::chrono::steady_clock::now();
        GameTest::RunFrameWhileWaiting();
        _longestFrame = std::max(_longestFrame, std::chrono::steady_clock::now() - started);
        _wasToldTheDiskDoesNotAnswer = _wasToldTheDiskDoesNotAnswer || SaysTheDiskDoesNotAnswer();
    }

    /// Runs frames for `seconds` of real time.
    void RunFramesFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        WaitUntil([until] { return std::chrono::steady_clock::now() >= until; });
    }

    static bool SaysTheDiskDoesNotAnswer() {
        return Game().GetLoadingState().find("does not answer") != std::string::npos;
    }

    std::chrono::steady_clock::duration _longestFrame{};
    bool _wasToldTheDiskDoesNotAnswer = false;

    /// What was logged, once the content cache's writer has done too: it writes beside the save, on the same disk, and
    /// logs what it could not write as it meets it.
    List<std::string> TakeErrors() {
        Lumo::Sdk::DeviceContentCache::Writer().Finish();
        return GameTest::TakeErrors();
    }

    /// As a crash or a power cut: the game gets neither a pause nor a quit in which to save.
    void KillAndStartAgain() {
        Headless.Restart();
        Launch();
        WaitUntilReady();
        LoadAllModels();
    }

    /// The notice that opens on its own after the next save of a change.
    std::string NoticeAfterASave(std::string_view picture = {}) {
        GiveCharacter("0013_Character_InesCalloway");
        return TakeNotice(picture);
    }

    /// Whether the next save of a change passes without a word.
    bool SavesSilently() {
        GiveCharacter("0013_Character_InesCalloway");
        Headless.RunFor(AutoSave::c_delay + 1);
        return !IsOpen<NotificationPopup>();
    }

    /// The model files and the save's record, as they are on the disk.
    static std::map<std::string, Bytes> SaveOnDisk() {
        std::map<std::string, Bytes> files;
        for (const auto& entry : std::filesystem::directory_iterator(Engine::Folders::PersistentData())) {
            const std::string name = entry.path().filename();
            if (entry.is_regular_file() && (name.starts_with("Model") || name.starts_with("Save."))) {
                files[name] = Files::Read(entry.path());
            }
        }
        return files;
    }

    static bool HasCharacter(int64_t refId) {
        return Root().CharacterInventoryDynamic->Inventory.Any(
            [refId](const auto& character) { return character->RefId == refId; });
    }
};

TEST_F(SavingTest, ProgressOfAFewSecondsAgoOutlivesAKill) {
    StartPastTutorial();
    LoadAllModels();
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Headless.RunFor(AutoSave::c_delay + 0.5);

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
}

/// A player who looks at another window has their progress saved at once, and not only once the timer of the save
/// runs out.
TEST_F(SavingTest, APauseSavesAtOnce) {
    StartPastTutorial();
    LoadAllModels();
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Engine::Application::SetPaused(true);
    Engine::Application::SetPaused(false);

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
}

/// Commands that keep coming less than the delay apart, as in a battle on auto, do not put off the save of the first.
TEST_F(SavingTest, AStreamOfCommandsDoesNotPutTheSaveOff) {
    StartPastTutorial();
    LoadAllModels();
    Headless.RunFor(AutoSave::c_delay + 0.5);
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    for (int command = 0; command < 6; ++command) {
        Headless.RunFor(AutoSave::c_delay / 2);
        GiveCharacter("0013_Character_InesCalloway");
    }

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
}

TEST_F(SavingTest, TheEndOfABattleIsSavedAtOnce) {
    StartPastTutorial();
    BeginBattleOfTheFirstCharacter();
    Headless.RunFor(AutoSave::c_delay + 0.5);
    KillAndStartAgain();
    ASSERT_TRUE(Root().Combat) << "the battle was saved while it went on";

    Game().Execute<Model::ForfeitCombatCommand>(Game().VelmoraModel);
    Game().Execute<Model::EndCombatCommand>(Game().VelmoraModel);
    Headless.RunFrame();
    KillAndStartAgain();
    EXPECT_FALSE(Root().Combat);
}

TEST_F(SavingTest, TheGamePlaysOnWhileASaveIsWrittenAndTheLastOfThoseAskedForMeanwhileWins) {
    StartPastTutorial();
    LoadAllModels();
    Lumo::Sdk::DeviceStorageService::Writer().Finish();
    const std::map<std::string, Bytes> before = SaveOnDisk();
    HeldDisk disk;
    const int64_t first = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Headless.RunFor(AutoSave::c_delay + 0.5);
    ASSERT_TRUE(disk.WaitForArrival()) << "the save began";

    const int64_t second = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Game().Pipeline->StartSavingModels();
    const int64_t third = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Headless.RunFor(AutoSave::c_delay + 0.5);
    EXPECT_TRUE(SaveOnDisk() == before) << "the frames went on while the save was held, and wrote nothing";

    disk.Open();
    Lumo::Sdk::DeviceStorageService::Writer().Finish();
    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(first) && HasCharacter(second) && HasCharacter(third));
}

/// A disk that stops answering holds up neither a focus change nor a quit, which ask for the save and go on; the run's
/// end waits for the disk, and so the next start has everything.
TEST_F(SavingTest, APauseAndAQuitDoNotWaitForAHeldSaveButTheEndOfTheRunDoes) {
    StartPastTutorial();
    LoadAllModels();
    HeldDisk disk;
    Engine::Preferences::Writer().SetBeforeStep([&] { disk.Pass(); });
    Engine::Preferences::Writer().SetUnanswered(std::chrono::hours(1));
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    Engine::Preferences::SetString(ShellPreferences::PlayerFullName, "Ines Calloway");
    Headless.RunFor(AutoSave::c_delay + 0.5);
    ASSERT_TRUE(disk.WaitForArrival());

    const auto waited = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_LT(waited([] { Engine::Application::SetPaused(true); }), std::chrono::seconds(2));
    Engine::Application::SetPaused(false);
    EXPECT_LT(waited(&Engine::Application::Quit), std::chrono::seconds(2));

    const std::jthread slowDisk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        disk.Open();
    });
    Headless.Restart();
    Launch();
    WaitUntilReady();
    LoadAllModels();
    EXPECT_TRUE(HasCharacter(recruit));
    EXPECT_EQ(Engine::Preferences::GetString(ShellPreferences::PlayerFullName), "Ines Calloway");
}

/// A save that the disk holds for seconds is told as a full disk is, with its own reason, and so is its landing.
TEST_F(SavingTest, ASaveThatTheDiskDoesNotAnswerIsToldAndSoIsItsLanding) {
    StartPastTutorial();
    LoadAllModels();
    HeldDisk disk(Engine::SaveWriter::c_unanswered);
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    EXPECT_THAT(TakeNotice("shell/SaveUnanswered"), AllOf(HasSubstr("not being saved"), HasSubstr("does not answer")));

    disk.Open();
    EXPECT_THAT(TakeNotice(), HasSubstr("saved again"));
    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
    TakeErrors();
}

TEST_F(SavingTest, APlayerIsToldOnceThatNothingIsSavedAndWhyAndOnceWhenItIsAgain) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartPastTutorial();
    LoadAllModels();

    FillTheDisk(disk);
    EXPECT_THAT(NoticeAfterASave("shell/SaveFailed"), AllOf(HasSubstr("not being saved"), HasSubstr("disk is full")));
    EXPECT_TRUE(SavesSilently()) << "told once";
    disk.Free();
    EXPECT_THAT(NoticeAfterASave(), HasSubstr("saved again"));

    disk.SetReadOnly(true);
    EXPECT_THAT(NoticeAfterASave(), AllOf(HasSubstr("not being saved"), HasSubstr("not allowed to write")));
    disk.SetReadOnly(false);
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    WaitForPopup<NotificationPopup>();
    EXPECT_THAT(Ui.TextOf("NotificationPopup/Title"), HasSubstr("saved again"));
    Headless.RunFor(AutoSave::c_delay + 0.5);

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
    TakeErrors();
}

/// Nothing tells the game that the disk has room again: it saves by itself within seconds, though the player does
/// nothing meanwhile, and says so.
TEST_F(SavingTest, AFreedDiskIsSavedWithoutAWordFromThePlayer) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartPastTutorial();
    LoadAllModels();

    FillTheDisk(disk);
    const int64_t recruit = GiveCharacter("0013_Character_InesCalloway")->RefId;
    EXPECT_THAT(TakeNotice(), HasSubstr("disk is full"));
    Headless.RunFor(Engine::SaveHealth::c_longestRetry * 2);
    disk.Free();
    Headless.RunFor(Engine::SaveHealth::c_longestRetry + 1);
    Lumo::Sdk::DeviceStorageService::Writer().Finish();
    Headless.RunFrame();
    ASSERT_TRUE(IsOpen<NotificationPopup>()) << "told without a command";
    EXPECT_THAT(TakeNotice("shell/SaveRestored"), HasSubstr("saved again"));

    KillAndStartAgain();
    EXPECT_TRUE(HasCharacter(recruit));
    TakeErrors();
}

/// The preferences hold who the player is: when the disk keeps them from being saved, the player hears of it in the one
/// notice for the disk, and hears that saving works again only once they are saved too.
TEST_F(SavingTest, PreferencesThatCannotBeSavedAreToldInTheOneNoticeForTheDisk) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartPastTutorial();
    LoadAllModels();

    FillTheDisk(disk);
    Engine::Preferences::SetString(ShellPreferences::PlayerFullName, "Ines Calloway");
    Engine::Preferences::Save();
    EXPECT_THAT(TakeNotice(), AllOf(HasSubstr("not being saved"), HasSubstr("disk is full")));
    EXPECT_TRUE(SavesSilently()) << "the models fail on the same disk, which was told";

    disk.Free();
    EXPECT_THAT(NoticeAfterASave(), HasSubstr("saved again"));
    Engine::Preferences::Reload();
    EXPECT_EQ(Engine::Preferences::GetString(ShellPreferences::PlayerFullName), "Ines Calloway")
        << "saved as soon as the disk was back";
    TakeErrors();
}

/// Nobody watches the saves before the session starts, so a failure then is told as it starts.
TEST_F(SavingTest, PreferencesThatFailedBeforeTheSessionAreToldAsItStarts) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartPastTutorial();
    Quit();

    FillTheDisk(disk);
    Engine::Preferences::SetString(ShellPreferences::PlayerFullName, "Ines Calloway");
    Engine::Preferences::Save();
    Launch();
    WaitForPopup<NotificationPopup>();
    EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), HasSubstr("disk is full"));
    TakeErrors();
}

/// A reload closes every popup: the notice of a save that still fails, closed before the player read it, is told again,
/// once, and one that the player has read is not.
TEST_F(SavingTest, ANoticeOfASaveThatStillFailsIsToldAgainIfAReloadClosedItUnread) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartPastTutorial();
    LoadAllModels();

    FillTheDisk(disk);
    GiveCharacter("0013_Character_InesCalloway");
    WaitForPopup<NotificationPopup>();
    Game().Reload();
    EXPECT_THAT(TakeNotice(), AllOf(HasSubstr("not being saved"), HasSubstr("disk is full")));
    WaitUntilReady();
    EXPECT_FALSE(IsOpen<NotificationPopup>()) << "told once, and not again once read";

    disk.Free();
    EXPECT_THAT(NoticeAfterASave(), HasSubstr("saved again"));
    TakeErrors();
}

/// A copy that the full disk cuts short is not left to pass for a whole one; once there is room, one whole copy is
/// made.
TEST_F(SavingTest, ADamagedSaveIsCopiedAsideWholeOrNotAtAll) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartNewPlayer();
    Quit();
    const Bytes damaged = DamageThePrimaryModel();
    const Path copies = disk.Root() / "Damaged saves";

    FillTheDisk(disk);
    Launch();
    WaitForPopup<NotificationPopup>();
    EXPECT_THAT(Ui.TextOf("NotificationPopup/Notification"), HasSubstr("no copy"));
    EXPECT_THAT(List<Path>(std::filesystem::directory_iterator(copies), {}), IsEmpty());

    disk.Free();
    Ui.Tap("NotificationPopup/Ok");
    WaitForPopup<ConfirmationPopup>();
    const List<Path> copied(std::filesystem::directory_iterator(copies), {});
    ASSERT_THAT(copied, SizeIs(1));
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), damaged);
    TakeErrors();
}

/// No frame waits for the disk: a damaged save is copied aside on the save's writer, whose disk does not answer, while
/// every frame is drawn and the loading screen says so; once the disk answers the copy is whole and the player asked.
/// Beginning anew on a disk that stops answering again waits for the deletion as well, and then makes a new player.
TEST_F(SavingTest, ADamagedSaveIsCopiedAsideAndBegunAnewWhileTheDiskDoesNotAnswerWithEveryFrameDrawn) {
    constexpr auto c_longestFrame = std::chrono::milliseconds(250);
    StartNewPlayer();
    const std::string identifier = Root().Player->Identifier;
    Quit();
    const Bytes damaged = DamageThePrimaryModel();
    const Path file = Lumo::Sdk::DeviceStorageService::GetModelPath("");

    auto disk = std::make_optional<HeldDisk>();
    Launch();
    WaitUntil(SaysTheDiskDoesNotAnswer, "the notice");
    Picture("shell/DamagedSaveWaitsForTheDisk");
    _longestFrame = {};
    RunFramesFor(1);
    EXPECT_FALSE(IsOpen<ConfirmationPopup>());
    EXPECT_FALSE(IsOpen<NotificationPopup>()) << "told as not copied";
    EXPECT_LT(_longestFrame, c_longestFrame);
    disk.reset();
    WaitForPopup<ConfirmationPopup>();
    const List<Path> copied(std::filesystem::directory_iterator(Engine::Folders::PersistentData() / "Damaged saves"),
                            {});
    ASSERT_THAT(copied, SizeIs(1));
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), damaged);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The save is damaged")));

    disk.emplace();
    _longestFrame = {};
    const auto tapped = std::chrono::steady_clock::now();
    Ui.Tap("ConfirmationPopup/No");
    EXPECT_LT(std::chrono::steady_clock::now() - tapped, c_longestFrame) << "the two frames of the tap";
    WaitUntil(SaysTheDiskDoesNotAnswer, "the notice");
    RunFramesFor(1);
    EXPECT_EQ(Files::Read(file), damaged) << "deleted before the disk answers";
    EXPECT_LT(_longestFrame, c_longestFrame);
    disk.reset();
    AcceptTerms();
    WaitUntilReady();
    EXPECT_NE(Root().Player->Identifier, identifier);
    EXPECT_EQ(Files::Read(copied[0] / "Model.txt"), damaged) << "the copy stays";
    TakeErrors();
}

/// A disk that is slow but answers is never told as one that does not: a copy aside that takes a few tenths of a second
/// is waited for with frames drawn, and the loading screen goes straight to the question.
TEST_F(SavingTest, ADamagedSaveCopiedAsideOnASlowDiskIsNotToldAsADiskThatDoesNotAnswer) {
    StartNewPlayer();
    Quit();
    DamageThePrimaryModel();
    Lumo::Sdk::DeviceStorageService::Writer().SetBeforeStep(
        [] { std::this_thread::sleep_for(Engine::PatientReader::c_unanswered / 2); });
    const ScopeExit fast([] { Lumo::Sdk::DeviceStorageService::Writer().SetBeforeStep([] {}); });
    Launch();
    WaitForPopup<ConfirmationPopup>();
    EXPECT_FALSE(_wasToldTheDiskDoesNotAnswer);
    TakeErrors();
}

/// Beginning anew on a disk that takes no change deletes nothing, and the game asks again instead of hanging.
TEST_F(SavingTest, ADamagedSaveThatCannotBeDeletedIsOfferedAgain) {
    const SmallDisk disk;
    if (!disk.IsMounted()) GTEST_SKIP() << "a disk of its own cannot be mounted here";
    StartNewPlayer();
    Quit();
    const Bytes damaged = DamageThePrimaryModel();
    Launch();
    WaitForPopup<ConfirmationPopup>();

    disk.SetReadOnly(true);
    Ui.Tap("ConfirmationPopup/No");
    WaitUntil([] { return !IsOpen<ConfirmationPopup>(); });
    WaitForPopup<ConfirmationPopup>();
    EXPECT_EQ(Ui.TextOf("ConfirmationPopup/Dialog/Title"), "Your save is damaged");
    EXPECT_EQ(Files::Read(Lumo::Sdk::DeviceStorageService::GetModelPath("")), damaged);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Cannot begin anew")));
    disk.SetReadOnly(false);
}

}  // namespace
}  // namespace Velmora
