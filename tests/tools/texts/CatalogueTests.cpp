/*
 * Checks how translation files are joined into one text and how their mistakes are reported. Files
 * are added one by one to a catalogue, which gathers problems instead of throwing, and the joined
 * text is read back with the reader from core.
 */
#include <gmock/gmock.h>

#include "core/text/LocalizationReader.h"
#include "texts/Catalogue.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(CatalogueTest, FilesAreJoinedIntoWhatTheGameReadsHoweverTheyAreSpaced) {
    Texts::Catalogue catalogue;
    // This file has Windows line ends, no blank line between entries and no line end at its close,
    // so joining must keep its last entry apart from the next file.
    catalogue.AddFile("A.po", "msgid \"A\"\r\nmsgstr \"one\"\r\n# packed\r\nmsgid \"B\"\r\nmsgstr \"two\"");
    catalogue.AddFile("B.po",
                      "msgid \"\"\nmsgstr \"header\"\nmsgid \"C\"\nmsgstr \"\"\n  \"say\\n\"\n  \"\\\"hi\\\"\"\n");
    EXPECT_THAT(catalogue.Problems(), ElementsAre());
    EXPECT_THAT(LocalizationReader::Read(catalogue.Joined()),
                ElementsAre(Pair("A", "one"), Pair("B", "two"), Pair("C", "say\n\"hi\"")));
}

TEST(CatalogueTest, AMistakeIsNamedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nmsgid \"A\"\nmsgstr \"again\"", "B.po:2: 'A' is already at A.po:1"},
        {"msgid \"B\"\nmsgid \"C\"\nmsgstr \"c\"", "B.po:1: 'B' has no msgstr"},
        {"msgid \"B\"\nmsgstr \"open\\\"", "B.po:2: the closing quote is missing"},
        {"msgid \"B\"\nmsgstr \"a \"b\"\"", "B.po:2: a quote inside a text is written \\\""},
        {"msgid \"B\"\nmsgstr \"a\\tb\"", "B.po:2: the only escapes are \\n and \\\""},
        {"msgstr \"b\"", "B.po:1: a msgstr must follow its msgid"},
        {"msgid \"B\"\nmsgstr \"\xff\"", "B.po:2: this is not UTF-8"},
    };
    for (const auto& [contents, problem] : cases) {
        Texts::Catalogue catalogue;
        // A sound first file gives the repeated id an earlier place to name, A.po:1.
        catalogue.AddFile("A.po", "msgid \"A\"\nmsgstr \"a\"\n");
        catalogue.AddFile("B.po", contents);
        EXPECT_THAT(catalogue.Problems(), ElementsAre(problem));
    }
}

}  // namespace
