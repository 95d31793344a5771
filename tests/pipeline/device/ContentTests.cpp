/*
 * Checks how downloaded content is kept on the disk and how a request is put together from inline
 * bytes, cached files and addresses. The cache changes its files through a shared background
 * writer, so a test calls Finish on it before it looks at the folder, and a gate in the writer's
 * and reader's hooks plays a disk that does not answer. Loads report through callbacks, for which
 * a test pumps until the result is there. Several tests rely on room for three entries, given
 * directly or by the packaged configuration.
 */
#include "DeviceFixture.h"
#include "core/types/Json.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceContentService.h"
#include "support/core/Gate.h"
#include "support/net/HttpTestServer.h"

namespace {

using namespace Lumo::Sdk;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

struct ContentTest : DeviceTest {
    // Missing content reads as "(none)", which keeps it apart from content that is there but
    // empty.
    static std::string TextOf(const std::optional<Bytes>& bytes) {
        return bytes ? std::string(AsText(*bytes)) : "(none)";
    }

    // A file is named by the MD5 of its bytes, not by its id, so entries with equal content share
    // one file.
    static Path CachedFile(std::string_view text) {
        return Engine::Folders::PersistentData() / "ContentCache/Item" / (ToHex(Md5(AsBytes(text))) + ".txt");
    }

    HttpTestServer Network;
};

/// A trimmed entry takes its file along, even one that a remaining entry of another id still names: that entry's next
/// read fails and forgets it.
TEST_F(ContentTest, TheCacheTrimsItsOldestWithTheirFiles) {
    DeviceContentCache cache("Item", 3);
    // The fourth store trims "a" and the fifth trims "b", whose file goes too although "c" still
    // names it. What stays is "c" and both versions of "d".
    for (const auto& [id, text] : {std::pair("a", "gone"), {"b", "shared"}, {"c", "shared"}, {"d", "1"}, {"d", "2"}}) {
        cache.SetContent(id, nullptr, {}, AsBytes(text));
    }

    // Opened before the writer is told to finish, so the index that it takes up may still be on
    // its way to the disk.
    DeviceContentCache reopened("Item", 3);
    DeviceContentCache::Writer().Finish();
    EXPECT_FALSE(exists(CachedFile("gone")));
    EXPECT_FALSE(exists(CachedFile("shared")));
    // "b" has no entry any more, so asking for it is no error; the one error expected below comes
    // from "c", whose entry outlived its file.
    EXPECT_EQ(TextOf(reopened.GetContentById("b")), "(none)");
    EXPECT_THAT(reopened.GetChecksums("c"), SizeIs(1));
    EXPECT_EQ(TextOf(reopened.GetContentById("c")), "(none)");
    EXPECT_THAT(reopened.GetChecksums("c"), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("GetContent ")));
    // The checksums of one id come newest first.
    EXPECT_THAT(reopened.GetChecksums("d"), ElementsAre(Md5(AsBytes("2")), Md5(AsBytes("1"))));
}

TEST_F(ContentTest, TheCacheForgetsADamagedFileAndAnOldVersion) {
    DeviceContentCache::CheckVersion("1");
    EXPECT_TRUE(Logged.Mentions("Clearing the content cache for version 1")) << "a missing version file is no version";
    DeviceContentCache cache("Item", 3);
    cache.SetContent("a", "url", {}, AsBytes("good"));
    cache.SetContent("b", nullptr, {}, AsBytes("kept"));
    // Without this wait the writer could still put "good" over the damage done next.
    DeviceContentCache::Writer().Finish();
    // The damage has the same length as the content, so the size would not give it away; the
    // checksum does.
    Files::Write(CachedFile("good"), AsBytes("evil"));
    EXPECT_EQ(TextOf(cache.GetContentByUrl("url")), "(none)");
    EXPECT_THAT(cache.GetChecksums("a"), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre("GetContent Checksum mismatch"));

    // The same version again must leave the files alone; a new one below clears them.
    DeviceContentCache::CheckVersion("1");
    DeviceContentCache::Writer().Finish();
    EXPECT_TRUE(exists(CachedFile("kept")));
    DeviceContentCache::CheckVersion("2");
    DeviceContentCache::Writer().Finish();
    EXPECT_FALSE(exists(CachedFile("kept")));
    EXPECT_TRUE(Logged.Mentions("Clearing the content cache for version 2"));
}

