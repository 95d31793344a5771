/*
 * A fresh GUID in the name keeps tests that run at once out of each other's folders.
 */
#include "support/core/TemporaryFolder.h"

#include "core/Guid.h"

namespace Testing {

TemporaryFolder::TemporaryFolder()
    : _root(std::filesystem::temp_directory_path() / ("velmora-" + Guid::NewGuid().ToString())) {
    Files::CreateFolders(_root);
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so failed deletion passes silently.
    std::error_code ignored;
    std::filesystem::remove_all(_root, ignored);
}

}  // namespace Testing
