#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Errors.h"

namespace Engine {

// Closed on exec, or a browser opened from the game would keep the lock after the game has ended.
InstanceLock::InstanceLock(const std::filesystem::path& folder)
    : _file(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (_file >= 0 && flock(_file, LOCK_EX | LOCK_NB) == 0) return;

    const int error = errno;
    if (_file >= 0) close(_file);
    if (error == EWOULDBLOCK) throw IOException("Another copy is already running on " + folder.string());
    throw IOException("Cannot lock " + folder.string() + ": " + std::strerror(error));
}

InstanceLock::~InstanceLock() {
    close(_file);
}

}  // namespace Engine