/// An index that cannot be read leaves the cache empty, and the first read that fails writes the cache's own over it.
TEST_F(ContentTest, AnIndexThatCannotBeReadGivesWayToTheCachesOwn) {
    const Path index = Engine::Folders::PersistentData() / "ContentCache/Item/index.txt";
    Files::CreateFolders(index.parent_path());
    // The JSON breaks off inside its first object, so opening the cache reports one error.
    Files::Write(index, AsBytes("[{"));
    DeviceContentCache cache("Item", 3);
    EXPECT_THAT(TakeErrors(), SizeIs(1));

    EXPECT_EQ(TextOf(cache.GetContent(Md5(AsBytes("never stored")))), "(none)");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("GetContent ")));
    DeviceContentCache::Writer().Finish();
    EXPECT_EQ(AsText(Files::Read(index)), "[]");
}

/// A disk that holds every change and every read: the cache waits for it once, for the reader's patience, serves what
/// it was given, has the service ask for whole content meanwhile, and lands each file as it was given once it answers.
TEST_F(ContentTest, ACacheOnADiskThatDoesNotAnswerServesWhatItWasGivenAndLandsItWhole) {
    Gate disk;
    // Both hooks wait at the same gate, so neither a change nor a read gets through until it
    // opens.
    DeviceContentCache::Writer().SetBeforeStep([&] { disk.Pass(); });
    DeviceContentCache::Reader().SetBeforeRead([&] { disk.Pass(); });
    const auto started = std::chrono::steady_clock::now();
    DeviceContentService& service = *DeviceContentService::Instance();
    const Shared<DeviceContentCache> cache = service.GetCache("Item");
    // With room for three, "d" pushes out "a". "b" and "c" have equal bytes and will share one
    // file.
    for (const auto& [id, text] : {std::pair("a", "trimmed"), {"b", "kept"}, {"c", "kept"}, {"d", "newest"}}) {
        cache->SetContent(id, Format("url {0}", id), {}, AsBytes(text));
    }
    EXPECT_EQ(TextOf(cache->GetContentByUrl("url d")) + TextOf(cache->GetContentById("b")), "newestkept");
    EXPECT_EQ(TextOf(cache->GetContentById("a")), "(none)");
    EXPECT_EQ(TextOf(cache->GetContent(Md5(AsBytes("never stored")))), "(none)");
    // Four stores and four reads came before this, so a full wait in each would take twice the
    // bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, Engine::PatientReader::c_patience * 4) << "waited for once";
    EXPECT_THAT(service.GetCachedChecksums("Item", "d"), IsEmpty()) << "the content is asked for whole";
    EXPECT_TRUE(PumpUntil([] { return Engine::SaveHealth::Now() == Engine::SaveProblem::NoAnswer; }));

    disk.Open();
    ASSERT_TRUE(PumpUntil([] { return Engine::SaveHealth::Now() == Engine::SaveProblem::None; }));
    EXPECT_THAT(service.GetCachedChecksums("Item", "d"), ElementsAre(Md5(AsBytes("newest"))));
    DeviceContentCache::Writer().Finish();
    const Path folder = Engine::Folders::PersistentData() / "ContentCache/Item";
    List<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.Add(entry.path().filename());
    // The exact list also shows that the trimmed content never landed and that no temporary file
    // was left behind.
    EXPECT_THAT(names,
                UnorderedElementsAre("index.txt", CachedFile("kept").filename(), CachedFile("newest").filename()));
    EXPECT_EQ(Files::ReadText(CachedFile("kept")) + Files::ReadText(CachedFile("newest")), "keptnewest");
    // The index runs from the newest entry to the oldest, and both entries of the shared file are
    // in it.
    const List<DeviceContentCache::CacheFile> index{{"d", "url d", Md5(AsBytes("newest"))},
                                                    {"c", "url c", Md5(AsBytes("kept"))},
                                                    {"b", "url b", Md5(AsBytes("kept"))}};
    EXPECT_EQ(Files::ReadText(folder / "index.txt"), Json::Write(index));
}

