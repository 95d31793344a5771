/*
 * Turns a folder of recipes into asset files: a model and a lights template for each set, a model
 * alone for each prop. Sets are baked in tasks of their own while the props are made on the
 * calling thread.
 */
#include <future>
#include <iostream>

#include "world/Scenery.h"

namespace {

using namespace ModelKit;

void WriteAssets(const Recipes& recipes, const std::filesystem::path& folder) {
    std::vector<std::future<void>> bakes;
    for (const Statement* recipe : recipes.All("set")) {
        bakes.push_back(std::async(std::launch::async, [&, recipe] {
            const World::Set set = World::MakeSet(recipes, *recipe);
            WriteFile(folder / ("Scenery_" + recipe->Name() + ".glb"), EncodeGlb(set.Model));
            WriteFile(folder / ("Lights_" + recipe->Name() + ".template"), set.Lights);
        }));
    }
    for (const Statement* recipe : recipes.All("prop")) {
        WriteFile(folder / (recipe->Name() + ".glb"), EncodeGlb(World::MakeProp(recipes, *recipe)));
    }
    // Waits for the sets, and rethrows here what a bake threw, so that main can report it.
    for (std::future<void>& bake : bakes) bake.get();
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: make_world RECIPE_FOLDER OUTPUT_FOLDER");
    Recipes recipes;
    recipes.AddFolder(argv[1]);
    WriteAssets(recipes, argv[2]);
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
