/*
 * Describes a small family of types and checks what the descriptions make possible. The DESCRIBE
 * blocks name the bases, fields, properties and handlers; the type lookup then creates objects and
 * reaches their members by name, and Json writes and reads the same members. Barge brings most of
 * the cases together, with two bases, an enum, bytes, optional values and a map of shared objects.
 * The later tests cover malformed input, broken UTF-8, runs of values and enum names.
 */
#include <gmock/gmock.h>

#include "core/Core.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"

namespace Harbour {
namespace {

using testing::ElementsAre;

// Glass follows Brass and so is 5. Values without a name, such as 9 or 200, still fit the uint8_t,
// while 256 does not.
enum class Cargo : uint8_t { None, Brass = 4, Glass };
ENUM_NAMES(Cargo, None, Brass, Glass);

struct Berth {
    int32_t Number = 1;
    float Depth = 0;

    static void Describe(TypeBuilder<Berth>& type);
};

struct IMoored {
    virtual ~IMoored() = default;
    int Ropes = 2;
};

struct Vessel : Object {
    int64_t Id = 0;
    OptionalText Name;

    static void Describe(TypeBuilder<Vessel>& type);
};

// IMoored comes first among the bases, so the Vessel part does not lie at the start of a Barge,
// and going from one to the other has to adjust the pointer.
struct Barge : IMoored, Vessel {
    Cargo Load = Cargo::None;
    Guid Owner;
    Bytes Seal;
    Berth Home;
    // Starts with one item, which makes it visible that reading a list appends to what the
    // constructor put there.
    List<bool> Lamps{true};
    Optional<List<OptionalText>> Crew;
    OrderedMap<int32_t, Shared<Vessel>> Escorts;
    int Scratch = 0;

    bool IsLoaded() const { return Load != Cargo::None; }
    int Speed() const { return _speed; }
    void SetSpeed(int speed) { _speed = std::min(speed, 9); }
    void Rename(const std::string& name) { Name = name; }

    static void Describe(TypeBuilder<Barge>& type);

private:
    int _speed = 0;
};

template <class Row>
struct Register : Object, List<Shared<Row>> {
    // Stored as its list base, a Register has no object of its own in JSON, just the array.
    static void Describe(TypeBuilder<Register>& type) { type.template StoredAs<List<Shared<Row>>>(); }
};

struct Port {
    List<Shared<Register<Berth>>> Registers;

    static void Describe(TypeBuilder<Port>& type);
};

DESCRIBE(Berth) {
    type.FIELDS(Number, Depth);
}

DESCRIBE(Vessel) {
    // The type is registered under this name, so a lookup has to use it and not the C++ name.
    type.Name("Old.Ship").FIELDS(Id, Name);
}

DESCRIBE(Barge) {
    // Vessel is named first and is what Base() returns, although IMoored is declared first.
    // Transient affects Scratch alone, the last field listed: the others all appear in the JSON.
    type.Base<Vessel>().Base<IMoored>().FIELDS(Load, Owner, Seal, Home, Lamps, Crew, Escorts, Scratch).Transient();
    type.GETTERS(IsLoaded).PROPERTIES(Speed).HANDLERS(Rename);
}

DESCRIBE(Port) {
    type.FIELDS(Registers);
}

TEST(Description, CreatesByNameAndReachesMembersThroughEveryBase) {
    const TypeInfo* type = Types::Find("Harbour.Barge");
    ASSERT_TRUE(type);
    EXPECT_EQ(type->Base(), Types::Find("Old.Ship"));
    EXPECT_EQ(type->Create<IMoored>()->Ropes, 2);
    // A Barge is no Berth, so the result is empty rather than an exception.
    EXPECT_FALSE(type->Create<Berth>());

    const Shared<Vessel> vessel = type->Create<Vessel>();
    EXPECT_EQ(Share(vessel.Get()), vessel);
    // The members belong to Barge while the object is held as a Vessel; InstanceOf supplies the
    // address that they are used with.
    const Instance barge = InstanceOf(*vessel);
    const int speed = 20;
    const std::string name = "Heron";
    type->FindMember("Speed")->Write(barge.Address, &speed);
    type->FindHandler("Rename")->Invoke(barge.Address, &name);

    // The write went through SetSpeed, which cut 20 down to 9.
    EXPECT_EQ(*type->FindMember("Speed")->Get(barge.Address).As<int>(), 9);
    EXPECT_EQ(*type->FindMember("Name")->Get(barge.Address).As<OptionalText>(), "Heron");
    // IsLoaded is described by a getter alone, so there is nothing to write through.
    EXPECT_THROW(type->FindMember("IsLoaded")->Write(barge.Address, &speed), InvalidOperationException);
}

TEST(Json, WritesStoredMembersAndReadsThemBackExactly) {
    Barge barge;
    // The largest int64_t has to come back exactly, which a detour through double would not allow.
    barge.Id = INT64_MAX;
    barge.Load = static_cast<Cargo>(200);
    barge.Owner = Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF");
    barge.Seal = {1, 2};
    barge.Home.Depth = 0.1f;
    barge.Crew = List<OptionalText>{"é\"\n\x01", "", nullptr};
    // Escorts keep the order of insertion, 7 before -3, and their integer keys are written as
    // text.
    barge.Escorts = {{7, New<Vessel>()}, {-3, nullptr}};

    const std::string json = Json::Write(barge);
    EXPECT_EQ(json,
              R"({"Id":9223372036854775807,"Name":null,"Load":200,"Owner":"00112233-4455-6677-8899-aabbccddeeff",)"
              R"("Seal":"AQI=","Home":{"Number":1,"Depth":0.1},"Lamps":[true],"Crew":["é\"\n\u0001","",null],)"
              R"("Escorts":{"7":{"Id":0,"Name":null},"-3":null},"Speed":0})");

