#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Keeps a second copy of the program off a data folder. The system releases it however the process ends.
class InstanceLock {
public:
    /// Throws, with one line fit to show to the user, when another copy holds the folder.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    /// Empty while another copy holds the folder. Throws when the folder cannot be locked at all.
    static std::optional<InstanceLock> TryToTake(const std::filesystem::path& folder);

    /// Tells the copies that start from now on that this one has been closed and only saves before its end, which may
    /// wait for a disk that does not answer: rather than refuse, they wait for it. Nothing is written to the disk; the
    /// system forgets it as the process ends.
    void TellSavingBeforeTheEnd();

    /// Whether the copy that holds the folder has told that it saves before its end.
    static bool IsHolderSavingBeforeItsEnd(const std::filesystem::path& folder);

    /// The copy that holds the folder, as the system lists the folder's lock: "process 4242 (velmora)", or nothing when
    /// it cannot be told.
    static std::string HolderOf(const std::filesystem::path& folder);

private:
    struct Tried {};
    InstanceLock(const std::filesystem::path& folder, Tried);

    int _file;
    bool _isHeld = false;
    int _saving = -1;
};

}  // namespace Engine
