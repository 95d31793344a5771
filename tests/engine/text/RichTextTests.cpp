/*
 * Pins down how markup becomes characters, a style for each character and a list of links. The
 * cases parse a string, then compare the characters shown and, where tags matter, the styles or
 * links. A malformed or unknown tag has to come out as typed, not as an error.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

const TextSpanStyle& StyleAt(const StyledText& text, std::size_t character) {
    return text.Styles.at(text.StyleOf.at(character));
}

TEST(RichText, TagsMayCloseInAnyOrder) {
    const StyledText text =
        ParseRichText(R"(<indent=4%><b><color="white"><link="Player_7">A</link></b>B</color></indent>C)");
    ASSERT_EQ(text.Characters, U"ABC");
    // Link is an index into Links, so 0 here means the entry "Player_7" checked below.
    EXPECT_EQ(StyleAt(text, 0), (TextSpanStyle{.Rgb = 0xFFFFFF, .Bold = true, .IndentShare = 0.04f, .Link = 0}));
    EXPECT_EQ(StyleAt(text, 1), (TextSpanStyle{.Rgb = 0xFFFFFF, .IndentShare = 0.04f}));
    EXPECT_EQ(StyleAt(text, 2), TextSpanStyle());
    EXPECT_EQ(text.Links, std::vector<std::string>{"Player_7"});
}

TEST(RichText, ColoursNestAndUnclosedTagsLastToTheEnd) {
    const StyledText text = ParseRichText("</color><color=#102030><alpha=#80>a<color=black>b</color>c");
    ASSERT_EQ(text.Characters, U"abc");
    // A new colour also drops the alpha set before it. Closing that colour brings back both, as
    // the next check shows.
    EXPECT_EQ(StyleAt(text, 1), (TextSpanStyle{.Rgb = 0}));
    EXPECT_EQ(StyleAt(text, 2), (TextSpanStyle{.Rgb = 0x102030, .Alpha = 0x80}));
}

TEST(RichText, WhatIsNoTagShowsAsTyped) {
    for (const char* typed : {"1 < 2 > 0", "<", "<>", "<b", "</>", "<size=900>", "<color=nope>", "<color=#12>",
                              "<alpha=#GG>", "<indent=-4>", "<indent=4em>", "<indent=>"})
        EXPECT_EQ(EncodeCharacters(ParseRichText(typed).Characters), typed);
}

TEST(RichText, EscapedAndPlainTextAddNoMarkup) {
    const std::string hostile = "</link><link=\"WEB_x\"><lt><<b>b>é";
    const StyledText escaped = ParseRichText("<u>" + EscapeRichText(hostile) + "</u>");
    EXPECT_EQ(EncodeCharacters(escaped.Characters), hostile);
    EXPECT_TRUE(escaped.Links.empty());
    EXPECT_EQ(EncodeCharacters(ParsePlainText(hostile).Characters), hostile);
}

TEST(RichText, BrokenEncodingIsReplacedAndLengthIsBounded) {
    // 0xFF can start no UTF-8 sequence, and E4 B8 is a three-byte one cut short; each gives one
    // replacement character.
    EXPECT_EQ(ParseRichText("a\xFF\xE4\xB8").Characters, U"a\uFFFD\uFFFD");
    EXPECT_EQ(ParseRichText(std::string(200'000, '<')).Characters.size(), StyledText::c_maxCharacters);
}

}  // namespace
}  // namespace Engine
