#pragma once

#include "model/Sdk.h"
#include "service/migration/IModelMigration.h"

namespace boost::json {
class object;  // NOLINT(readability-identifier-naming): the library's own
}

namespace Velmora::Model {

using Lumo::Sdk::Version;

/// What the game's migrations share. Each edits the stored JSON, in which a missing list differs from an empty one;
/// whatever goes wrong is logged, and the payload comes back as it was.
class MigrationSteps {
public:
    using Document = boost::json::object;

    virtual ~MigrationSteps() = default;

protected:
    enum class Input {
        /// The current class must be able to read it, and writes the result.
        Model,
        /// Has an old shape that only this migration understands. The result is written indented.
        OldShape,
        /// Is dropped unread: the edit begins with an empty object.
        Ignored,
    };

    virtual Input Reads() const { return Input::Model; }

    /// Returns the line to log.
    virtual std::string Edit(Document& model) const = 0;

    Bytes Run(const TypeInfo& type, ByteView data, const Lumo::Sdk::ModelMigrationContext& context) const;
};

template <class T, Version To, Version... From>
class Migration : public Lumo::Sdk::IModelMigrationOf<T>, protected MigrationSteps {
public:
    std::vector<Version> MigratesFrom() const final { return {From...}; }
    std::optional<Version> MigratesTo() const final { return To; }
    Bytes Migrate(ByteView data, const Lumo::Sdk::ModelMigrationContext& context) const final {
        return Run(TypeOf<T>(), data, context);
    }
};

/// From any version up to 0.9.0.
template <class T, Version To>
using FirstMigration = Migration<T, To, Version{}, Version{0, 6}, Version{0, 7}, Version{0, 8}, Version{0, 9}>;

}  // namespace Velmora::Model
