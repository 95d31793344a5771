/*
 * Reads the command line, runs the build and reports the number of changes, or prints the error
 * and returns 1.
 */
#include <iostream>
#include <string_view>

#include "assetbuild/Build.h"

int main(int argc, char** argv) try {
    const std::runtime_error usage("usage: build_assets ASSETS BUILD_FOLDER [--skip FOLDER | --generated FOLDER]...");
    // Options come in pairs after the program and two folders, so a valid count is odd: 3, 5, 7.
    if (argc < 3 || argc % 2 == 0) throw usage;
    AssetBuild::Sources sources{argv[1]};
    for (int i = 3; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option != "--skip" && option != "--generated") throw usage;
        (option == "--skip" ? sources.Skipped : sources.Generated).emplace_back(argv[i + 1]);
    }
    // The build folder must exist already, as canonical throws otherwise. Nothing is printed when
    // nothing changed.
    if (const int changes = AssetBuild::Build(sources, {std::filesystem::canonical(argv[2])}))
        std::cout << changes << " files updated\n";
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
