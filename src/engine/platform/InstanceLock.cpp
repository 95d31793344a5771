#include "engine/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/Errors.h"
#include "core/text/Format.h"
#include "core/text/Strings.h"

namespace Engine {
namespace {

/// The process that holds the lock on the open folder, as the system lists its locks ("1: FLOCK ADVISORY WRITE 4242
/// 08:01:1234 0 EOF"): ": process 4242 (velmora)", or nothing when it cannot be told.
std::string HolderOf(int folder) {
    struct stat status{};
    if (fstat(folder, &status) != 0) return {};
    const std::string where = Format("{0:x2}:{1:x2}:{2}", major(status.st_dev), minor(status.st_dev), status.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, process, file;
        fields >> number >> kind >> advisory >> access >> process >> file;
        if (kind != "FLOCK" || file != where) continue;
        std::ifstream nameFile("/proc/" + process + "/comm");
        std::string name;
        std::getline(nameFile, name);
        return Format(": process {0}", process) + (name.empty() ? "" : Format(" ({0})", Strings::Trim(name)));
    }
    return {};
}

}  // namespace

// Closed on exec, or a browser opened from the game would keep the lock after the game has ended.
InstanceLock::InstanceLock(const std::filesystem::path& folder)
    : _file(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    const auto fail = [&](int error) {
        return IOException("Cannot lock " + folder.string() + ": " + std::strerror(error));
    };
    if (_file < 0) throw fail(errno);
    if (flock(_file, LOCK_EX | LOCK_NB) == 0) return;

    const int error = errno;
    const std::string holder = error == EWOULDBLOCK ? HolderOf(_file) : "";
    close(_file);
    if (error == EWOULDBLOCK) throw IOException("Another copy is already running on " + folder.string() + holder);
    throw fail(error);
}

InstanceLock::~InstanceLock() {
    close(_file);
}

}  // namespace Engine
