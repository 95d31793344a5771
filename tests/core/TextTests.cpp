/*
 * Checks the text helpers at their edges: number formatting, broken patterns, Unicode strings,
 * integer parsing, error names and Guid forms. Most tests set a list of inputs against exact
 * results, so a changed rule shows up as one failing text.
 */
#include <gmock/gmock.h>

#include <boost/throw_exception.hpp>

#include "core/Errors.h"
#include "core/Guid.h"
#include "core/text/Format.h"
#include "core/text/Strings.h"

namespace {

using testing::ElementsAre;

TEST(Format, NumbersRoundAsTheyRead) {
    // Rounding works on the decimal digits as read, halves going away from zero: 1.005f is stored
    // slightly below 1.005 but gives 1.01. A result of zero loses its minus sign. A width pads on
    // the left, a negative one on the right, so -5 with D2 and width 4 becomes -05 after one
    // space.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}{{{0}}}", true, "x"), "x{True}"},
        {Format("{0,4:D2}|{1,-3}|", -5, "é"), " -05|é  |"},
        {ToText(INT64_MIN), "-9223372036854775808"},
        {ToText(1234567, "N0"), "1,234,567"},
        {ToText(-1, "X2") + ToText(uint8_t{10}, "x2"), "FFFFFFFF0a"},
        {ToText(7, "00"), "07"},
        {ToText(2.5, "0"), "3"},
        {ToText(-0.4, "0"), "0"},
        {ToText(0.004, "0.0"), "0.0"},
        {ToText(0.05, "0.0"), "0.1"},
        {ToText(99.9996, "0.000"), "100.000"},
        {ToText(1.005f, "F2"), "1.01"},
        {ToText(1.5, "0.## km"), "1.5 km"},
        {ToText(0.1f * 3), "0.3"},
        {ToText(0.0), "0"},
        {ToText(1e7f), "1E+07"},
        {ToText(0.0001), "0.0001"},
        {ToText(0.000015), "1.5E-05"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, RefusesABrokenPattern) {
    // One argument is passed, so {1} asks for one that is not there; the others have a bad index,
    // width, format or brace.
    for (const char* format : {"{", "}", "{}", "{0", "{1}", "{-0}", "{name}", "{0,x}", "{0,99999999}", "{0:Q}"}) {
        EXPECT_THROW(Format(format, 1), FormatException) << format;
    }
}

TEST(Strings, CountCharactersInAnyScript) {
    // The stray byte counts as a character of its own, making four.
    EXPECT_EQ(Strings::CharacterCount("aж𝄞\xff"), 4);
    // The last character lies beyond the 16-bit range and takes two units: 1 + 1 + 2 = 4.
    EXPECT_EQ(Strings::ToUtf16("aж𝄞").size(), 4u);
    EXPECT_EQ(Strings::Left("жук", 2), "жу");
    // The ß stays, as its full upper case would be two letters.
    EXPECT_EQ(Strings::ToUpper("жéß"), "ЖÉß");
    EXPECT_EQ(Strings::Trim("\u00a0 a b\u3000\n"), "a b");
    EXPECT_EQ(Strings::Trim("  "), "");
    EXPECT_EQ(Strings::Trim("a b\u3000"), "a b");
    EXPECT_EQ(Strings::Trim("\va"), "a");
    // Empty parts at both ends are kept.
    EXPECT_THAT(Strings::Split(",a,", ','), ElementsAre("", "a", ""));
}

TEST(Strings, ANumberIsTheWholeText) {
    EXPECT_EQ(Strings::ParseInt(" +42 "), 42);
    // The last case is one above INT32_MAX and is refused rather than wrapped.
    for (const char* text : {"", "4x", "2.5", "+-1", "2147483648"}) EXPECT_FALSE(Strings::TryParseInt(text)) << text;
}

TEST(ErrorText, NamesTheKindOfError) {
    EXPECT_EQ(ErrorText(std::out_of_range("out of range")), "out_of_range: out of range");
    // A library's errors come wrapped in a template of its own.
    try {
        boost::throw_exception(std::out_of_range("past the end"));
    } catch (const std::exception& error) {
        EXPECT_EQ(ErrorText(error), "out_of_range: past the end");
    }
}

TEST(Guid, HasAMixedEndianWireForm) {
    const Guid guid = Guid::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(guid.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    // The first three groups have their bytes reversed, 00112233 becoming 33221100, while the last
    // eight bytes keep their order.
    EXPECT_EQ(ToHex(guid.ToByteArray()), "33221100554477668899aabbccddeeff");
    EXPECT_EQ(Guid::FromByteArray(guid.ToByteArray()), guid);
}

TEST(Guid, ReadsThirtyTwoDigitsWithOrWithoutHyphensAndBraces) {
    for (const char* text : {"00112233-4455-6677-8899-aabbccddeeff", "\u00a0{00112233-4455-6677-8899-AABBCCDDEEFF}\n",
                             "00112233445566778899AaBbCcDdEeFf", "{00112233445566778899aabbccddeeff}"}) {
        EXPECT_EQ(Guid::Parse(text).ToString(), "00112233-4455-6677-8899-aabbccddeeff") << text;
    }
    // Near misses: shifted or missing hyphens, a single brace, a digit too many. The prefixes 0x
    // and + matter because common number parsers accept them, so the digits have to be checked one
    // by one.
    for (const char* text : {"", "{}", "0011223-34455-6677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeef-",
                             "00112233-4455-6677-8899aabbccddeeff", "0011223344556677-899aabbccddeeff",
                             "0x112233445566778899aabbccddeeff", "+0112233445566778899aabbccddeeff",
                             "00112233-4455-6677-8899-aabbccddeefg", "00112233445566778899aabbccddeeff0",
                             "{00112233445566778899aabbccddeeff", "00 112233445566778899aabbccddeeff"}) {
        EXPECT_FALSE(Guid::TryParse(text)) << text;
    }
}

}  // namespace
