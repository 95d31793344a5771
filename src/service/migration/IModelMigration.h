#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/io/Bytes.h"
#include "core/types/TypeInfo.h"
#include "service/migration/Version.h"

namespace Lumo::Sdk {

class ILoggingService;
class ISerializer;

struct ModelMigrationContext {
    const ISerializer* Serializer;
    ILoggingService& LoggingService;
};

/// Turns the typed payload of a model from any of several older data versions into one newer version.
/// Derive from IModelMigrationOf<TheModel> and name the class in REGISTER_MIGRATION.
class IModelMigration {
public:
    virtual ~IModelMigration() = default;
    virtual std::vector<Version> MigratesFrom() const = 0;
    virtual std::optional<Version> MigratesTo() const = 0;
    virtual Bytes Migrate(ByteView data, const ModelMigrationContext& context) const = 0;
};

template <class T>
class IModelMigrationOf : public IModelMigration {
public:
    using MigratedModel = T;
};

/// A migration as the migration service finds it.
struct MigrationClass {
    std::string_view FullName;
    const TypeInfo& (*ModelType)();
    std::unique_ptr<IModelMigration> (*Create)();

    template <class Migration>
    static bool Register(std::string_view fullName) {
        All().push_back({fullName, &TypeOf<typename Migration::MigratedModel>,
                         []() -> std::unique_ptr<IModelMigration> { return std::make_unique<Migration>(); }});
        return true;
    }
    static std::vector<MigrationClass>& All();
};

}  // namespace Lumo::Sdk

#define REGISTER_MIGRATION(Class) \
    [[maybe_unused]] static const bool Class##_registered = ::Lumo::Sdk::MigrationClass::Register<Class>(#Class)
