#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "service/migration/IModelMigration.h"

namespace Lumo::Sdk {

/// The migrations of one model type. It is scanned once per process and never changes afterwards.
class MigrationPath {
public:
    /// Throws on the first request for a type whose migrations contradict each other; later requests give what was
    /// found before the fault, without a current version. `scanned`, if given, tells whether this call did the scan.
    static const MigrationPath& Of(const TypeInfo& model, ILoggingService* log, bool* scanned = nullptr);

    /// The newest version that any migration produces; 0.0.0 without migrations.
    const std::optional<Version>& Current() const { return _current; }
    bool IsEmpty() const { return _bySource.empty(); }
    bool Knows(Version version) const { return _knownVersions.contains(version); }
    const MigrationClass* From(Version version) const;
    std::string GetPrintableDataVersionList() const;

private:
    void ScanMigrationsForType(const TypeInfo& model, ILoggingService* log);
    void Add(const MigrationClass& migration, Version from, std::optional<Version> to);

    std::map<Version, MigrationClass> _bySource;
    std::set<Version> _knownVersions;
    std::optional<Version> _current;
};

}  // namespace Lumo::Sdk
