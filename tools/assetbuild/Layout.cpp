/*
 * Answers from the disk which bundles there are and what each depends on, reading the folders anew
 * on each call.
 */
#include "assetbuild/Layout.h"

#include <algorithm>

#include "core/io/Files.h"
#include "core/text/Format.h"
#include "engine/assets/markup/Document.h"

namespace AssetBuild {

std::vector<std::string> Layout::BundleNames() const {
    std::vector<std::string> names;
    if (!exists(Bundles())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(Bundles())) names.push_back(entry.path().filename());
    // Directory iteration has no set order, and the manifest's text follows this one.
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> Layout::DependenciesOf(const std::string& bundle) const {
    const Path list = Bundles() / bundle / "Dependencies.list";
    // A bundle without the file simply depends on nothing.
    if (!exists(list)) return {};
    std::vector<std::string> names = Engine::Markup::Words(Files::ReadText(list));
    for (const std::string& name : names) {
        // Rejects a bundle that names itself as well as a name that has no folder.
        if (name == bundle || !is_directory(Bundles() / name)) {
            throw KeyNotFoundException(
                Format("assets/bundles/{0}/Dependencies.list: '{1}' is no other bundle", bundle, name));
        }
    }
    return names;
}

}  // namespace AssetBuild
