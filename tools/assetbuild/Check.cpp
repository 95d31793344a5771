/*
 * Loads the built files through the engine's own loaders and gathers whatever they complain about.
 * Check listens for logged errors, mounts the data folder for the whole run, and then has
 * CheckBundle mount one bundle at a time with its dependencies. Resources is shared state, so each
 * bundle's folders are unmounted before the next bundle's turn.
 */
#include "assetbuild/Check.h"

#include "core/logging/Console.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/markup/Loading.h"
#include "engine/scene/Host.h"

namespace AssetBuild {
namespace {

using namespace Engine;

/// Names files by where they were authored.
class BuiltFolder final : public FolderSource {
public:
    BuiltFolder(std::filesystem::path folder, std::string origin)
        : FolderSource(std::move(folder)), _origin(std::move(origin)) {}

    // The two are joined as they are, so the origin must end in a slash: "assets/bundles/town/"
    // and "Door.scene" give "assets/bundles/town/Door.scene".
    std::string Origin(const std::string& path) const override { return _origin + path; }

private:
    std::string _origin;
};

std::vector<std::string> CheckBundle(const std::string& bundle, const Layout& layout) {
    // Only the bundle's own list counts. What its dependencies depend on in turn is not mounted.
    std::vector<std::string> names = layout.DependenciesOf(bundle);
    names.push_back(bundle);
    List<Shared<AssetSource>> mounted;
    for (const std::string& name : names) {
        Resources::Mount(
            mounted.emplace_back(New<BuiltFolder>(layout.Bundles() / name, "assets/bundles/" + name + "/")));
    }
    // The bundle was added last, so the back of the list is the bundle itself and not a
    // dependency.
    std::vector<std::string> problems = Markup::CheckAll(mounted.back().Get());
    for (const Shared<AssetSource>& source : mounted) Resources::Unmount(*source, true);
    return problems;
}

}  // namespace

std::vector<std::string> Check(const Layout& layout) {
    List<std::string> problems;
    // Loaders log a damaged picture or model and carry on with a placeholder; here that is a failure.
    const Console::Listener errors(
        [&](const Console::Entry& entry) {
            if (entry.Type != LogType::Log && entry.Type != LogType::Warning) problems.Add(entry.Message);
        },
        Console::Listener::Printing::Stops);

    const Host host;
    Resources::MountBuiltIn(New<BuiltFolder>(layout.Data(), "assets/"));
    problems.AddRange(Markup::CheckAll());
    for (const std::string& bundle : layout.BundleNames()) {
        for (std::string& problem : CheckBundle(bundle, layout)) {
            // A problem that is already in the list, from the listener or from an earlier bundle,
            // is not repeated.
            if (!problems.Contains(problem)) problems.Add(std::move(problem));
        }
    }
    return problems;
}

}  // namespace AssetBuild
