/*
 * Lists the regular files of a folder and its subfolders as relative paths with forward slashes,
 * and reads them back by those paths.
 */
#include "engine/assets/AssetSource.h"

#include "core/io/Files.h"

namespace Engine {

std::vector<std::string> FolderSource::List() const {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder)) {
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(_folder).generic_string());
    }
    return paths;
}

std::string FolderSource::Read(const std::string& path) const {
    return Files::ReadText(OnDisk(path));
}

}  // namespace Engine
