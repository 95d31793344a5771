#pragma once

#include <filesystem>

#include "core/Core.h"

namespace Velmora::Content {

/// The settings asset of the tools that export the content tables. The game itself reads none of it.
struct KepSettings {
    std::string WorksheetId;
    std::string DataClassFile;
    std::string Namespace;
    std::string DatabaseFile;
    std::string DatabaseFileModel;
    std::string OfflineKEPPath;

    std::filesystem::path DatabaseFileFullPath() const;
    std::filesystem::path DatabaseClientPath() const;

    static void Describe(TypeBuilder<KepSettings>& type);
};

}  // namespace Velmora::Content
