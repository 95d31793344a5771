/*
 * Reads one text with mixed line endings, comments, escapes and faulty entries, and checks both
 * the entries and the warnings.
 */
#include <gmock/gmock.h>

#include "core/text/LocalizationReader.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(LocalizationReader, ReadsEntriesAndReportsTheFaultyOnes) {
    List<std::string> warnings;
    const auto texts = LocalizationReader::Read(
        "msgid \"\"\nmsgstr \"header\"\n\n"
        "# a comment\r\n  msgid \"Long\"  \r\n#, flag\r\nmsgstr \"Say \\\"hi\\\"\\n\"\r\n\"and go\"\r\n\r\n"
        "msgid \"Long\"\rmsgstr \"again\"\r\r"
        "msgid \"Cut\"",
        &warnings);

    // The header's empty key gives neither entry nor warning, the first Long wins, and Cut stays
    // with an empty text.
    EXPECT_THAT(texts, ElementsAre(Pair("Long", "Say \"hi\"\nand go"), Pair("Cut", "")));
    EXPECT_THAT(warnings, ElementsAre("Localization key Long already exists",
                                      "Localization key Cut is missing localization text"));
}

}  // namespace
}  // namespace Testing
