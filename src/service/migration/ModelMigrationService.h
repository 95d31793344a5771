#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "service/migration/IModelMigration.h"

namespace Lumo::Sdk {

class MigrationPath;
struct ModelEnvelope;

class IModelMigrationService {
public:
    virtual ~IModelMigrationService() = default;
    /// Brings the envelope to its type's current data version, and tells whether that changed it.
    virtual bool MigrateIfNeeded(ModelEnvelope& envelope) = 0;
};

/// Migrates stored models of the types that it was given, one migration after another.
class ModelMigrationService final : public IModelMigrationService {
public:
    explicit ModelMigrationService(ModelMigrationContext context) : _context(context) {}

    template <class T>
    ModelMigrationService& WithModel() {
        _supportedTypes.push_back(&TypeOf<T>());
        return *this;
    }
    template <class T>
    ModelMigrationService& WithSharedModel() {
        return WithModel<T>();
    }

    bool MigrateIfNeeded(ModelEnvelope& envelope) override;

    /// The version under which models of `type` are saved. None when its migrations could not be scanned.
    static std::optional<Version> GetCurrentModelVersion(const TypeInfo& type, ILoggingService* log = nullptr);
    /// Reads a leading "major.minor" or "major.minor.build" and ignores the rest.
    static Version StringToVersion(std::string_view text);

private:
    void Initialize();
    void RunMigrations(ModelEnvelope& envelope, const MigrationPath& path, Version version) const;

    ModelMigrationContext _context;
    std::vector<const TypeInfo*> _supportedTypes;
    bool _initialized = false;
};

}  // namespace Lumo::Sdk
