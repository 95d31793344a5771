/*
 * Exercises client analytics from the single event up to its upload. The lower tests drive an
 * event, a filter or a store directly, with files written by hand and a wall clock that they move
 * themselves. The upper ones go through the manager, whose worker does the writing, so they flush
 * before they look at the folder. Restarts of the headless engine show what is kept on disk alone,
 * and a held file shows that a blocked worker does not block the frames.
 */
#include <gmock/gmock.h>

#include <thread>

#include "client/media/analytics/AnalyticsFile.h"
#include "client/media/analytics/AnalyticsFilter.h"
#include "client/media/analytics/AnalyticsStore.h"
#include "client/media/analytics/ClientAnalyticsManager.h"
#include "engine/platform/Folders.h"
#include "engine/platform/WallClock.h"
#include "support/core/HeldFile.h"
#include "support/engine/HeadlessEngine.h"
#include "support/pipeline/MemoryClient.h"
#include "support/pipeline/SampleGame.h"
#include "support/pipeline/ServiceFrames.h"

namespace {

using namespace Kestrix::Sdk::Analytics;
using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace testing;

class AnalyticsTest : public Testing::EngineTest {
protected:
    static ClientAnalyticsManager& Analytics() { return *ClientAnalyticsManager::Instance(); }
    static ClientAnalyticsEvent EventOf(std::string_view type) { return {type, {}, {}, {}}; }

    // Completion is only seen while ticking, and isDone is a plain bool, so this relies on the
    // callback running on this thread. It loops without a limit if the flush never completes.
    void Flush() {
        bool isDone = false;
        Analytics().FlushCache([&] { isDone = true; });
        while (!isDone) Analytics().Tick();
    }

    // Gives the names without their extension, in whatever order the file system lists them, so
    // tests must not depend on that order.
    List<std::string> EventFiles() const {
        List<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Root)) {
            if (entry.path().extension() == ".analytics") names.Add(entry.path().stem());
        }
        return names;
    }

    const Path Root = Engine::Folders::PersistentData() / "Analytics";
    List<std::string> Errors;
    // Declared last because it is built from Root and its callback writes to Errors; being
    // destroyed first, it cannot report into a list that is gone.
    AnalyticsStore Store{Root, [this](std::string error) { Errors.Add(error); }};
};

TEST_F(AnalyticsTest, AnEventKeepsItsPropertiesInTheOrderFirstAdded) {
    const Bytes token = FromHex("abcd01020304050607f805000000ffffffff");
    ClientAnalyticsEvent event("Step", std::chrono::system_clock::time_point(86400s + 1234567us), {}, token);
    // The second message replaces the first without moving behind Done, and the empty optional
    // leaves Done at True. In the expected text the quotes are escaped but the backslash is not.
    event.AddMessage(1).AddProperty("Done", true).AddMessage(R"(a "b" \)").AddProperty("Done", OptionalText());
    EXPECT_THAT(std::vector(event.Properties().begin(), event.Properties().end()),
                ElementsAre(Pair("ClientEventType", "Step"), Pair("Time", "1970-01-02T00:00:01.2345670Z"),
                            Key("TimeSinceStartup"), Pair("SessionToken", "abcd-f807060504030201-00000004ffffffff"),
                            Pair("Message", R"(a \"b\" \)"), Pair("Done", "True")));
    // The token above has 18 bytes; one of 17 gives an empty text instead of an error.
    EXPECT_EQ(ClientAnalyticsEvent::FormatSessionToken(Bytes(17)), "");
}

TEST_F(AnalyticsTest, TheFilterDropsByMessageAndCapsLogEntries) {
    AnalyticsFilter filter;
    // A value starts after the first equals sign, so the text looked for is no=ise. The cap that
    // is no number leaves the earlier 2 in force.
    filter.Load("Other|ClientAnalytics=no=ise|LogEntryCap=2|LogEntryCap=many");
    EXPECT_FALSE(filter.Admit(EventOf("LogEntry").AddMessage("some no=ise")));
    List<std::string> marks;
    for (const char* type : {"LogEntry", "Step", "LogEntry", "LogEntry", "Step"}) {
        ClientAnalyticsEvent event = EventOf(type);
        marks.Add(filter.Admit(event) ? event.Properties().ValueOr("FollowingEntriesCapped") : "dropped");
    }
    // The entry dropped by its message did not count towards the cap. The second admitted LogEntry
    // reaches 2 and carries the mark, the third is dropped, and Step events are not capped.
    EXPECT_THAT(marks, ElementsAre("", "", "true", "dropped", ""));
    filter.StartWindow();
    EXPECT_TRUE(filter.Admit(EventOf("LogEntry").AddMessage("")));

    // A key without a value drops even an event that has no message.
    filter.Load("ClientAnalytics");
    EXPECT_FALSE(filter.Admit(EventOf("Step").AddProperty("No", "message")));
}