    // The one difference: a list that the constructor filled is appended to.
    EXPECT_THAT(Json::Differences(json, Json::Write(Json::Read<Shared<Barge>>(json))),
                ElementsAre("Lamps: 1 items != 2"));
}

TEST(Json, IgnoresUnknownMembersAndKeepsMissingOnes) {
    const auto barge =
        Json::Read<Barge>(R"({"Mast":[1],"IsLoaded":true,"Scratch":5,"Load":"Glass","Home":{"Depth":3}})");
    // Scratch is transient, so the 5 is passed over like an unknown member.
    EXPECT_EQ(barge.Scratch, 0);
    EXPECT_EQ(barge.Load, Cargo::Glass);
    // Home is filled in place: the input names Depth alone, and Number keeps its 1.
    EXPECT_EQ(barge.Home.Number, 1);
    EXPECT_EQ(barge.Home.Depth, 3);
    EXPECT_FALSE(barge.Crew);
}

TEST(Json, AClassThatIsAListIsABareArray) {
    const std::string json = R"({"Registers":[[{"Number":4,"Depth":2.0}],null]})";
    EXPECT_EQ(Json::Write(Json::Read<Port>(json)), json);
}

TEST(Json, RefusesWhatDoesNotFit) {
    // Among the cases are 256, one too many for uint8_t, 9223372036854775808, one above INT64_MAX,
    // and a second value after a complete one.
    for (const std::string json :
         {"", "[]", R"({"Id":1)", R"({"Id":1.5})", R"({"Id":null})", R"({"Load":256})", R"({"Id":9223372036854775808})",
          R"({"Owner":"x"})", R"({"Seal":"A==="})", R"({"Escorts":{"one":null}})", "{} {}"}) {
        EXPECT_THROW(Json::Read<Barge>(json), Exception) << json;
    }
    // Deep nesting has to end in an exception; recursion without a bound could use up the stack.
    EXPECT_THROW(Json::Read<Barge>(std::string(100'000, '[')), FormatException);
    EXPECT_THROW(Json::Write(std::string("\xc3")), ArgumentException);

    const auto barge = New<Barge>();
    // The barge now holds itself, so writing it would never end unless Write noticed the ring.
    barge->Escorts.Add(0, barge);
    EXPECT_THROW(Json::Write(barge), InvalidOperationException);
    // Breaks the ring of ownership, which would otherwise keep the barge alive after the test.
    barge->Escorts.Clear();
}

TEST(Json, ReadsBrokenUtf8InATextAsReplacementCharacters) {
    // Three kinds of damage: a byte that UTF-8 never uses, a lead byte without its follower, and
    // two bytes of a three-byte character, which become one replacement and not two.
    const auto barge = Json::Read<Barge>("{\"Name\":\"a\xff b\xc3\",\"Crew\":[\"\xe2\x82\"]}");
    EXPECT_EQ(barge.Name, "a\uFFFD b\uFFFD");
    EXPECT_EQ(barge.Crew->at(0), "\uFFFD");
    EXPECT_EQ(Json::Read<Barge>(Json::Write(barge)).Name, barge.Name) << "what was read can be written again";

    // A key is a text too: kept broken, it would only fail later, when what holds it is written.
    const auto tags = Json::Read<OrderedMap<std::string, int>>("{\"a\xff\":1}");
    EXPECT_EQ(tags, (OrderedMap<std::string, int>{{"a\uFFFD", 1}}));
    EXPECT_EQ(Json::Write(tags), "{\"a\uFFFD\":1}");
}

TEST(Json, SplitsARunOfValues) {
    List<int> numbers;
    Json::ForEachValue("{\"Number\":1}{\"Number\":2}\n {\"Number\":3} ",
                       [&](std::string_view value) { numbers.Add(Json::Read<Berth>(value).Number); });
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
    // The first value is complete, but the second is cut off, and that fails the run.
    EXPECT_THROW(Json::ForEachValue("{} {", [](std::string_view) {}), FormatException);
}

TEST(Enums, NamesAreDataBothWays) {
    EXPECT_EQ(Format("{0} {1}", Cargo::Glass, static_cast<Cargo>(9)), "Glass 9");
    EXPECT_EQ(ParseEnum<Cargo>("brass", LetterCase::Ignore), Cargo::Brass);
    EXPECT_EQ(ParseEnum<Cargo>("5"), Cargo::Glass);
    EXPECT_FALSE(TryParseEnum<Cargo>("brass"));
}

}  // namespace
}  // namespace Harbour
