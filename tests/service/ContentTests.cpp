/*
 * Checks how ContentManager takes in, hashes, hands out and releases content. A definition names a
 * type and may bring a deserializer and dependencies; ConsumeContent stores the bytes under a path
 * and GetContent returns them as the wanted class. Content that others depend on has to be
 * consumed first. A ContentPool lets several managers share one object.
 */
#include <gmock/gmock.h>

#include "service/content/ContentManager.h"
#include "service/content/ContentPool.h"
#include "service/serialization/JsonSerializer.h"
#include "support/core/Failure.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk {
namespace {

using Sample::Purse;
using testing::EndsWith;
using Testing::FailureOf;

// Without a deserializer the content is handed out as its plain bytes.
const ContentDefinition c_raw{.Type = "ShopConfig"};
const ContentDefinition c_typed{
    .Type = "Typed",
    .Deserialize = [](ByteView data, IContentManager&) { return JsonSerializer().DeserializeWithType<Model>(data); },
    .Shareable = true,
};

TEST(Content, TheHashCoversTypeBytesAndDependencies) {
    const ContentDefinition dependent{.Type = "Prices", .Dependencies = {c_raw.CreateDependency("shop")}};
    ContentManager content({c_raw, dependent});
    // Pins the exact number, so that a change to the hashing cannot go unnoticed.
    EXPECT_EQ(content.ComputeHash(c_raw, AsBytes("abc")), 7'092'598'963'671'954'084);
    EXPECT_EQ(FailureOf([&] { content.ConsumeContent({}, "Prices", "prices"); }),
              "Content Prices depends on ShopConfig, which has not been loaded");

    content.ConsumeContent(AsBytes("abc"), "ShopConfig", "shop");
    // The hash of a dependency's content is combined by XOR with the content's own, so new
    // dependency bytes change this hash too.
    EXPECT_EQ(content.ComputeHash(dependent, {}),
              content.ComputeHash({.Type = "Prices"}, {}) ^ 7'092'598'963'671'954'084);
    EXPECT_NE(content.ComputeHash({.Type = "Prices"}, AsBytes("abc")), content.ComputeHash(c_raw, AsBytes("abc")));

    // Without a pool, equal content under a second path is refused rather than stored twice.
    EXPECT_THROW(content.ConsumeContent(AsBytes("abc"), "ShopConfig", "shop again"), ArgumentException);
    EXPECT_EQ(AsText(*content.GetContent<Bytes>("shop")), "abc");
}

TEST(Content, IsHandedOutAsItsOwnClassOrABase) {
    ContentManager content({c_raw, c_typed});
    content.ConsumeContent(AsBytes("abc"), "ShopConfig", "raw");
    content.ConsumeContent(JsonSerializer().SerializeWithType(Purse()), "Typed", "purse");
    // Valid content of class Purse whose value is null: it loads, and reading it gives null
    // instead of an error.
    content.ConsumeContent(JsonSerializer().Pack(TypeOf<Purse>(), AsBytes("null")), "Typed", "nothing");

    EXPECT_EQ(AsText(*content.GetContent<Bytes>("raw")), "abc");
    // Both reads return the same object; asking for the base class makes no copy.
    EXPECT_EQ(content.GetContent<Model>("purse"), content.GetContent<Purse>("purse"));
    EXPECT_FALSE(content.GetContent<Purse>("nothing"));
    EXPECT_THROW(content.GetContent<Sample::Hero>("purse"), InvalidCastException);
    EXPECT_THROW(content.GetContent<Purse>("raw"), InvalidCastException);
}

TEST(Content, SaysWhyItIsMissing) {
    ContentManager content({c_raw, c_typed});
    const auto get = [&](const char* path) { return FailureOf([&] { content.GetContent<Purse>(path); }); };
    // Returns the message instead of throwing, so the calls below can ignore a failure they
    // expect.
    const auto consume = [&](const char* type, const char* path) {
        return FailureOf([&] { content.ConsumeContent(AsBytes("abc"), type, path); });
    };
    EXPECT_EQ(get("a"), "Content type Sample.Purse path a not found");
    EXPECT_EQ(consume("Other", "a"), "Content definition type Other not found");
    EXPECT_THAT(Testing::ErrorTextOf([&] { content.ConsumeContent({}, "Other", "a"); }),
                testing::StartsWith("InvalidOperationException: "));
    EXPECT_EQ(Testing::ErrorTextOf([&] { content.GetContentForDefinitionType("Other", {}); }),
              "Exception: Content definition type Other not found")
        << "a reply of an unknown kind is a plain failure; only a download of one is an invalid operation";

    consume("ShopConfig", "a");
    EXPECT_EQ(consume("ShopConfig", "a"), "Content to path a has already been loadded");
    EXPECT_TRUE(content.IsLoaded("a"));
    EXPECT_TRUE(content.ReleaseContent("a"));
    EXPECT_FALSE(content.ReleaseContent("a"));
    // The manager still knows a released path: the message is "not loaded", where an unknown path
    // gives "not found".
    EXPECT_THAT(get("a"), EndsWith(" not loaded"));

    // "abc" is no serialized model, so consuming it fails. The path is remembered without a
    // payload and does not count as loaded.
    consume("Typed", "broken");
    EXPECT_THAT(get("broken"), EndsWith(" payload not found"));
    EXPECT_FALSE(content.IsLoaded("broken"));
}

TEST(Content, SessionsWithOnePoolShareOneObject) {
    // Declared before the managers that point to it, so it outlives them.
    ContentPool pool;
    ContentManager first({c_typed}, &pool), second({c_typed}, &pool);
    for (ContentManager* content : {&first, &second}) {
        content->ConsumeContent(JsonSerializer().SerializeWithType(Purse()), "Typed", "purse");
    }
    EXPECT_EQ(first.GetContent<Purse>("purse"), second.GetContent<Purse>("purse"));
    // The release returns false although the path was loaded, while the second session still holds
    // the shared object.
    EXPECT_FALSE(first.ReleaseContent("purse"));
}

}  // namespace
}  // namespace Lumo::Sdk
