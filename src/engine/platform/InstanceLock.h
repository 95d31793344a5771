#pragma once

#include <filesystem>

namespace Engine {

/// Keeps a second copy of the program off a data folder. The system releases it however the process ends.
class InstanceLock {
public:
    /// Throws, with one line fit to show to the user, when another copy holds the folder.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int _file;
};

}  // namespace Engine
