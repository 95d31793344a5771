#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Folders.h"
#include "support/core/TemporaryFolder.h"

namespace Testing {

/// A fresh device for as long as it exists: empty user folders and preferences, a local network, no browser, and a disk
/// that save writers made meanwhile wait for an hour before they tell it as not answering.
class TemporaryDevice {
public:
    TemporaryDevice();
    ~TemporaryDevice();

    /// What `Application::OpenUrl` passed on.
    std::vector<std::string> OpenedUrls;

private:
    TemporaryFolder _folder;
    Engine::Folders::Overrides _before;
    std::chrono::milliseconds _unansweredBefore;
};

}  // namespace Testing
