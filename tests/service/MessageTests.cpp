/*
 * Checks the binary message format from both ends: what the builder writes, byte for byte, and
 * what the reader makes of whole, cut and contradictory input. A frame is a zero byte, a four-byte
 * little-endian body length that leaves out the five header bytes, then the body. Frame spells
 * such bytes out by hand while Written has the builder produce them, so a layout check can compare
 * the two. The last test applies the same framing to the client analytics payload.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/Errors.h"
#include "service/analytics/AnalyticsExtensions.h"
#include "service/messages/LumoMessageBuilder.h"
#include "service/messages/LumoMessageReader.h"

namespace Lumo::Sdk {
namespace {

// The length goes into a single byte, so the body may hold at most 255 bytes. Its size is taken
// before the insertion: a body of three bytes gets the header 0, 3, 0, 0, 0.
Bytes Frame(Bytes body) {
    body.insert(body.begin(), {0, static_cast<uint8_t>(body.size()), 0, 0, 0});
    return body;
}

template <class T>
Bytes Written(const T& value) {
    return LumoMessageBuilder::Command().Write(value).BuildCopy();
}

const Guid SomeId = Guid::Parse("00010203-0405-0607-0809-0a0b0c0d0e0f");

TEST(Message, ByteLayouts) {
    EXPECT_EQ(LumoMessageBuilder::Command().BuildCopy(), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_EQ(Written(PlatformCommand::Heartbeat), (Bytes{0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Written(true), Frame({1}));
    // 258 is 0x0102, and the low byte goes first.
    EXPECT_EQ(Written(int16_t{258}), Frame({2, 1}));
    EXPECT_EQ(Written(-2), Frame({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Written("abc"), Frame({3, 0, 0, 0, 'a', 'b', 'c'}));
    // The first three groups of the id are stored low byte first, so 00010203 becomes 3, 2, 1, 0,
    // while the last eight bytes keep their order.
    EXPECT_EQ(Written(SomeId), Frame({3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    // A list starts with a four-byte count, a dictionary with a two-byte one. The second run of
    // four zeros here is the length of the empty text.
    EXPECT_EQ(Written(std::vector<std::string>{""}), Frame({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written(StringDictionary{}), Frame({0, 0}));
    EXPECT_EQ(LumoMessageBuilder::CommandResponse(7, Bytes{9}).BuildCopy(), Frame({7, 0, 0, 0, 0, 0, 0, 0, 9}));
}

TEST(Message, EveryValueReadsBack) {
    const std::vector<std::string> texts{"é", ""};
    const StringDictionary entries{{"z", "1"}, {"a", "2"}};
    auto builder = LumoMessageBuilder::Command();
    builder.Write(int16_t{-3}).Write(UINT32_MAX).Write(INT64_MIN).Write(SomeId).Write(texts).Write(entries);
    LumoMessageReader reader(builder.Write(Bytes{1, 2}).Build());

    EXPECT_EQ(reader.ReadInt16(), -3);
    EXPECT_EQ(reader.ReadUInt32(), UINT32_MAX);
    EXPECT_EQ(reader.ReadInt64(), INT64_MIN);
    EXPECT_EQ(reader.ReadGuid(), SomeId);
    EXPECT_EQ(reader.ReadStringArray(), texts);
    // Comparing the encoded forms covers keys, values and the order in which the entries are
    // written.
    EXPECT_EQ(Written(reader.ReadDictionary()), Written(entries));
    EXPECT_EQ(reader.ReadBytesCopy(), (Bytes{1, 2}));
    EXPECT_FALSE(reader.HasMoreData());
}

TEST(Message, AFrameEndsWhereItSaysWhateverFollows) {
    const Bytes two{0, 1, 0, 0, 0, 'A', 0, 1, 0, 0, 0, 'B'};
    LumoMessageReader first(two);
    EXPECT_EQ(first.ReadByte(), 'A');
    EXPECT_FALSE(first.HasMoreData());
    // At the end of a frame a text reads as empty instead of throwing, and the reader must not
    // stray into the second frame for it.
    EXPECT_EQ(first.ReadString(), "");
    auto second = first.TryReadNextMessage();
    EXPECT_EQ(second.value().ReadByte(), 'B');
    EXPECT_FALSE(second->TryReadNextMessage());

    const Bytes headerless{1, 2, 3};
    EXPECT_EQ(LumoMessageReader(headerless).ReadBytesCopy(3), headerless);

    // A frame that ends before it begins has no body, and nothing after it can be found.
    const Bytes backwards{0, 0xFB, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 'a', 'b', 'c'};
    // The length bytes hold -5, which puts the end of the frame at 5 - 5 = 0, before its body
    // starts at offset 5.
    LumoMessageReader faulty(backwards);
    EXPECT_FALSE(faulty.HasMoreData());
    EXPECT_EQ(faulty.ReadString(), "");
    EXPECT_THROW(faulty.TryReadNextMessage(), FormatException);
}

TEST(Message, MalformedInputThrows) {
    using Read = void (*)(LumoMessageReader&);
    const Read text = [](LumoMessageReader& r) { r.ReadString(); };
    const Read texts = [](LumoMessageReader& r) { r.ReadStringArray(); };
    // Since a text read at the end of a frame is empty, running out of data does not by itself
    // stop a loop over a count, so a huge count needs its own check. The same rule gives the
    // "repeated key" case its duplicate: a count of 2 with no bytes behind it yields the empty key
    // twice.
    const struct {
        const char* What;
        Bytes Data;
        Read Action;
    } cases[] = {
        {"cut inside the length field", {0, 1, 0, 0}, text},
        {"text runs into the next frame", {0, 4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, text},
        {"frame longer than the array", {0, 99, 0, 0, 0, 9, 0, 0, 0}, text},
        {"negative text length", Frame({0xFF, 0xFF, 0xFF, 0xFF}), text},
        {"largest text length", Frame({0xFF, 0xFF, 0xFF, 0x7F}), text},
        {"not UTF-8", Frame({1, 0, 0, 0, 0xC3}), text},
        {"negative count", Frame({0xFF, 0xFF, 0xFF, 0xFF}), texts},
        {"two billion texts in four bytes", Frame({0xFF, 0xFF, 0xFF, 0x7F}), texts},
        {"repeated key", Frame({2, 0}), [](LumoMessageReader& r) { r.ReadDictionary(); }},
        {"number past the end", Frame({1}), [](LumoMessageReader& r) { r.ReadInt64(); }},
    };
    for (const auto& c : cases) {
        // The reader is built inside the lambda so that an exception counts whether the
        // constructor or the read raises it.
        const auto read = [&] {
            LumoMessageReader reader(c.Data);
            c.Action(reader);
        };
        EXPECT_THROW(read(), Exception) << c.What;
    }
    EXPECT_THROW(Written("\xC3"), Exception);
}

TEST(Message, CapacityGrowsForGoodOnItsThread) {
    // The raised capacity stays with the thread, so a thread of its own keeps it from the other
    // tests. The temporary jthread joins at the end of the statement.
    std::jthread([] {
        const Bytes large(LumoMessageBuilder::DefaultBufferSize);
        EXPECT_THROW(Written(large), Exception);
        LumoMessageBuilder::Package(2'000'000);
        // The 9 extra bytes are the five of the header and the four of the array's length, which
        // is also why an array of exactly the default size did not fit before.
        EXPECT_EQ(Written(large).size(), large.size() + 9);
        EXPECT_THROW(LumoMessageBuilder::Package(0), Exception);
    });
}

TEST(Message, ABuilderMadeMeanwhileLeavesAnotherAlone) {
    auto outer = LumoMessageBuilder::Command();
    outer.Write(uint8_t{1});
    Written(uint8_t{2});
    EXPECT_EQ(outer.BuildCopy(), Frame({1}));
}

TEST(Message, ClientAnalyticsPayload) {
    using namespace std::string_view_literals;
    const Bytes payload =
        Analytics::AnalyticsExtensions::GetClientAnalyticsPayload("ClientAnalytics", {{"Size", "12"}});
    // 0x27 is 39: 4 bytes, 4 + 15 for the name, 2 for the count, 4 + 4 for the key and 4 + 2 for
    // the value. The last zero is written \000 because an octal escape takes up to three digits
    // and would otherwise swallow the text's "1".
    EXPECT_EQ(AsText(payload), "\0\x27\0\0\0\1\0\0\0\x0F\0\0\0ClientAnalytics\1\0\4\0\0\0Size\2\0\0\00012"sv);

    // Returns a copy, because the payload is a temporary that is gone once the lambda returns.
    const auto text = [](std::string_view type, const StringDictionary& properties) {
        return std::string(AsText(Analytics::AnalyticsExtensions::GetClientAnalyticsPayload(type, properties)));
    };
    EXPECT_EQ(text("ClientAnalytics", {}), "\0\x19\0\0\0\1\0\0\0\x0F\0\0\0ClientAnalytics\0\0"sv);
    EXPECT_EQ(text("", {{"k", "\u00E9"}}), "\0\x15\0\0\0\1\0\0\0\0\0\0\0\1\0\1\0\0\0k\2\0\0\0\u00E9"sv)
        << "counts are of UTF-8 bytes";
    EXPECT_THROW(text("ClientAnalytics", {{"k", "\xED\xA0\x80"}}), FormatException) << "a lone surrogate";
}

}  // namespace
}  // namespace Lumo::Sdk
