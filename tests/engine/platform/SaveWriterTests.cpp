#include <gmock/gmock.h>

#include <functional>
#include <future>
#include <map>
#include <thread>

#include "engine/platform/MainThread.h"
#include "engine/platform/SaveWriter.h"
#include "support/core/Gate.h"
#include "support/core/NoNewThreads.h"

namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::IsEmpty;

/// A writer whose disk is a list of the saves written, each as "a=1 b=1", and which the test can hold up.
struct SaveWriterTest : testing::Test {
    SaveWriterTest() {
        Writer.emplace(
            [this](const SaveWriter::Save& save, const Action<>& beforeStep) { WriteSave(save, beforeStep); },
            [this](const std::exception_ptr& error) { Tell(error); });
    }

    void WriteSave(const SaveWriter::Save& save, const Action<>& beforeStep) {
        beforeStep();
        if (FailsNext.exchange(false)) throw IOException("No space left on device");
        std::string text;
        for (const auto& [name, bytes] : save.Files)
            text += (text.empty() ? "" : " ") + name + "=" + std::string(AsText(bytes));
        Written.Add(text);
    }

    void Tell(const std::exception_ptr& error) {
        Told.Add("fine");
        if (error) Told.back() = Failure(error);
        IsToldOnTheMainThread &= std::this_thread::get_id() == MainThread;
    }

    static std::string Failure(const std::exception_ptr& error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            return failure.what();
        }
    }

    void Hand(std::initializer_list<std::pair<std::string, std::string>> files) {
        SaveWriter::Save save{.Folder = Folder};
        for (const auto& [name, text] : files) save.Files.Add(name, ToBytes(text));
        Writer->Write(std::move(save));
    }

    std::string Find(const std::string& name) const {
        const Optional<Bytes> bytes = Writer->Find(Folder, name);
        return bytes ? std::string(AsText(*bytes)) : "(on the disk)";
    }

    /// A step that deletes `name`, written down as "-name".
    std::shared_future<void> Delete(const std::string& name, bool fails = false) {
        return Writer->Then(
            Folder, [name](const std::string& file) { return file == name; },
            [this, name, fails](const Action<>& beforeStep) {
                beforeStep();
                if (fails) throw IOException("Read-only file system");
                Written.Add("-" + name);
            });
    }

    void HoldTheDisk() {
        Writer->SetBeforeStep([this] { Disk.Pass(); });
    }

    const Path Folder = "/saves";
    const std::thread::id MainThread = std::this_thread::get_id();
    Testing::Gate Disk;
    std::atomic<bool> FailsNext = false;
    List<std::string> Written;
    List<std::string> Told;
    bool IsToldOnTheMainThread = true;
    std::optional<SaveWriter> Writer;
};

TEST_F(SaveWriterTest, SavesHandedOverMeanwhileFollowAsOneInWhichTheLatestBytesWin) {
    HoldTheDisk();
    Hand({{"a", "1"}, {"b", "1"}});
    ASSERT_TRUE(Disk.WaitForArrival());
    Hand({{"a", "2"}});
    Hand({{"b", "3"}, {"c", "3"}});
    EXPECT_EQ(Find("a") + Find("b") + Find("c"), "233") << "reads see what was handed over last";

    Disk.Open();
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("a=1 b=1", "a=2 b=3 c=3"));
    EXPECT_THAT(Told, ElementsAre("fine", "fine"));
    EXPECT_EQ(Find("a"), "(on the disk)");
}

TEST_F(SaveWriterTest, AFailedSaveIsToldInTheFrameLoopAndItsFilesGoWithTheNext) {
    FailsNext = true;
    Hand({{"a", "1"}, {"b", "1"}});
    for (int wait = 0; Told.empty() && wait < 10000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::MainThread::RunPosted();
    }
    EXPECT_THAT(Told, ElementsAre("No space left on device"));
    EXPECT_EQ(Find("a"), "1");

    Hand({{"b", "2"}});
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("a=1 b=2"));
    EXPECT_THAT(Told, ElementsAre("No space left on device", "fine"));
    EXPECT_TRUE(IsToldOnTheMainThread);
}

/// Nothing need be handed over for a failed save to be tried again; one that worked is not written twice.
TEST_F(SaveWriterTest, AFailedSaveIsWrittenAgainWhenAsked) {
    FailsNext = true;
    Hand({{"a", "1"}, {"b", "1"}});
    Writer->Finish();
    Writer->WriteAgain();
    Writer->Finish();
    Writer->WriteAgain();
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("a=1 b=1"));
    EXPECT_THAT(Told, ElementsAre("No space left on device", "fine"));
}

/// A save that the writer could not take in, since its thread would not start, is kept as one that failed.
TEST_F(SaveWriterTest, ASaveThatCouldNotBeTakenInIsWrittenAgainWhenAsked) {
    {
        const Testing::NoNewThreads none;
        EXPECT_THROW(Hand({{"a", "1"}}), std::system_error);
        EXPECT_THROW(Writer->WriteAgain(), std::system_error);
    }
    EXPECT_EQ(Find("a"), "1");
    Writer->WriteAgain();
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("a=1"));
    EXPECT_THAT(Told, ElementsAre("fine"));
}

TEST_F(SaveWriterTest, FilesForgottenOnPurposeAreNeitherWrittenNorRead) {
    FailsNext = true;
    Hand({{"a", "1"}, {"b", "1"}});
    Writer->Finish();
    Writer->Forget(Folder, [](const std::string& name) { return name == "a"; });
    EXPECT_EQ(Find("a"), "(on the disk)");

    Hand({{"c", "2"}});
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("b=1 c=2"));
}

