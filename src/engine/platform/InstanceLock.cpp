#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "core/text/Strings.h"

namespace Engine {
namespace {

/// The folder as the system lists its locks: "08:01:1234".
std::string IdentityOf(int folder) {
    struct stat status{};
    if (fstat(folder, &status) != 0) return {};
    return Format("{0:x2}:{1:x2}:{2}", major(status.st_dev), minor(status.st_dev), status.st_ino);
}

/// The process that holds the lock on the open folder, as the system lists its locks ("1: FLOCK ADVISORY WRITE 4242
/// 08:01:1234 0 EOF").
std::string HolderOfOpen(int folder) {
    const std::string where = IdentityOf(folder);
    if (where.empty()) return {};
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, process, file;
        fields >> number >> kind >> advisory >> access >> process >> file;
        if (kind != "FLOCK" || file != where) continue;
        std::ifstream nameFile("/proc/" + process + "/comm");
        std::string name;
        std::getline(nameFile, name);
        return Format("process {0}", process) + (name.empty() ? "" : Format(" ({0})", Strings::Trim(name)));
    }
    return {};
}

int OpenFolder(const std::filesystem::path& folder) {
    // Closed on exec, or a browser opened from the game would keep the lock after the game has ended.
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) throw IOException("Cannot lock " + folder.string() + ": " + std::strerror(errno));
    return file;
}

/// A name in the system's abstract socket space, which no disk holds and which goes with the process that binds it,
/// however it ends: bound, it tells that the copy that holds the folder saves before its end.
struct SavingName {
    explicit SavingName(int folder) {
        const std::string name = "velmora-saving " + IdentityOf(folder);
        Address.sun_family = AF_UNIX;
        // The first byte stays 0, which puts the name in the abstract space.
        name.copy(Address.sun_path + 1, sizeof Address.sun_path - 2);
        Length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::min(name.size(), sizeof Address.sun_path - 2));
    }

    /// The bound socket, or -1 when the name is taken or cannot be bound.
    int Bind() const {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0) return -1;
        if (bind(socket, reinterpret_cast<const sockaddr*>(&Address), Length) == 0) return socket;
        const int error = errno;
        close(socket);
        errno = error;
        return -1;
    }

    sockaddr_un Address{};
    socklen_t Length = 0;
};

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& folder) : InstanceLock(folder, Tried{}) {
    if (_isHeld) return;
    const std::string holder = HolderOf(folder);
    throw IOException("Another copy is already running on " + folder.string() + (holder.empty() ? "" : ": " + holder));
}

InstanceLock::InstanceLock(const std::filesystem::path& folder, Tried) : _file(OpenFolder(folder)) {
    if (flock(_file, LOCK_EX | LOCK_NB) == 0) {
        _isHeld = true;
        return;
    }
    const int error = errno;
    if (error == EWOULDBLOCK) return;
    close(_file);
    throw IOException("Cannot lock " + folder.string() + ": " + std::strerror(error));
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : _file(std::exchange(other._file, -1)), _isHeld(other._isHeld), _saving(std::exchange(other._saving, -1)) {}

InstanceLock::~InstanceLock() {
    if (_saving >= 0) close(_saving);
    if (_file >= 0) close(_file);
}

std::optional<InstanceLock> InstanceLock::TryToTake(const std::filesystem::path& folder) {
    InstanceLock lock(folder, Tried{});
    if (!lock._isHeld) return std::nullopt;
    return lock;
}

void InstanceLock::TellSavingBeforeTheEnd() {
    if (_saving < 0) _saving = SavingName(_file).Bind();
}

bool InstanceLock::IsHolderSavingBeforeItsEnd(const std::filesystem::path& folder) {
    const int file = OpenFolder(folder);
    const int socket = SavingName(file).Bind();
    const bool isTaken = socket < 0 && errno == EADDRINUSE;
    if (socket >= 0) close(socket);
    close(file);
    return isTaken;
}

std::string InstanceLock::HolderOf(const std::filesystem::path& folder) {
    const int file = OpenFolder(folder);
    std::string holder = HolderOfOpen(file);
    close(file);
    return holder;
}

}  // namespace Engine
