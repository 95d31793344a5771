/*
 * Brings the output folders in line with the source folders while redoing as little as possible. A
 * plan maps each output to its source; outputs missing from the plan are deleted, and those whose
 * time differs from their source's are converted again on several threads. Any bundle touched this
 * way loses its description first, and packing comes last, once all its files are in place.
 */
#include "assetbuild/Build.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "assetbuild/Bundles.h"
#include "assetbuild/Conversion.h"
#include "core/io/Files.h"
#include "core/text/Format.h"

namespace AssetBuild {
namespace {

namespace fs = std::filesystem;

/// The source of each file to be made.
using Plan = std::map<Path, Path>;

bool IsAsset(const Path& relative) {
    return !relative.filename().string().starts_with('.') && relative.extension() != ".md";
}

Path OutputOf(const Path& relative, const Layout& layout) {
    if (*relative.begin() != "bundles") return layout.Data() / ConvertedName(relative);
    // "bundles/ui/Close.png" leaves "ui/Close.png", whose first folder names the bundle. A file
    // directly in "bundles" has no such folder and is refused.
    const Path inner = relative.lexically_relative("bundles");
    if (!inner.has_parent_path()) throw ArgumentException(relative.string() + " lies in no bundle's folder");
    return layout.Bundles() / ConvertedName(inner);
}

void AddToPlan(Plan& plan, const Path& root, const std::vector<Path>& skipped, const Layout& layout) {
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
        const Path relative = entry->path().lexically_relative(root);
        if (!IsAsset(relative) || std::ranges::count(skipped, relative) > 0) {
            // Keeps the walk out of a hidden or skipped folder, so nothing below it is planned.
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file()) {
            // Nothing is overwritten on a clash, so the first source is still there to be named.
            // Authored and generated files share one plan and can clash with each other too.
            const auto [planned, isNew] = plan.emplace(OutputOf(relative, layout), entry->path());
            if (!isNew) {
                throw ArgumentException(
                    Format("{0} and {1} would become the same file", planned->second.string(), entry->path().string()));
            }
        }
    }
}

/// An output bears the time of its source, so a source that goes back to an older version is noticed too.
bool IsCurrent(const Path& output, const Path& source) {
    return fs::exists(output) && fs::last_write_time(output) == fs::last_write_time(source);
}

std::vector<Path> FindStrays(const Plan& plan, const Layout& layout) {
    std::vector<Path> strays;
    for (const Path& folder : {layout.Data(), layout.Bundles()}) {
        // The walk below would throw if the folder did not exist, as before a first build.
        fs::create_directories(folder);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Packing makes these files, so they have no source and must not count as strays.
            const bool isPacked = entry.path().parent_path() == layout.PackedBundles() ||
                                  entry == layout.CollectionTable() || entry == layout.BundleTable();
            if (entry.is_regular_file() && !isPacked && !plan.contains(entry.path())) strays.push_back(entry.path());
        }
    }
    return strays;
}

/// Done before the file is touched, so that an interrupted build still repacks the bundle next time.
void MarkBundleStale(const Path& output, const Layout& layout) {
    const Path first = *output.lexically_relative(layout.Bundles()).begin();
    // A path that starts with ".." lies outside the bundles folder and belongs to no bundle.
    if (first != "..") fs::remove(layout.Description(first));
}

void Delete(const Path& file, const Layout& layout) {
    fs::remove(file);
    // Climbs while folders are empty and stops at the one directly under the root, which stays
    // even when empty.
    for (Path folder = file.parent_path(); folder.parent_path() != layout.Root && fs::is_empty(folder);
         folder = folder.parent_path()) {
        fs::remove(folder);
    }
}

void ConvertAll(const std::vector<std::pair<Path, Path>>& jobs) {
    for (const auto& [output, source] : jobs) fs::create_directories(output.parent_path());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        // The workers share one counter, so each job is taken once and a slow file holds up only
        // its own worker.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const auto& [output, source] = jobs[i];
            // Read before converting: if the source is edited meanwhile, the output bears the
            // older time and is made again by the next build.
            const auto sourceTime = fs::last_write_time(source);
            Convert(source, output);
            // Set last, so an output left half written by an interrupted conversion does not pass
            // for current.
            fs::last_write_time(output, sourceTime);
        }
    };
    std::vector<std::future<void>> workers;
    // hardware_concurrency may return 0 when the number is unknown, and there must be at least one
    // worker.
    while (workers.size() < std::max(1u, std::thread::hardware_concurrency()))
        workers.push_back(std::async(std::launch::async, work));
    // Passes on an exception thrown in a worker, so a failed conversion stops the build before
    // packing.
    for (std::future<void>& worker : workers) worker.get();
}

}  // namespace

int Build(const Sources& sources, const Layout& layout) {
    Plan plan;
    AddToPlan(plan, sources.Authored, sources.Skipped, layout);
    for (const Path& generated : sources.Generated) AddToPlan(plan, generated, {}, layout);

    const std::vector<Path> strays = FindStrays(plan, layout);
    std::vector<std::pair<Path, Path>> jobs;
    std::ranges::copy_if(plan, std::back_inserter(jobs),
                         [](const auto& job) { return !IsCurrent(job.first, job.second); });
    // With no stray and no job an existing stamp is left alone, so its time changes only when
    // there are files to delete or convert.
    if (!strays.empty() || !jobs.empty() || !fs::exists(layout.Stamp())) WriteFile(layout.Stamp(), "");

    for (const auto& [output, source] : jobs) MarkBundleStale(output, layout);
    for (const Path& stray : strays) {
        MarkBundleStale(stray, layout);
        Delete(stray, layout);
    }
    ConvertAll(jobs);
    // The sum counts deleted and converted files, plus what packing returns.
    return int(strays.size() + jobs.size()) + PackBundles(layout);
}

}  // namespace AssetBuild
