/*
 * Builds a cast from the recipe folder named on the command line and writes its models, items,
 * portraits, metadata and templates below the output folder. The results go out one by one through
 * WriteFile, which throws on failure; main turns an exception into one line on stderr and exit
 * code 1, so files written before the failure stay on disk.
 */
#include <iostream>

#include "figures/Pictures.h"
#include "figures/Skeleton.h"
#include "figures/Templates.h"

namespace {

using ModelKit::WriteFile;

constexpr int c_portraitSize = 512;

void WriteAssets(const Figures::Cast& cast, const std::filesystem::path& output) {
    const std::filesystem::path folder = output / "figures";
    // A track names its node by index, so the clips need a model whose nodes stand in the order
    // they were made for.
    ModelKit::Model clips = Figures::MakeSkeleton();
    clips.Clips = cast.Clips;
    WriteFile(folder / "Clips.glb", EncodeGlb(clips));
    for (const auto& [name, mesh] : cast.Items) {
        WriteFile(folder / "items" / (name + ".glb"), ModelKit::EncodeGlb({.Nodes = {{.Name = name, .Mesh = mesh}}}));
        WriteFile(folder / "items" / ("Item_" + name + ".template"), ItemTemplate(cast, name));
    }
    for (const Figures::Figure& figure : cast.Figures) {
        WriteFile(folder / ("Figure_" + figure.Number() + ".glb"), EncodeGlb(figure.Model));
        WriteFile(folder / "portraits" / ("Portrait_" + figure.Number() + ".png"),
                  Portrait(cast, figure, c_portraitSize).EncodePng());
        WriteFile(folder / "metadata" / ("Metadata_" + figure.Number() + ".asset"), Metadata(figure));
        WriteFile(output / "bundles" / ("character_" + figure.Number()) /
                      ("Character_" + figure.Number() + "_Prefab.template"),
                  CharacterTemplate(figure));
    }
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: make_figures RECIPE_FOLDER OUTPUT_FOLDER");
    WriteAssets(Figures::Cast(argv[1]), argv[2]);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