/// A cache opened while the disk does not answer its version check leaves the index of an earlier run alone; once the
/// disk answers, its next use checks the version and stores what it was given over that index, which then keeps its
/// entries unless the version changed.
TEST_F(ContentTest, ACacheOpenedOnADiskThatDoesNotAnswerKeepsTheIndexOnItAndLandsOverIt) {
    using CacheFile = DeviceContentCache::CacheFile;
    const CacheFile old{"old", "url old", Md5(AsBytes("old"))};
    const CacheFile given{"new", "url new", Md5(AsBytes("new"))};
    // Under the unchanged version 1 the old entry stays behind the new one; under version 2 it is
    // cleared and the new one stands alone.
    for (const auto& [version, index] : {std::pair("1", List<CacheFile>{given, old}), {"2", List<CacheFile>{given}}}) {
        SCOPED_TRACE(version);
        // Each turn first plays the earlier run: an empty cache, version 1 and one stored entry
        // that has reached the disk.
        DeviceContentCache::DeleteAll();
        DeviceContentCache::CheckVersion("1");
        DeviceContentCache("Item", 3).SetContent("old", "url old", {}, AsBytes("old"));
        DeviceContentCache::Writer().Finish();

        Gate disk;
        DeviceContentCache::Writer().SetBeforeStep([&] { disk.Pass(); });
        DeviceContentCache::Reader().SetBeforeRead([&] { disk.Pass(); });
        DeviceContentCache::CheckVersion(version);
        DeviceContentCache cache("Item", 3);
        cache.SetContent("new", "url new", {}, AsBytes("new"));
        // The new entry is served from memory, while the old one is known only to the index on the
        // disk, which does not answer yet.
        EXPECT_EQ(TextOf(cache.GetContentById("new")) + TextOf(cache.GetContentById("old")), "new(none)");

        disk.Open();
        ASSERT_TRUE(PumpUntil([] { return DeviceContentCache::IsAnswering(); }));
        // This is the first use after the disk answers, and it sets off the delayed version check
        // and the storing. Finishing the writer before it would find nothing of them to wait for.
        EXPECT_THAT(cache.GetChecksums("new"), ElementsAre(given.Checksum));
        DeviceContentCache::Writer().Finish();
        EXPECT_EQ(Files::ReadText(CachedFile("new").parent_path() / "index.txt"), Json::Write(index));
        EXPECT_EQ(TextOf(cache.GetContentById("new")) + TextOf(cache.GetContentById("old")),
                  index.Count() == 2 ? "newold" : "new(none)");
        // The writer and the reader outlive this turn's gate, so the hooks that refer to it are
        // replaced before it is destroyed.
        DeviceContentCache::Writer().SetBeforeStep([] {});
        DeviceContentCache::Reader().SetBeforeRead([] {});
    }
}

