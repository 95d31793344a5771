/*
 * Runs the asset build on a temporary folder and examines the files it leaves. The fixture writes
 * sources under assets and generated, Update builds them into Output, and Data reads a result
 * back. State carries over between updates within a test, so the order of writes, removals and
 * updates is what makes each expected count right. Check reads the built output, so it has to
 * follow an Update.
 */
#include <gmock/gmock.h>

#include "assetbuild/Build.h"
#include "assetbuild/Check.h"
#include "assetbuild/Conversion.h"
#include "support/core/Failure.h"
#include "support/core/TemporaryFolder.h"

namespace AssetBuild {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view c_drawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"/>)";

class AssetBuildTest : public testing::Test {
protected:
    AssetBuildTest() { create_directories(_folder / "generated"); }

    /// Each write looks older than the last, as after checking out an earlier commit.
    void Write(const Path& path, std::string_view text) {
        WriteFile(_folder / path, text);
        // The falling time means that a build which remade only sources newer than their results
        // would miss a rewritten file.
        last_write_time(_folder / path, _time -= 1s);
    }
    void Remove(const Path& path) { remove_all(_folder / path); }
    // Returns the number of changes, deletions included, and throws when a source cannot be built.
    int Update() { return Build({_folder / "assets", {"recipes"}, {_folder / "generated"}}, Output); }
    std::string Data(const Path& path) const {
        // The placeholder lets a test compare a missing file like any other text, without a failed
        // read.
        return exists(Output.Data() / path) ? Files::ReadText(Output.Data() / path) : "(none)";
    }

private:
    Testing::TemporaryFolder _folder;
    std::filesystem::file_time_type _time = std::filesystem::file_time_type::clock::now();

protected:
    // Has to stay below _folder, since members are initialised in the order of their declaration
    // and this one uses its path.
    const Layout Output{_folder / "build"};
};

TEST_F(AssetBuildTest, MakesOnlyWhatChangedAndDeletesWhatHasNoSource) {
    Write("assets/texts/Hours.txt", "nine");
    Write("assets/ui/Icon.svg", c_drawing);
    Write("assets/recipes/Tram.recipe", "");
    Write("assets/README.md", "");
    Write("generated/models/Tram.glb", "tram");
    // The text, the drawing and the generated model count. The recipe lies in a folder given to
    // the build as one to leave out, and the README yields nothing.
    EXPECT_EQ(Update(), 3);
    // A PNG starts with one byte that is not text, followed by these three letters.
    EXPECT_EQ(Data("ui/Icon.png").substr(1, 3), "PNG");
    EXPECT_EQ(Data("models/Tram.glb"), "tram");

    // Moved back an hour so that a rewritten stamp could not happen to carry the same time.
    const auto stamp = last_write_time(Output.Stamp()) - 1h;
    last_write_time(Output.Stamp(), stamp);
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(last_write_time(Output.Stamp()), stamp);

    Write("assets/texts/Hours.txt", "five");
    Remove("assets/ui");
    // One text remade and one picture deleted.
    EXPECT_EQ(Update(), 2);
    EXPECT_EQ(Data("texts/Hours.txt"), "five");
    EXPECT_FALSE(exists(Output.Data() / "ui"));
    EXPECT_NE(last_write_time(Output.Stamp()), stamp);
}

TEST_F(AssetBuildTest, RepacksOnlyTheBundlesThatChanged) {
    Write("assets/bundles/quay/Quay.scene", "<Scene/>");
    Write("assets/bundles/quay/Dependencies.list", "props");
    Write("assets/bundles/props/Crate.txt", "full");
    Write("assets/bundles/props/Rope.txt", "");
    Update();
    EXPECT_THAT(Data("AssetBundles/Manifest.json"),
                HasSubstr(R"("_assetNames":["Quay"],"_variant":"","_scenes":["Quay"],"_dependencies":["props"])"));
    const std::string props = Data("AssetBundles/props");

    Remove("assets/bundles/props/Rope.txt");
    // Losing a source must repack the bundle, though none of the files left in it was written
    // again.
    EXPECT_EQ(Update(), 2);
    EXPECT_NE(Data("AssetBundles/props"), props);
    EXPECT_THAT(Data("AssetBundles/Manifest.json"), Not(HasSubstr("Rope")));

    Remove("assets/bundles/quay");
    Update();
    EXPECT_EQ(Data("AssetBundles/quay"), "(none)");
    EXPECT_THAT(Data("AssetBundles/Manifest.json"), Not(HasSubstr("quay")));
}

TEST_F(AssetBuildTest, FailsNamingTheFileUntilItIsMended) {
    Write("assets/Icon.svg", "<svg");
    // The second run shows that a failed source is not taken for done: it fails again without
    // having been touched.
    for (int run = 0; run < 2; ++run)
        EXPECT_THAT(Testing::FailureOf([&] { Update(); }), HasSubstr("Icon.svg could not be drawn"));

    Write("assets/Icon.svg", c_drawing);
    // The drawing also becomes Icon.png, so two source folders now claim one result.
    Write("generated/Icon.png", "");
    EXPECT_THAT(Testing::FailureOf([&] { Update(); }), HasSubstr("would become the same file"));
}

TEST_F(AssetBuildTest, ABundleSeesOnlyTheDataFolderAndItsDependencies) {
    Write("assets/Lamp.template", "<Template><Object/></Template>");
    Write("assets/bundles/props/Crate.template", "<Template><Object/></Template>");
    Write("assets/bundles/quay/Quay.scene", "<Scene><Use template='Lamp'/>\n<Use template='Crate'/></Scene>");
    Update();
    EXPECT_THAT(Check(Output), ElementsAre("assets/bundles/quay/Quay.scene:2: There is no Template 'Crate'"));

    Write("assets/bundles/quay/Dependencies.list", "props");
    Update();
    EXPECT_THAT(Check(Output), ElementsAre());
}

}  // namespace
}  // namespace AssetBuild
