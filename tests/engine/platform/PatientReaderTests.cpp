#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/platform/MainThread.h"
#include "engine/platform/PatientReader.h"
#include "support/core/Gate.h"
#include "support/core/NoNewThreads.h"
#include "support/core/TemporaryFolder.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using Outcome = PatientReader::Outcome;

struct PatientReaderTest : testing::Test {
    PatientReaderTest() { Files::Write(File, AsBytes("bytes")); }

    /// Runs what the reads' threads posted until `isDone`, or for five seconds at most.
    static bool RunPostedUntil(const std::function<bool()>& isDone) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!isDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            MainThread::RunPosted();
        }
        return isDone();
    }

    Testing::TemporaryFolder Folder;
    Path File = Folder.Root() / "file";
    List<bool> Told;
};

/// A read that outlasts the patience is given up, and told once it has been out for longer; the next gives up at once,
/// and the read that comes back is told on the main thread, after which the disk is read again.
TEST_F(PatientReaderTest, AReadThatDoesNotComeBackIsGivenUpOnceAndItsReturnIsTold) {
    PatientReader reader([&](bool isAnswering) { Told.Add(isAnswering); });
    EXPECT_EQ(AsText(reader.Read(File).Bytes), "bytes");
    EXPECT_EQ(reader.Read(Folder.Root() / "none").Outcome, Outcome::Missing);

    Testing::Gate disk;
    reader.SetBeforeRead([&] { disk.Pass(); });
    const auto held = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.Read(File).Outcome, Outcome::NoAnswer);
    EXPECT_GE(std::chrono::steady_clock::now() - held, PatientReader::c_patience);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.Read(File).Outcome, Outcome::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - started, PatientReader::c_patience / 2);
    EXPECT_FALSE(reader.IsAnswering());
    ASSERT_TRUE(RunPostedUntil([&] { return !Told.empty(); }));
    // Counted from the read that is held, however long a loaded machine took to give it up.
    EXPECT_GE(std::chrono::steady_clock::now() - held, PatientReader::c_unanswered);
    EXPECT_THAT(Told, ElementsAre(false));

    disk.Open();
    ASSERT_TRUE(RunPostedUntil([&] { return Told.Count() == 2; }));
    EXPECT_THAT(Told, ElementsAre(false, true));
    EXPECT_TRUE(reader.IsAnswering());
    EXPECT_EQ(AsText(reader.Read(File).Bytes), "bytes");
}

/// A reader may go while its read is held: the read ends by itself later, and tells nobody, though the main thread runs
/// what it posted while its thread is still winding up.
TEST_F(PatientReaderTest, AReaderDestroyedWhileItsReadIsHeldLetsTheReadEndUnheard) {
    Testing::Gate disk;
    /// Held by the read's work alone, which its thread lets go of once the read is done.
    struct WindingUp {
        std::shared_ptr<Testing::Gate> Gate = std::make_shared<Testing::Gate>();
        ~WindingUp() { Gate->Pass(); }
    };
    std::shared_ptr<Testing::Gate> windingUp;
    {
        PatientReader reader([&](bool isAnswering) { Told.Add(isAnswering); });
        auto work = std::make_shared<WindingUp>();
        windingUp = work->Gate;
        EXPECT_FALSE(reader.Run([&disk, work = std::move(work)] { disk.Pass(); }));
        ASSERT_TRUE(RunPostedUntil([&] { return !Told.empty(); }));
    }
    disk.Open();
    ASSERT_TRUE(windingUp->WaitForArrival());
    MainThread::RunPosted();
    windingUp->Open();
    EXPECT_THAT(Told, ElementsAre(false));
}

/// A read that is slow but comes back before the disk would be told as not answering keeps no frame waiting for it,
/// and tells nobody: the caller waits for it with frames drawn, and reads again.
TEST_F(PatientReaderTest, ASlowReadIsWaitedForWithoutATellingThatTheDiskDoesNotAnswer) {
    PatientReader reader([&](bool isAnswering) { Told.Add(isAnswering); });
    reader.SetBeforeRead([] { std::this_thread::sleep_for(PatientReader::c_patience * 2); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.Read(File).Outcome, Outcome::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - started, PatientReader::c_patience * 2);
    reader.SetBeforeRead([] {});
    ASSERT_TRUE(RunPostedUntil([&] { return reader.IsAnswering(); }));
    EXPECT_EQ(AsText(reader.Read(File).Bytes), "bytes");
    std::this_thread::sleep_for(PatientReader::c_unanswered);
    MainThread::RunPosted();
    EXPECT_THAT(Told, testing::IsEmpty());
}

/// A read for which no thread can start, as when the memory runs out, is not done on the main thread, where nothing
/// could bound its wait: it gets no answer, and once a thread can start again the next read finds the disk.
TEST_F(PatientReaderTest, AReadWhoseThreadCannotStartGetsNoAnswerWithoutLookingIntoTheDisk) {
    PatientReader reader([&](bool isAnswering) { Told.Add(isAnswering); });
    bool isDone = false;
    {
        const Testing::NoNewThreads none;
        EXPECT_EQ(reader.Read(File).Outcome, Outcome::NoAnswer);
        EXPECT_FALSE(reader.Run([&] { isDone = true; }));
    }
    EXPECT_FALSE(isDone);
    EXPECT_TRUE(reader.IsAnswering()) << "nothing is on its way to come back";
    EXPECT_EQ(AsText(reader.Read(File).Bytes), "bytes");
    EXPECT_THAT(Told, testing::IsEmpty());
}

}  // namespace
