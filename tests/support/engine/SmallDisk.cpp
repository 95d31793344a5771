#include "support/engine/SmallDisk.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/platform/SaveHealth.h"

namespace Testing {
namespace {

constexpr const char* c_options = "size=32m,mode=0700";
/// The analytics delete what they have sent, and the content cache a file that it cannot replace, at moments of their
/// own: on the small disk either would give space back to a full one, on which a save then lands. They keep their files
/// on disks of their own, so that a full disk stays full for the saves.
constexpr std::array c_elsewhere = {"Analytics", "ContentCache"};

}  // namespace

SmallDisk::SmallDisk() {
    if (mount("tmpfs", Root().c_str(), "tmpfs", 0, c_options) != 0) return;
    _isMounted = true;
    for (const char* name : c_elsewhere) {
        std::filesystem::create_directory(Root() / name);
        if (mount("tmpfs", (Root() / name).c_str(), "tmpfs", 0, "mode=0700") != 0)
            ADD_FAILURE() << "Cannot mount " << name;
    }
    _earlier = Engine::Folders::Override({Root(), Engine::Folders::TemporaryCache(), Engine::Folders::ReadOnlyData()});
}

SmallDisk::~SmallDisk() {
    if (!_isMounted) return;
    Engine::Folders::Override(_earlier);
    for (const char* name : c_elsewhere) umount2((Root() / name).c_str(), MNT_DETACH);
    umount2(Root().c_str(), MNT_DETACH);
}

void SmallDisk::Fill() const {
    struct statvfs space{};
    statvfs(Root().c_str(), &space);
    try {
        Files::Write(Filler(), Bytes(space.f_bavail * space.f_bsize));
    } catch (const FileSystemException& error) {
        // A save written meanwhile took some of that space first: the disk is full all the same.
        if (Engine::SaveProblemOf(error) != Engine::SaveProblem::NoSpace) throw;
    }
}

void SmallDisk::Free() const {
    remove(Filler());
}

void SmallDisk::SetReadOnly(bool readOnly) const {
    // A file open for writing keeps the disk from turning read-only (EBUSY), and the game's threads write at any time:
    // the disk turns read-only once none is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int result = 0;
    while ((result = mount(nullptr, Root().c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), c_options)) !=
               0 &&
           errno == EBUSY && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(result, 0) << std::strerror(errno);
}

}  // namespace Testing
