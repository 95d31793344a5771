/*
 * Checks which component classes are reported as unreachable. The fixture classes differ just in
 * how they are reached: by markup, by code, by an exception in the rules, or not at all.
 * Describing them makes them known as types, and the test then writes a scene and some source text
 * that mention them by name. The source text is searched, not compiled, so it needs no real
 * functions behind it.
 */
#include <gmock/gmock.h>

#include "assetbuild/Conversion.h"
#include "assetbuild/Reach.h"
#include "core/types/Describe.h"
#include "engine/scene/Component.h"
#include "support/core/TemporaryFolder.h"

namespace Velmora::ReachFixture {

// Reached as an element of the scene, which makes the rule that keeps it stale.
class InMarkup final : public Engine::Component {
public:
    static void Describe(TypeBuilder<InMarkup>& type);
};
// Reached through the second name in an object's "with" attribute.
class WithAnother final : public Engine::Component {
public:
    static void Describe(TypeBuilder<WithAnother>& type);
};
// Reached by an AddComponent call in another class's file.
class AddedInCode final : public Engine::Component {
public:
    static void Describe(TypeBuilder<AddedInCode>& type);
};
// Added just by its own file, which does not count, so it is reported.
class Nowhere final : public Engine::Component {
public:
    static void Describe(TypeBuilder<Nowhere>& type);
};
// Held nowhere, but excused by the pattern "Kept*".
class KeptAside final : public Engine::Component {
public:
    static void Describe(TypeBuilder<KeptAside>& type);
};
// The base that the rules name: classes derived from it are judged by whether code opens them. It
// is not itself expected in the report.
class Screen : public Engine::Component {
public:
    static void Describe(TypeBuilder<Screen>& type);
};
class OpenedScreen final : public Screen {
public:
    static void Describe(TypeBuilder<OpenedScreen>& type);
};
// Reached by a static call on the class instead of by OpenOnTop.
class ScreenWithOpener final : public Screen {
public:
    static void Describe(TypeBuilder<ScreenWithOpener>& type);
};
// Opened by its own file and by a test, neither of which counts.
class ScreenOfTests final : public Screen {
public:
    static void Describe(TypeBuilder<ScreenOfTests>& type);
};

DESCRIBE(InMarkup) {
    type.Base<Component>();
}
DESCRIBE(WithAnother) {
    type.Base<Component>();
}
DESCRIBE(AddedInCode) {
    type.Base<Component>();
}
DESCRIBE(Nowhere) {
    type.Base<Component>();
}
DESCRIBE(KeptAside) {
    type.Base<Component>();
}
DESCRIBE(Screen) {
    type.Base<Component>();
}
DESCRIBE(OpenedScreen) {
    type.Base<Screen>();
}
DESCRIBE(ScreenWithOpener) {
    type.Base<Screen>();
}
DESCRIBE(ScreenOfTests) {
    type.Base<Screen>();
}

}  // namespace Velmora::ReachFixture

namespace AssetBuild {
namespace {

using testing::UnorderedElementsAre;

TEST(Reach, ListsWhatNoMarkupHoldsAndNoGameCodeAddsOrOpens) {
    const Testing::TemporaryFolder folder;
    const Layout build{folder / "build"};
    WriteFile(build.Data() / "ui/Quay.scene", R"(<Scene><InMarkup/><Object with="Camera WithAnother"/></Scene>)");
    // A screen is reached only when a file of the game other than its own opens it or calls on it.
    WriteFile(folder / "src/game/Street.cpp",
              "object.AddComponent<ReachFixture::AddedInCode>();\n"
              "OpenOnTop<OpenedScreen>([](auto&) {});\n"
              "ScreenWithOpener::Show(parent);\n");
    WriteFile(folder / "src/game/ScreenOfTests.cpp", "void ScreenOfTests::Open() { OpenOnTop<ScreenOfTests>(); }\n");
    WriteFile(folder / "src/game/Nowhere.cpp", "void Nowhere::Clone() { object.AddComponent<Nowhere>(); }\n");
    // Lies outside the src folder that is handed to CheckReach, so this call must not save the
    // screen.
    WriteFile(folder / "tests/game/ScreenTests.cpp", "ScreenOfTests::Open();\n");

    // An entry of the list that keeps nothing back, since its component is placed after all or is gone, is stale.
    const ReachRules rules{
        .Screens = &Types::Get(typeid(Velmora::ReachFixture::Screen)),
        .KeptUnplaced = {{"Kept*", "on purpose"}, {"InMarkup", "placed since"}, {"Gone", "removed"}}};
    // The order of the findings is left open. A stale rule is reported under its pattern, whether
    // its component is now placed, like InMarkup, or does not exist, like Gone.
    EXPECT_THAT(CheckReach(build, folder / "src", rules),
                UnorderedElementsAre("Nowhere: no scene or template holds it, and no code of the game adds it",
                                     "ScreenOfTests: no code of the game opens it",
                                     "InMarkup: kept unplaced, but nothing of that name is unplaced",
                                     "Gone: kept unplaced, but nothing of that name is unplaced"));
}

}  // namespace
}  // namespace AssetBuild
