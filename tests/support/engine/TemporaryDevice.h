#pragma once

#include <string>
#include <vector>

#include "engine/platform/Folders.h"
#include "support/core/TemporaryFolder.h"

namespace Testing {

/// A fresh device for as long as it exists: empty user folders and preferences, a local network, and no browser.
class TemporaryDevice {
public:
    TemporaryDevice();
    ~TemporaryDevice();

    /// What `Application::OpenUrl` passed on.
    std::vector<std::string> OpenedUrls;

private:
    TemporaryFolder _folder;
    Engine::Folders::Overrides _before;
};

}  // namespace Testing
