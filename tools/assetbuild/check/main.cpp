#include <iostream>

#include "assetbuild/Check.h"

int main(int argc, char** argv) try {
    if (argc != 2) throw std::runtime_error("usage: check_assets BUILD_FOLDER");
    const std::vector<std::string> problems = AssetBuild::Check({argv[1]});
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    return problems.empty() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