TEST_F(AnalyticsTest, ADamagedFileYieldsItsCompleteRecordsOrGoes) {
    // The s suffix keeps the embedded zero bytes, at which a plain literal would end when turned
    // into a string. The cases with \xff go on with z because a hex digit such as c would be read
    // as part of the escape.
    const std::string whole = "\1\0\0\0\2\0\0\0ab"s;
    for (const auto& [contents, records] : std::vector<std::pair<std::string, int>>{{whole + "\1\0\0\0c"s, 2},
                                                                                    {whole + "\2\0\0\0c"s, 1},
                                                                                    {whole + "\2\0"s, 1},
                                                                                    {whole + "\xff\xff\xff\xffz"s, 1},
                                                                                    {whole + "\xff\xff\xff\x7fz"s, 1},
                                                                                    {"\2" + whole.substr(1), 0},
                                                                                    {whole.substr(0, 4), 0},
                                                                                    {"\1", 0}}) {
        Files::Write(Root / "a.analytics", AsBytes(contents));
        const List<SendEventBlock> blocks = Store.CollectBlocks(1000);
        EXPECT_EQ(blocks.empty() ? 0 : blocks[0].ContentsToSend.Count(), records) << ToHex(AsBytes(contents));
        // A file without a single complete record is deleted during collection; the others stay
        // until OnSent, which also frees the name for the next case.
        EXPECT_EQ(EventFiles().Count(), records > 0);
        Store.OnSent(Root / "a.analytics");
    }
    // One error for all eight cases: a record that is cut short normally just ends the reading.
    EXPECT_THAT(Errors, ElementsAre(StartsWith("Exception was thrown on the analytics worker thread, while reading "
                                               "analytics file " +
                                               (Root / "a.analytics").native() + ": ")));
}

TEST_F(AnalyticsTest, FilesAreSplitBySizeAndTheOldestGoBeyondTheBudget) {
    for (const int size : {9000, 9000, 30000, 9000, 9000, 9000, 100}) {
        // Gives each event its own second, so that the age of the files is unambiguous.
        Engine::WallClock::Advance(1s);
        Store.Append(EventOf("Step").AddMessage(std::string(size, 'x')));
    }
    EXPECT_EQ(EventFiles().Count(), 4);
    const auto sizes =
        Store.CollectBlocks(20000).Select([](const auto& block) { return block.ContentsToSend.Count(); });
    // The files hold 2, 1, 2 and 2 events. The last is still being written and is left out.
    // Counting back from it, 18000 and then 30000 characters use up the 20000, so the oldest file
    // is deleted and the other two are returned, older first.
    EXPECT_THAT(sizes, ElementsAre(1, 2));
    EXPECT_EQ(EventFiles().Count(), 3);
    // Both files are in flight now and are not handed out twice.
    EXPECT_THAT(Store.CollectBlocks(20000), IsEmpty());
}

TEST_F(AnalyticsTest, AFileIsNamedByItsUtcSecondAndTheFirstFreeNumber) {
    // The 800 ms are cut off, not rounded up to second 08. The large first event fills its file,
    // so the next one needs a second file within the same frozen second.
    Engine::WallClock::Freeze(std::chrono::sys_days(2026y / 3 / 4) + 5h + 6min + 7s + 800ms);
    Store.Append(EventOf("Step").AddMessage(std::string(30000, 'x')));
    Store.Append(EventOf("Step"));
    EXPECT_THAT(EventFiles(), UnorderedElementsAre("2026-03-04_05.06.07_0", "2026-03-04_05.06.07_1"));
}

TEST_F(AnalyticsTest, TheCounterGoesOnFromItsFile) {
    const Path counter = Root / "PrevAnalyticsEventId.txt";
    // Negative or unreadable text starts again at 1, and so does the largest 64-bit value, which
    // has no successor. The counter is read anew for each event, or the values written here would
    // go unnoticed.
    for (const auto& [before, after] : {std::pair{"41", "42"}, {"-3", "1"}, {"x", "1"}, {"9223372036854775807", "1"}}) {
        Files::Write(counter, AsBytes(before));
        Store.Append(EventOf("Step"));
        EXPECT_EQ(Files::ReadText(counter), after);
    }
}

