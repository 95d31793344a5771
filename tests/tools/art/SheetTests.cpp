/*
 * Cuts small sheets held in strings and examines the resulting text, so no files on disk are
 * needed. Drawings come from one sheet and may draw on paints, classes and shapes of the sheet
 * named Shared.
 */
#include <gmock/gmock.h>

#include "art/Sheets.h"
#include "core/Errors.h"

namespace Art {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

const std::string c_shared = R"X(<svg><defs>
  <linearGradient id="ramp"/> <linearGradient id="unused"/> <paint id="brass" fill="url(#ramp)" opacity=".5"/>
  <g id="key"><path class="brass" opacity="1"/></g>
</defs></svg>)X";

TEST(Sheets, ADrawingBecomesAFileWithItsMountAndOnlyThePartsItUses) {
    const Documents files = CutSheets({{"Shared", c_shared}, {"icons/items", R"X(
      <svg width="64" viewBox="0 0 8 8">
        <mount><circle/><slot opacity=".9"/></mount>
        <use name="Key" href="#key" color="red"/>
        <g id="Comb" width="32"><repeat count="3" step="scale(2)"><rect/></repeat></g>
      </svg>)X"}});

    ASSERT_EQ(files.size(), 2u);
    // Key gives no width and so takes the sheet's 64, while Comb below has its own 32. The path's
    // own opacity of 1 wins over the .5 of its class, and the class's fill brings the gradient
    // along.
    EXPECT_THAT(
        files.at("icons/items/Key"),
        AllOf(HasSubstr(R"(width="64" viewBox="0 0 8 8" color="red">)"), HasSubstr("<circle"),
              HasSubstr(R"X(opacity="1" fill="url(#ramp)" />)X"), HasSubstr(R"(id="ramp")"), Not(HasSubstr("unused"))));
    // Three copies need two scale steps between them. As [^/]* cannot cross a slash, no other
    // closed element may stand between the rects.
    EXPECT_THAT(files.at("icons/items/Comb"),
                AllOf(HasSubstr(R"(width="32" viewBox)"),
                      testing::ContainsRegex(
                          R"(opacity=".9">[^/]*<rect />[^/]*scale[^/]*<rect />[^/]*scale[^/]*<rect />\s*</g>)")));
}

TEST(Sheets, MistakesAreRefusedWithTheSheetsName) {
    // One mistake to a sheet: an unclosed group, a missing href, an unknown class, an id that
    // Shared already uses, and a name given twice.
    for (const char* sheet :
         {"<svg><g></svg>", R"(<svg><use name="A" href="#lock"/></svg>)", R"(<svg><g name="A" class="tin"/></svg>)",
          R"(<svg><g id="key"/></svg>)", R"(<svg><g name="A"/><g name="A"/></svg>)"}) {
        EXPECT_THAT([&] { CutSheets({{"Shared", c_shared}, {"faulty", sheet}}); },
                    testing::ThrowsMessage<FormatException>(HasSubstr("faulty")))
            << sheet;
    }
}

}  // namespace
}  // namespace Art
