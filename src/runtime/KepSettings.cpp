/*
 * Resolves one database file name against two roots, the read-only and the persistent data folder.
 * The name must be relative, because an absolute path would replace the root.
 */
#include "runtime/KepSettings.h"

#include "core/types/Describe.h"
#include "engine/platform/Folders.h"

namespace Velmora::Content {

DESCRIBE(KepSettings) {
    type.FIELDS(WorksheetId, DataClassFile, Namespace, DatabaseFile, DatabaseFileModel, OfflineKEPPath);
}

std::filesystem::path KepSettings::DatabaseFileFullPath() const {
    return Engine::Folders::ReadOnlyData() / DatabaseFile;
}

std::filesystem::path KepSettings::DatabaseClientPath() const {
    return Engine::Folders::PersistentData() / DatabaseFile;
}

}  // namespace Velmora::Content