TEST_F(ContentTest, ItemsFromEverySourceAreJoinedAndAnAddressIsFetchedOnce) {
    Network.Serve("/b", HttpReply{.Body = "B"});
    DeviceContentService& service = *DeviceContentService::Instance();
    service.GetCache("Item")->SetContent("p", nullptr, {}, AsBytes("C"));

    const Guid id = Guid::NewGuid();
    // Empty until the callback runs, which tells a load still under way from one that failed.
    Optional<bool> loaded;
    // The items give A inline, B from the address, C from the cache by its checksum and B again,
    // joined in the order of the list. The repeated address shares one request.
    service.LoadContent(
        id, "Item", "p",
        {{.Content = ToBytes("A")}, {.Url = Network.Url("/b")}, {Md5(AsBytes("C"))}, {.Url = Network.Url("/b")}},
        [&](bool isWhole) { loaded = isWhole; });
    ASSERT_TRUE(PumpUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(TextOf(service.GetContent(id)), "ABCB");
    EXPECT_THAT(Network.Requests(), SizeIs(1));
    EXPECT_EQ(service.GetLoadedChecksumsStringForUiDisplay("Item", "p"), "  0d61f8 ");
}

TEST_F(ContentTest, ASingleFileComesFromTheCacheTheSecondTimeAndAnAbortedOneNever) {
    const std::string target = "/picture.md5-" + ToHex(Md5(AsBytes("pixels")));
    Network.Serve(target, HttpReply{.Body = "pixels"});
    List<std::string> results;
    const auto keep = [&](const Optional<Bytes>& bytes) { results.Add(TextOf(bytes)); };

    // A callback from this aborted load would put an extra entry into the results and fail the
    // comparison below.
    DeviceContentService::LoadCdnContent(Network.Url("/aborted"), "x", "Item", keep);
    DeviceContentService::Instance()->AbortRequests();
    // Waiting for each result before the next load matters: the second load of the picture can
    // come from the cache only once the first has ended.
    for (const std::string& wanted : {target, std::string("/missing"), target}) {
        const int before = results.Count();
        DeviceContentService::LoadCdnContent(Network.Url(wanted), "x", "Item", keep);
        ASSERT_TRUE(PumpUntil([&] { return results.Count() > before; }));
    }
    EXPECT_THAT(results, ElementsAre("pixels", "(none)", "pixels"));
    EXPECT_EQ(List<RequestHead>(Network.Requests()).Count([&](const RequestHead& r) { return r.Target == target; }), 1);
}

/// A logout drops the downloads in flight newest first, each named by the address that it fetches.
TEST_F(ContentTest, AbortingDropsTheDownloadsNewestFirst) {
    for (const std::string path : {"/first", "/second"}) {
        DeviceContentService::LoadCdnContent(Network.Url(path), path, "Item", [](const Optional<Bytes>&) {
            ADD_FAILURE() << "an aborted download called back";
        });
    }
    // No frame has been pumped since the loads began, so both are still there to be dropped.
    DeviceContentService::Instance()->AbortRequests();
    EXPECT_THAT(Logged.Messages().Where([](const std::string& line) { return line.starts_with("Aborting "); }),
                ElementsAre("Aborting " + Network.Url("/second"), "Aborting " + Network.Url("/first")));
}

// The cached item is read as the request comes, so content that is stored while the download runs cannot push it out.
TEST_F(ContentTest, ARequestHoldsItsCachedItemWhileItsDownloadRuns) {
    Network.Serve("/new", HttpReply{.Body = "new"});
    DeviceContentService& service = *DeviceContentService::Instance();
    const Shared<DeviceContentCache> cache = service.GetCache("Item");
    cache->SetContent("p", nullptr, {}, AsBytes("old"));

    const Guid id = Guid::NewGuid();
    Optional<bool> loaded;
    service.LoadContent(id, "Item", "p", {{.Checksum = Md5(AsBytes("old"))}, {.Url = Network.Url("/new")}},
                        [&](bool whole) { loaded = whole; });
    // Three more ids fill all three places and push "p" out before the test pumps for the
    // download.
    for (const char* other : {"q", "r", "s"}) cache->SetContent(other, nullptr, {}, AsBytes(other));
    ASSERT_TRUE(PumpUntil([&] { return loaded.has_value(); }));
    ASSERT_TRUE(*loaded);
    EXPECT_EQ(AsText(*service.GetContent(id)), "oldnew");
}

TEST_F(ContentTest, ARequestFailsOnceItsItemsTogetherPassTheLargestContentThatCanBe) {
    const std::string half(DeviceContentService::MaxContentSize / 2, 'x');
    Network.Serve("/half", HttpReply{.Body = half});
    DeviceContentService& service = *DeviceContentService::Instance();

    // Two halves make exactly the largest size and pass; one inline byte before them takes the sum
    // one over and the request fails.
    const List<std::pair<List<ClientContentItem>, bool>> cases{
        {{{.Url = Network.Url("/half")}, {.Url = Network.Url("/half")}}, true},
        {{{.Content = ToBytes("A")}, {.Url = Network.Url("/half")}, {.Url = Network.Url("/half")}}, false},
    };
    for (const auto& [items, isWhole] : cases) {
        const Guid id = Guid::NewGuid();
        Optional<bool> loaded;
        service.LoadContent(id, "Item", "p", items, [&](bool whole) { loaded = whole; });
        ASSERT_TRUE(PumpUntil([&] { return loaded.has_value(); }));
        EXPECT_EQ(*loaded, isWhole) << items.Count() << " items";
        if (*loaded) EXPECT_EQ(service.GetContent(id)->size(), DeviceContentService::MaxContentSize);
    }
}

}  // namespace
