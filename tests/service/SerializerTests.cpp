/*
 * Pins down the text form in which models and commands are stored and sent: a length-prefixed type
 * name followed directly by JSON. Typed builds such payloads by hand, and the tests feed them to
 * one shared serializer, comparing output byte for byte or checking the exact error text. Type
 * lookup by name, the text hash and the Unix time conversions are covered at the end.
 */
#include <gmock/gmock.h>

#include "service/SdkException.h"
#include "service/Utilities.h"
#include "service/math/FixedVec.h"
#include "service/serialization/JsonSerializer.h"
#include "service/serialization/SdkTypeResolver.h"
#include "support/core/Failure.h"
#include "support/service/Sample.h"

namespace Lumo::Sdk {
namespace {

using namespace Sample;
using Testing::FailureOf;

const JsonSerializer c_serializer;

// The length fills one byte of four, low byte first, so a name may have at most 255 bytes. The
// JSON has no length of its own and runs to the end.
Bytes Typed(std::string_view name, std::string_view json) {
    return ToBytes(std::string{static_cast<char>(name.size()), 0, 0, 0}.append(name).append(json));
}

// The values sit where a careless conversion would show. 9007199254740993 is 2^53 + 1, which a
// double cannot hold; empty and null stay distinct for texts and lists; the note "9" stays ahead
// of "-1", which any sorting would reverse.
TEST(Serializer, AModelRoundTripsInTheAgreedForm) {
    const std::string json =
        R"({"RefId":9007199254740993,"Name":"","Quality":7,"IsNew":false,"Weight":0.1,"Power":{"Value":65536},)"
        R"("Maker":"00010203-0405-0607-0809-0a0b0c0d0e0f","Seal":"AQI=","Slots":[],"Notes":{"9":"é","-1":"a"},)"
        R"("Inside":{"RefId":0,"Name":null,"Quality":0,"IsNew":true,"Weight":0.0,"Power":{"Value":0},)"
        R"("Maker":"00000000-0000-0000-0000-000000000000","Seal":"","Slots":null,"Notes":{},"Inside":null}})";
    const Bytes payload = Typed("Sample.Item", json);

    // The caller asks for the base type, and the name in the payload decides that an Item is made.
    const auto item = c_serializer.DeserializeWithType<Model>(payload).Cast<Item>();
    EXPECT_EQ(item->RefId, 9'007'199'254'740'993);
    // Fixed-point values are stored scaled by 65536, so 65536 reads as 1.
    EXPECT_EQ(item->Power.ToInt32(), 1);
    EXPECT_EQ(AsText(c_serializer.SerializeWithType(item)), AsText(payload));
    EXPECT_EQ(AsText(c_serializer.ExtractPayload(payload)), json);
    EXPECT_EQ(c_serializer.Pack(c_serializer.ExtractType(payload), AsBytes(json)), payload);
}

TEST(Serializer, ServiceTypesHaveTheirAgreedForm) {
    EXPECT_EQ(AsText(c_serializer.Serialize(FixedVec2{1, 0})), R"({"X":{"Value":65536},"Y":{"Value":0}})");

    Hero hero;
    // The id is given with a capital A and has to come out in lower case, as a key of the JSON
    // object.
    hero.HighestExecutedSharedCommand.Add(Guid::Parse("0A000000-0000-0000-0000-000000000000"), 7);
    EXPECT_EQ(
        AsText(c_serializer.Serialize(hero)),
        R"({"RefId":0,"RunningRefId":0,"HighestExecutedSharedCommand":{"0a000000-0000-0000-0000-000000000000":7},)"
        R"("Purse":{"RefId":0,"Coins":0},"Chest":null})");
    EXPECT_FALSE(c_serializer.Deserialize<Hero>(c_serializer.Serialize(hero))->Chest);
}

TEST(Serializer, AnotherKindOrNullIsNoError) {
    // A well-formed payload of a kind the caller did not ask for gives null, so callers have to
    // check the result. The override variant below ignores the stored name, even one that no type
    // has.
    EXPECT_FALSE(c_serializer.DeserializeWithType<ModelCommand>(Typed("Sample.Purse", "{}")));
    EXPECT_FALSE(c_serializer.DeserializeWithType<Model>(Typed("Sample.Purse", "null")));
    EXPECT_EQ(c_serializer.DeserializeWithOverrideType<Purse>(Typed("Gone", R"({"Coins":3})"))->Coins, 3);
}

TEST(Serializer, ABadPayloadNamesBothTypes) {
    // The first three have no readable name: no length, half a length, and a length of -1. Names
    // are matched by case, and a known type that cannot be made as a Model fails like an unknown
    // one. The 100,000 brackets must end in the same error, which a parser recursing without limit
    // would not reach.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "Unknown"},
        {{1, 0}, "Unknown"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 'a'}, "Unknown"},
        {Typed("Sample.Purse", R"({"Coins":)"), "Sample.Purse"},
        {Typed("sample.purse", "{}"), "sample.purse"},
        {Typed("Lumo.Sdk.FixedPoint", "{}"), "Lumo.Sdk.FixedPoint"},
        {Typed("Lumo.Sdk.Model", "{}"), "Lumo.Sdk.Model"},
        {Typed("Sample.Item", std::string(100'000, '[')), "Sample.Item"},
    };
    for (const auto& [payload, stored] : cases) {
        EXPECT_EQ(FailureOf([&] { c_serializer.DeserializeWithType<Model>(payload); }),
                  Format("Unable to deserialize type Lumo.Sdk.Model (data type {0}) from JSON.", stored));
    }
}

TEST(Serializer, OnlyAdmittedKindsAreWrittenTyped) {
    // Caught by hand because the message and the longer ToString text are both checked;
    // ADD_FAILURE covers the case that nothing is thrown.
    try {
        c_serializer.SerializeWithType(FixedPoint(1));
        ADD_FAILURE();
    } catch (const SdkSerializerException& error) {
        EXPECT_EQ(error.Message(), "Unable to serialize type Lumo.Sdk.FixedPoint to JSON");
        EXPECT_EQ(error.ToString(),
                  "SdkSerializerException for type Lumo.Sdk.FixedPoint. The inner exception is: NotSupportedException: "
                  "Type Lumo.Sdk.FixedPoint serialization is not supported The payload is: (n/a)");
    }
    EXPECT_THROW(c_serializer.Pack(TypeOf<FixedPoint>(), {}), NotSupportedException);
    EXPECT_THROW(c_serializer.SerializeWithType(Shared<Purse>()), ArgumentNullException);
}

TEST(Serializer, AListIsARunOfValues) {
    // Values may be separated by white space or by nothing. The third object has no Coins and
    // keeps the default of 0.
    const auto purses = c_serializer.DeserializeList<Purse>(AsBytes("{\"Coins\":1}\n{\"Coins\":2}{}"));
    EXPECT_THAT(purses.Select([](const auto& purse) { return purse->Coins; }), testing::ElementsAre(1, 2, 0));
    EXPECT_TRUE(c_serializer.DeserializeList<Purse>({}).empty());
    // A JSON array is not a run of objects, and one broken value fails the whole list even after a
    // good one.
    for (const char* bad : {"[{}]", "{} {"}) {
        EXPECT_EQ(FailureOf([&] { c_serializer.DeserializeList<Purse>(AsBytes(bad)); }),
                  "Unable to deserialize list of type Sample.Purse from JSON.");
    }
}

TEST(TypeResolver, FiltersByBaseAndAbstractness) {
    using SdkTypeResolver::Resolve;
    // The flag leaves out abstract types: SupportCommand is found with false and not with true.
    // EarnCommand is no TrustedCommand, so the flag makes no difference to it.
    EXPECT_EQ(Resolve<TrustedCommand>("Sample.GrantCommand", true), &TypeOf<GrantCommand>());
    EXPECT_EQ(Resolve<TrustedCommand>("Sample.EarnCommand", false), nullptr);
    EXPECT_EQ(Resolve<TrustedCommand>("Lumo.Sdk.SupportCommand", true), nullptr);
    EXPECT_EQ(Resolve<TrustedCommand>("Lumo.Sdk.SupportCommand", false), &TypeOf<SupportCommand>());
    EXPECT_THAT(SdkTypeResolver::ResolveInherited<SharedModel>(), testing::ElementsAre(&TypeOf<Club>()));
}

TEST(Utilities, TextHashAndUnixTime) {
    using namespace DateTimeExtensions;
    using StringExtensions::GetFnv1aHashCode;
    // The hash starts from the text's length, not from the usual FNV offset, which is why the
    // empty text gives 0. For "abc" it starts at 3, and 3 ^ 'a' is 98, which is multiplied by
    // 16777619 before 'b' is mixed in.
    EXPECT_EQ(GetFnv1aHashCode(""), 0);
    EXPECT_EQ(GetFnv1aHashCode("abc"), 721'197'021);
    EXPECT_EQ(GetFnv1aHashCode("é"), static_cast<int32_t>((1u ^ 0xE9u) * 16'777'619u)) << "one unit, not two bytes";
    // Half a millisecond before the epoch is cut towards zero; rounding down would give -1.
    EXPECT_EQ(ToUnixTimeMilliseconds(UnixEpoch - std::chrono::microseconds(500)), 0);
    EXPECT_EQ(ToUnixTimeSeconds(FromUnixTimeMilliseconds(946'684'800'999)), 946'684'800);
    EXPECT_EQ(FromUnixTimeMilliseconds(-1), UnixEpoch - std::chrono::milliseconds(1));
    EXPECT_EQ(ToUnixTimeMilliseconds(FromUnixTimeMilliseconds(MinUnixTimeMilliseconds)), MinUnixTimeMilliseconds);
    EXPECT_EQ(ToUnixTimeMilliseconds(FromUnixTimeMilliseconds(MaxUnixTimeMilliseconds)), MaxUnixTimeMilliseconds);
    // One step beyond each limit must throw, and so must the extremes of int64_t, which leave no
    // room for scaling before the range check.
    for (const int64_t outside : {MinUnixTimeMilliseconds - 1, MaxUnixTimeMilliseconds + 1, INT64_MIN, INT64_MAX}) {
        EXPECT_THROW(FromUnixTimeMilliseconds(outside), ArgumentOutOfRangeException) << outside;
    }
}

}  // namespace
}  // namespace Lumo::Sdk
