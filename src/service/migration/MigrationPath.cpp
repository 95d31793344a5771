/*
 * Builds, for one model type, a map from source version to the migration that leaves it, and
 * caches it for the whole process. The first request for a type scans the registered migration
 * classes, checks each source and target pair, and records the newest target. Later requests find
 * the cached entry and scan nothing, even when that first scan threw.
 */
#include "service/migration/MigrationPath.h"

#include <algorithm>
#include <mutex>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/commands/ILoggingService.h"

namespace Lumo::Sdk {
namespace {

std::string Joined(const auto& versions) {
    std::string text;
    for (const Version& version : versions) text += (text.empty() ? "" : ", ") + version.ToString();
    return text;
}

}  // namespace

std::vector<MigrationClass>& MigrationClass::All() {
    static std::vector<MigrationClass> all;
    return all;
}

const MigrationPath& MigrationPath::Of(const TypeInfo& model, ILoggingService* log, bool* scanned) {
    static std::mutex mutex;
    // Map nodes stay in place, so references already handed out survive the adding of other types.
    static std::map<const TypeInfo*, MigrationPath> paths;

    const std::lock_guard lock(mutex);
    const auto [entry, isNew] = paths.try_emplace(&model);
    // This runs under the mutex, which is not recursive, so no migration's Create, MigratesFrom or
    // MigratesTo may call Of.
    if (isNew) entry->second.ScanMigrationsForType(model, log);
    if (scanned) *scanned = isNew;
    return entry->second;
}

void MigrationPath::ScanMigrationsForType(const TypeInfo& model, ILoggingService* log) {
    if (log) log->Info([&] { return Format("Scanning migration classes for {0}", model.FullName()); });
    Version current;
    for (const MigrationClass& candidate : MigrationClass::All()) {
        if (&candidate.ModelType() != &model) continue;
        const auto migration = candidate.Create();
        for (const Version from : migration->MigratesFrom()) Add(candidate, from, migration->MigratesTo());
        // Only a migration from no version at all can come this far without a target.
        const std::optional<Version> to = migration->MigratesTo();
        if (log) {
            log->Info([&] {
                return Format("Found migration {0} for {1} from ({2}) to {3}", candidate.FullName, model.FullName(),
                              Joined(migration->MigratesFrom()), to ? to->ToString() : "");
            });
        }
        if (to) current = std::max(current, *to);
    }
    // Set last, so a scan that Add cuts short by throwing leaves this empty, which is how callers
    // recognise it.
    _current = current;
}

// Records one source; a migration from 1.0.0 and 1.1.0 to 1.2.0 comes here twice and leaves three
// known versions. Nothing is recorded until every check has passed.
void MigrationPath::Add(const MigrationClass& migration, Version from, std::optional<Version> to) {
    if (_bySource.contains(from)) {
        throw InvalidOperationException("Multiple migrations define migration from " + from.ToString());
    }
    if (!to) {
        throw InvalidOperationException(
            Format("Migration {0} does not define target version (MigratesTo)", migration.FullName));
    }
    if (from == *to) {
        throw InvalidOperationException(
            Format("Migration {0} defines version {1} as both source and target", migration.FullName, from.ToString()));
    }
    if (from > *to) {
        throw InvalidOperationException(
            Format("Migration {0} defines migration from {1} to {2}. Migrations must always result in newer version.",
                   migration.FullName, from.ToString(), to->ToString()));
    }
    _knownVersions.insert({from, *to});
    // Stores a copy, so pointers from From do not depend on the vector in All.
    _bySource.emplace(from, migration);
}

const MigrationClass* MigrationPath::From(Version version) const {
    const auto found = _bySource.find(version);
    return found == _bySource.end() ? nullptr : &found->second;
}

std::string MigrationPath::GetPrintableDataVersionList() const {
    return Joined(_knownVersions);
}

}  // namespace Lumo::Sdk
