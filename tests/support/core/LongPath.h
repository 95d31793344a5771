#pragma once

#include <filesystem>
#include <string>

namespace Testing {

/// A folder inside `root` whose path is `length` characters long, near the longest that the system takes (4,095),
/// made of names of 200 characters and a last one of the rest.
inline std::filesystem::path FolderOfLength(std::filesystem::path root, size_t length) {
    while (root.native().size() + 202 < length) root /= std::string(200, 'd');
    root /= std::string(length - root.native().size() - 1, 'e');
    std::filesystem::create_directories(root);
    return root;
}

}  // namespace Testing