TEST_F(AnalyticsTest, EventsSurviveARestartAndAreUploadedUntilAcknowledged) {
    Analytics().SetBlackListString("ClientAnalytics=noise");
    Analytics().CreateEvent("Step").AddMessage("first").Send();
    Headless.Restart();

    Testing::MemoryClient client(New<Sample::Game>());
    client.Pipeline->CreateSession({});
    client.Transport->Deliver(Testing::CreateReply().Build());
    // Empties the list of sent frames, so each call sees just what was sent since the previous
    // one.
    const auto takeUploads = [&] {
        return std::exchange(client.Transport->Sent, {}).Where([](const Bytes& frame) {
            return Testing::ClientFrame(frame).Type == Lumo::Sdk::PlatformCommand::ClientAnalytics;
        });
    };
    takeUploads();  // the pipeline reports on its own work too
    Analytics().SetCommandPipeline(client.Pipeline);
    Analytics().CreateEvent("Step").AddMessage("noise").Send();
    Analytics().CreateEvent("Step").AddMessage("second").Send();
    Flush();
    Flush();
    EXPECT_EQ(takeUploads().Count(), 1) << "not the current file, and not one that is in flight";

    Analytics().SetCommandPipeline(client.Pipeline);
    Engine::WallClock::Advance(11s);
    Flush();
    // Two uploads: the unacknowledged one from before the restart, sent again, and the file with
    // the second event, which was still current at the earlier flushes.
    const List<Bytes> uploads = takeUploads();
    ASSERT_EQ(uploads.Count(), 2);
    // Only the two admitted events took a number. The noise event was dropped by a filter that the
    // restarted manager had read back from disk.
    EXPECT_EQ(Files::ReadText(Root / "PrevAnalyticsEventId.txt"), "2");

    for (int i = 0; i < 2; ++i) {
        client.Transport->Deliver(Testing::Acknowledgement(i + 1, Testing::ClientFrame(uploads[i]).Sequence));
    }
    Headless.Restart();
    Analytics().SetCommandPipeline(client.Pipeline);
    Flush();
    EXPECT_THAT(takeUploads(), IsEmpty());
    EXPECT_THAT(EventFiles(), IsEmpty());
}

TEST_F(AnalyticsTest, TheFolderHoldsTheFilterThatApplies) {
    const Path filter = Root / "BlackList.txt";
    Flush();
    ASSERT_TRUE(exists(filter)) << "stored by the worker's first round, empty when there was none";
    EXPECT_EQ(Files::ReadText(filter), "");
    Analytics().SetBlackListString("ClientAnalytics=noise");
    Flush();
    EXPECT_EQ(Files::ReadText(filter), "ClientAnalytics=noise");
}

TEST_F(AnalyticsTest, ADiskThatDoesNotAnswerHoldsTheWorkerAlone) {
    using Clock = std::chrono::steady_clock;
    // Holding the counter's file stalls the worker in the middle of writing the event.
    Testing::HeldFile counter(Root / "PrevAnalyticsEventId.txt");
    Analytics().CreateEvent("Step").AddMessage("held").Send();
    bool isFlushed = false;
    Analytics().FlushCache([&] { isFlushed = true; });

    const Clock::time_point framesStart = Clock::now();
    for (int frame = 0; frame < 20; ++frame) Analytics().Tick();
    EXPECT_LT(Clock::now() - framesStart, 300ms) << "frames wait for a flush once, not each of them";
    EXPECT_FALSE(isFlushed);

    const Clock::time_point endStart = Clock::now();
    // Must return although the worker is still stuck. From here on the test looks at the files
    // alone, as the manager is gone.
    ClientAnalyticsManager::Deinit();
    EXPECT_LT(Clock::now() - endStart, 2s);

    counter.Release();
    const auto isWritten = [&] {
        const List<std::string> files = EventFiles();
        // The first four bytes come before any record, so only a longer file can contain the
        // event.
        return !files.empty() && std::filesystem::file_size(Root / (files[0] + ".analytics")) > 4;
    };
    for (const Clock::time_point givenUp = Clock::now() + 10s; !isWritten() && Clock::now() < givenUp;) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(isWritten()) << "the event is written once the disk answers";
}

}  // namespace
