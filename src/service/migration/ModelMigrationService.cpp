/*
 * Brings an envelope's payload up to the newest version of its model type by running migrations in
 * a chain. The version text is parsed and compared with the type's current version: an equal one
 * needs no work, a newer one is refused, and an older one must be a version that some migration
 * names. Each migration's output payload is then the input of the next. The paths are shared by
 * the process, while the list of supported types belongs to each service.
 */
#include "service/migration/ModelMigrationService.h"

#include <algorithm>
#include <charconv>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "service/commands/ILoggingService.h"
#include "service/host/ModelEnvelope.h"
#include "service/migration/MigrationPath.h"

namespace Lumo::Sdk {
namespace {

/// Takes the digits at the front, false when there are none. Digits too many for the number fail the reading.
bool TakeNumber(std::string_view& text, int32_t& number, std::string_view version) {
    // Checking for a digit first also keeps out a minus sign, which from_chars would accept.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        throw OverflowException(Format("A number of version '{0}' is too large", version));
    }
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

bool TakePointAndNumber(std::string_view& text, int32_t& number, std::string_view version) {
    // The size test guards text[1]. On false the text is untouched, so the point in "1." is not
    // consumed.
    if (text.size() < 2 || text.front() != '.' || text[1] < '0' || text[1] > '9') return false;
    text.remove_prefix(1);
    return TakeNumber(text, number, version);
}

void RequireMigratable(const ModelEnvelope& envelope, const MigrationPath& path, Version version) {
    const auto& type = envelope.ModelType->FullName();
    // Reached when migrations name a target but no source, since with no migrations at all the
    // current version is 0.0.0 and nothing is below it.
    if (path.IsEmpty()) throw InvalidOperationException(Format("No migrations for type {0} defined", type));
    if (!path.Knows(version)) {
        throw InvalidOperationException(
            Format("Incoming data has type {0} and version {1} which is outside defined migration path. "
                   "Known data versions for the type are: {2}",
                   type, envelope.ModelVersion, path.GetPrintableDataVersionList()));
    }
}

}  // namespace

Version ModelMigrationService::StringToVersion(std::string_view text) {
    Version version;
    std::string_view rest = text;
    if (!TakeNumber(rest, version.Major, text) || !TakePointAndNumber(rest, version.Minor, text)) {
        throw InvalidOperationException(Format("Model migration service received invalid version '{0}'", text));
    }
    // The result is ignored because the build is optional: "1.4" gives 1.4.0 and "1.4.2-x" gives
    // 1.4.2. A build too large for the number still throws.
    TakePointAndNumber(rest, version.Build, text);
    return version;
}

std::optional<Version> ModelMigrationService::GetCurrentModelVersion(const TypeInfo& type, ILoggingService* log) {
    return MigrationPath::Of(type, log).Current();
}

void ModelMigrationService::Initialize() {
    if (_initialized) return;
    for (const TypeInfo* type : _supportedTypes) {
        bool scanned = false;
        const MigrationPath& path = MigrationPath::Of(*type, &_context.LoggingService, &scanned);
        // Another service or GetCurrentModelVersion may have scanned the type already; its
        // versions are logged just once per process.
        if (!scanned) continue;
        _context.LoggingService.Info([&] {
            // Current is set here, because a scan that fails throws out of Of instead of
            // returning.
            return Format("Latest version of {0} is {1}, all known versions are: {2}", type->FullName(),
                          path.Current()->ToString(), path.GetPrintableDataVersionList());
        });
    }
    _initialized = true;
}

bool ModelMigrationService::MigrateIfNeeded(ModelEnvelope& envelope) {
    // Checked before the type, so it throws even for envelopes that would be ignored. The context
    // is handed to every migration.
    if (!_context.Serializer) {
        throw InvalidOperationException(
            "Serializer in ModelMigrationContext must be assigned before attempting any migrations.");
    }
    if (!envelope.ModelType) throw InvalidOperationException("ModelEnvelope.ModelType is null");
    const TypeInfo& type = *envelope.ModelType;
    ILoggingService& log = _context.LoggingService;
    // Types are compared by address, so the envelope must point to the same TypeInfo that TypeOf
    // gave WithModel.
    if (std::ranges::find(_supportedTypes, &type) == _supportedTypes.end()) {
        log.Trace(
            [&] { return Format("Game does not define model type {0} as migratable - ignoring", type.FullName()); });
        return false;
    }

    Initialize();
    const MigrationPath& path = MigrationPath::Of(type, &log);
    // A type whose scan failed has no current version, which every stored version is newer than.
    const std::string current = path.Current() ? path.Current()->ToString() : "";
    const Version stored = StringToVersion(envelope.ModelVersion);
    // The empty case is tested by name for clarity of the failure; from here on the current
    // version has a value.
    if (!path.Current() || stored > path.Current()) {
        throw InvalidOperationException(
            Format("Trying to migrate {0} yet newest known version is {1}", envelope.ToString(), current));
    }
    log.Trace([&] {
        return Format("Checking for migrations for data {0}. Current version {1}", envelope.ToString(), current);
    });
    if (stored == path.Current()) {
        log.Trace([] { return "Up to date"; });
        return false;
    }

    RequireMigratable(envelope, path, stored);
    RunMigrations(envelope, path, stored);
    envelope.ModelVersion = current;
    return true;
}

/// Ends, and meets no migration twice, because the scan admits only migrations that raise the version.
void ModelMigrationService::RunMigrations(ModelEnvelope& envelope, const MigrationPath& path, Version version) const {
    // With migrations 1.0.0 to 1.1.0 and 1.1.0 to 1.3.0, data at 1.0.0 takes two steps and ends at
    // 1.3.0.
    while (version != path.Current()) {
        const MigrationClass* step = path.From(version);
        // Happens when the chain has a gap, such as 1.0.0 to 1.1.0 beside 1.2.0 to 1.3.0: nothing
        // leads on from 1.1.0.
        if (!step) {
            _context.LoggingService.Trace([&] {
                return Format(
                    "The current model version is {0} but there are migrations only up to {1}. Stopping here.",
                    path.Current()->ToString(), version.ToString());
            });
            return;
        }
        const auto migration = step->Create();
        // Has a value because Add refuses a source without a target, provided that a new instance
        // answers as the scanned one did.
        version = migration->MigratesTo().value();
        _context.LoggingService.Debug([&] {
            return Format("Migrating from {0} to {1} using {2}", envelope.ModelVersion, version.ToString(),
                          step->FullName);
        });
        envelope.Payload = migration->Migrate(envelope.Payload, _context);
    }
}

}  // namespace Lumo::Sdk
