#include "DeviceFixture.h"
#include "pipeline/device/services/DeviceContentCache.h"
#include "pipeline/device/services/DeviceContentService.h"
#include "support/net/HttpTestServer.h"

namespace {

using namespace Lumo::Sdk;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct ContentTest : DeviceTest {
    static std::string TextOf(const std::optional<Bytes>& bytes) {
        return bytes ? std::string(AsText(*bytes)) : "(none)";
    }

    static Path CachedFile(std::string_view text) {
        return Engine::Folders::PersistentData() / "ContentCache/Item" / (ToHex(Md5(AsBytes(text))) + ".txt");
    }

    HttpTestServer Network;
};

TEST_F(ContentTest, TheCacheTrimsItsOldestButKeepsAFileThatIsStillNamed) {
    DeviceContentCache cache("Item", 3);
    for (const auto& [id, text] : {std::pair("a", "gone"), {"b", "shared"}, {"c", "shared"}, {"d", "1"}, {"d", "2"}}) {
        cache.SetContent(id, nullptr, {}, AsBytes(text));
    }

    DeviceContentCache reopened("Item", 3);
    EXPECT_FALSE(exists(CachedFile("gone")));
    EXPECT_EQ(TextOf(reopened.GetContentById("b")), "(none)");
    EXPECT_EQ(TextOf(reopened.GetContentById("c")), "shared");
    EXPECT_THAT(reopened.GetChecksums("d"), ElementsAre(Md5(AsBytes("2")), Md5(AsBytes("1"))));
}

TEST_F(ContentTest, TheCacheForgetsADamagedFileAndAnOldVersion) {
    DeviceContentCache::CheckVersion("1");
    DeviceContentCache cache("Item", 3);
    cache.SetContent("a", "url", {}, AsBytes("good"));
    cache.SetContent("b", nullptr, {}, AsBytes("kept"));
    Files::Write(CachedFile("good"), AsBytes("evil"));
    EXPECT_EQ(TextOf(cache.GetContentByUrl("url")), "(none)");
    EXPECT_THAT(cache.GetChecksums("a"), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre("GetContent Checksum mismatch"));

    DeviceContentCache::CheckVersion("1");
    EXPECT_TRUE(exists(CachedFile("kept")));
    DeviceContentCache::CheckVersion("2");
    EXPECT_FALSE(exists(CachedFile("kept")));
}

TEST_F(ContentTest, ItemsFromEverySourceAreJoinedAndAnAddressIsFetchedOnce) {
    Network.Serve("/b", HttpReply{.Body = "B"});
    DeviceContentService& service = *DeviceContentService::Instance();
    service.GetCache("Item")->SetContent("p", nullptr, {}, AsBytes("C"));

    const Guid id = Guid::NewGuid();
    Optional<bool> loaded;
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

    DeviceContentService::LoadCdnContent(Network.Url("/aborted"), "x", "Item", keep);
    DeviceContentService::Instance()->AbortRequests();
    for (const std::string& wanted : {target, std::string("/missing"), target}) {
        const int before = results.Count();
        DeviceContentService::LoadCdnContent(Network.Url(wanted), "x", "Item", keep);
        ASSERT_TRUE(PumpUntil([&] { return results.Count() > before; }));
    }
    EXPECT_THAT(results, ElementsAre("pixels", "(none)", "pixels"));
    EXPECT_EQ(List<RequestHead>(Network.Requests()).Count([&](const RequestHead& r) { return r.Target == target; }), 1);
}

TEST_F(ContentTest, ARequestFailsOnceItsItemsTogetherPassTheLargestContentThatCanBe) {
    const std::string half(DeviceContentService::MaxContentSize / 2, 'x');
    Network.Serve("/half", HttpReply{.Body = half});
    DeviceContentService& service = *DeviceContentService::Instance();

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