/// A save for another folder waits its turn without holding up the one who hands it over, whatever the disk does.
TEST_F(SaveWriterTest, SavesOfSeveralFoldersAreHandedOverAtOnceAndWrittenInTurn) {
    HoldTheDisk();
    Hand({{"a", "1"}});
    ASSERT_TRUE(Disk.WaitForArrival());
    // Handed over beside the test, which would otherwise wait for itself to open the disk.
    std::future<void> handing = std::async(std::launch::async, [this] {
        Writer->Write({.Folder = "/other", .Files = {{"x", ToBytes("9")}}});
        Hand({{"a", "2"}});
    });
    EXPECT_EQ(handing.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(Find("a"), "2");

    Disk.Open();
    handing.get();
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("a=1", "x=9", "a=2"));
}

/// A deletion handed over as a step keeps its place among the saves: reads find the file gone at once, no failed save
/// from before it brings the file back, and a save after it does. What the step throws goes to its caller only.
TEST_F(SaveWriterTest, ADeletionIsAStepInOrderWithTheSaves) {
    HoldTheDisk();
    Hand({{"a", "1"}, {"b", "1"}});
    ASSERT_TRUE(Disk.WaitForArrival());
    FailsNext = true;
    const std::shared_future<void> deleted = Delete("a");
    EXPECT_TRUE(Writer->IsDeleted(Folder, "a"));
    EXPECT_EQ(Find("a"), "(on the disk)");
    EXPECT_EQ(Find("b"), "1");
    Hand({{"c", "2"}});

    Disk.Open();
    Writer->Finish();
    EXPECT_THAT(Written, ElementsAre("-a", "b=1 c=2")) << "the failed save held a, which was deleted after it";
    EXPECT_NO_THROW(deleted.get());
    EXPECT_THAT(Told, ElementsAre("No space left on device", "fine", "fine"));
    EXPECT_FALSE(Writer->HoldsUnwritten());

    Hand({{"a", "3"}});
    EXPECT_FALSE(Writer->IsDeleted(Folder, "a"));
    const std::shared_future<void> failed = Delete("d", true);
    Writer->Finish();
    EXPECT_THROW(failed.get(), IOException);
    EXPECT_THAT(Written, ElementsAre("-a", "b=1 c=2", "a=3"));
    EXPECT_THAT(Told, ElementsAre("No space left on device", "fine", "fine", "fine"));
}

/// A failed save's files go with the next save of its folder, though a step or another folder's save waits between
/// them: kept aside past that save, their older bytes would come back over its newer ones.
TEST_F(SaveWriterTest, AFailedSaveGoesWithTheNextOfItsFolderPastWhatWaitsBetween) {
    const std::map<std::string, std::function<void()>> between{
        {"-z", [this] { Delete("z"); }},
        {"x=9", [this] { Writer->Write({.Folder = "/other", .Files = {{"x", ToBytes("9")}}}); }},
    };
    for (const auto& [written, handOver] : between) {
        SCOPED_TRACE(written);
        Written.clear();
        Testing::Gate disk;
        Writer->SetBeforeStep([&] { disk.Pass(); });
        Hand({{"a", "1"}, {"b", "1"}});
        ASSERT_TRUE(disk.WaitForArrival());
        FailsNext = true;
        handOver();
        Hand({{"a", "2"}});
        disk.Open();
        Writer->Finish();
        EXPECT_EQ(Find("a"), "(on the disk)");
        EXPECT_FALSE(Writer->HoldsUnwritten());
        Writer->WriteAgain();
        Writer->Finish();
        EXPECT_THAT(Written, ElementsAre(written, "a=2 b=1"));
        Writer->SetBeforeStep([] {});
    }
}

TEST_F(SaveWriterTest, AWriterAtItsEndWritesWhatWaits) {
    HoldTheDisk();
    Hand({{"a", "1"}});
    ASSERT_TRUE(Disk.WaitForArrival());
    Hand({{"a", "2"}});
    Disk.Open();
    Writer.reset();
    EXPECT_THAT(Written, ElementsAre("a=1", "a=2"));
}

}  // namespace

/// A disk that stops answering: nothing on the main thread waits for it beyond its patience, a read may go on beside
/// it, and the save that it holds is told once as failed after a few seconds, and again when it lands.
TEST_F(SaveWriterTest, ASaveThatTheDiskHoldsKeepsNobodyWaitingAndIsToldLate) {
    using namespace std::chrono;
    EXPECT_TRUE(Writer->TryHoldDisk().owns_lock()) << "an idle writer leaves the disk to a read";
    HoldTheDisk();
    Hand({{"a", "1"}});
    ASSERT_TRUE(Disk.WaitForArrival());
    const auto handedOver = steady_clock::now();
    EXPECT_FALSE(Writer->FinishWithin(milliseconds(50)));
    EXPECT_FALSE(Writer->TryHoldDisk().owns_lock());
    EXPECT_LT(steady_clock::now() - handedOver, seconds(1));

    Writer->Watch();
    EXPECT_THAT(Told, IsEmpty()) << "told only once the disk has not answered for seconds";
    std::this_thread::sleep_for(SaveWriter::c_unanswered);
    Writer->Watch();
    Writer->Watch();
    EXPECT_THAT(Told, ElementsAre("The disk does not answer"));

    Disk.Open();
    EXPECT_TRUE(Writer->FinishWithin(seconds(10)));
    EXPECT_THAT(Written, ElementsAre("a=1"));
    EXPECT_THAT(Told, ElementsAre("The disk does not answer", "fine"));
}
