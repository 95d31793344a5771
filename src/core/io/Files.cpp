/*
 * Reads and writes whole files through POSIX descriptors and turns the system's refusals into
 * exceptions that carry its reason. Every opening goes through Open, which asks for an injected
 * failure first; an OpenFile then owns the descriptor until its scope ends. The careful writes are
 * layered: WriteDurably adds a flush to the write, and WriteAtomically adds a rename and a flush
 * of the folder.
 */
#include "core/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>

#include "core/text/Format.h"
#include "core/text/Strings.h"

inline namespace Core {
namespace Files {
namespace {

using FailureOf = std::function<std::error_code(const Path&)>;

std::mutex s_injectedLock;
std::shared_ptr<const FailureOf> s_injected;

// Copies the pointer under the lock but calls the function outside it, so a slow function holds up
// no other thread, and one that is replaced meanwhile lives until its call returns.
std::error_code InjectedFailure(const Path& path) {
    std::shared_ptr<const FailureOf> failureOf;
    {
        const std::scoped_lock lock(s_injectedLock);
        failureOf = s_injected;
    }
    return failureOf ? (*failureOf)(path) : std::error_code();
}

[[noreturn]] void Fail(std::string_view verb, const Path& path, std::error_code reason) {
    throw FileSystemException(Format("Could not {0} '{1}': {2}", verb, path.string(), reason.message()), reason);
}

// Takes errno before formatting can overwrite it, so call it straight after the failed system
// call.
[[noreturn]] void Fail(std::string_view verb, const Path& path) {
    Fail(verb, path, std::error_code(errno, std::generic_category()));
}

int Open(const Path& path, int flags) {
    if (const std::error_code injected = InjectedFailure(path)) Fail("open", path, injected);
    // The mode matters only when O_CREAT makes the file; an existing one keeps its own.
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC, 0600);
    if (descriptor < 0) Fail("open", path);
    return descriptor;
}

class OpenFile {
public:
    // When Open throws, there is no object and so no destructor: `close` only ever gets a valid
    // descriptor.
    OpenFile(const Path& path, int flags) : _path(path), _descriptor(Open(path, flags)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(_descriptor); }

    /// Stops once it holds more than `limit` bytes.
    Bytes ReadAll(size_t limit = SIZE_MAX) const {
        Bytes bytes;
        // May return up to one chunk more than `limit`, which lets the caller tell a larger file
        // from one of exactly `limit` bytes.
        while (bytes.size() <= limit) {
            uint8_t chunk[64 * 1024];
            const ssize_t count = read(_descriptor, chunk, sizeof chunk);
            if (count == 0) return bytes;
            if (count > 0) bytes.insert(bytes.end(), chunk, chunk + count);
            // EINTR means that a signal came before any data; the loop tries again.
            if (count < 0 && errno != EINTR) Fail("read", _path);
        }
        return bytes;
    }

    struct stat Status() const {
        struct stat status{};
        if (fstat(_descriptor, &status) != 0) Fail("inspect", _path);
        return status;
    }

    /// Where a file system honours it for regular files, a non-blocking read may find nothing yet and fail.
    void MakeBlocking() const {
        const int flags = fcntl(_descriptor, F_GETFL);
        if (flags < 0 || fcntl(_descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) Fail("read", _path);
    }

    void WriteAll(ByteView bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            // The system may take fewer bytes than offered; the rest goes in the next round.
            if (count >= 0) bytes = bytes.subspan(count);
            if (count < 0 && errno != EINTR) Fail("write", _path);
        }
    }

    void Flush() const {
        if (fsync(_descriptor) != 0) Fail("flush", _path);
    }

private:
    Path _path;
    int _descriptor;
};

}  // namespace

Bytes Read(const Path& file) {
    return OpenFile(file, O_RDONLY).ReadAll();
}

std::string ReadText(const Path& file) {
    return std::string(AsText(Read(file)));
}

std::string ReadRegularText(const Path& file, size_t limit) {
    // Opening a pipe without a writer waits unless it is non-blocking, and a terminal must not become the process's;
    // the opened file is what is inspected, so that nothing can be put in its place in between.
    const OpenFile input(file, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    const struct stat status = input.Status();
    if (!S_ISREG(status.st_mode)) throw IOException(Format("'{0}' is not a regular file", file.string()));
    input.MakeBlocking();
    const auto tooLarge = [&] { return IOException(Format("'{0}' is larger than {1} bytes", file.string(), limit)); };
    if (size_t(status.st_size) > limit) throw tooLarge();
    // It may have grown since.
    const Bytes bytes = input.ReadAll(limit);
    if (bytes.size() > limit) throw tooLarge();
    return std::string(AsText(bytes));
}

void Write(const Path& file, ByteView bytes) {
    OpenFile(file, O_WRONLY | O_CREAT | O_TRUNC).WriteAll(bytes);
}

void WriteDurably(const Path& file, ByteView bytes) {
    const OpenFile output(file, O_WRONLY | O_CREAT | O_TRUNC);
    output.WriteAll(bytes);
    output.Flush();
}

void WriteAtomically(const Path& file, ByteView bytes) {
    // Stands beside the target because rename replaces a file in one step only within one file
    // system.
    const Path temporary = Path(file) += ".tmp";
    try {
        WriteDurably(temporary, bytes);
        if (rename(temporary.c_str(), file.c_str()) != 0) Fail("replace", file);
    } catch (const IOException&) {
        // The result is ignored, so that the caller gets the error that came first.
        unlink(temporary.c_str());
        throw;
    }
    // The new name is on the disk only once its folder is flushed. If this throws, the new bytes
    // are already in place. A bare "a.txt" has no parent path, so the current folder is flushed.
    FlushFolder(file.has_parent_path() ? file.parent_path() : ".");
}

void Append(const Path& file, ByteView bytes) {
    OpenFile(file, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void CreateFolders(const Path& folder) {
    Path path;
    for (const Path& name : folder) {
        path /= name;
        std::error_code ignored;
        if (is_directory(path, ignored)) continue;
        // Someone else may make the folder between the check and mkdir, so EEXIST is a failure
        // only if what stands there is not a folder.
        if (mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && is_directory(path, ignored))) Fail("create", path);
    }
}

void FlushFolder(const Path& folder) {
    OpenFile(folder, O_RDONLY | O_DIRECTORY).Flush();
}

bool Exists(const Path& file) {
    if (InjectedFailure(file)) return false;
    std::error_code unreachable;
    // This overload returns false on an error instead of throwing.
    return std::filesystem::exists(file, unreachable);
}

void InjectFailures(std::function<std::error_code(const Path& file)> failureOf) {
    // An empty function becomes a null pointer, which InjectedFailure takes as no failure.
    auto injected = failureOf ? std::make_shared<const FailureOf>(std::move(failureOf)) : nullptr;
    const std::scoped_lock lock(s_injectedLock);
    s_injected = std::move(injected);
}

bool IsContainedPath(std::string_view relativePath) {
    // Backslashes count as separators: "a\..\b" becomes "a/../b" and is refused, while "a..b" is
    // one plain name and passes.
    const std::string path = Strings::Replace(relativePath, "\\", "/");
    return !path.empty() && !path.starts_with('/') && path.find('\0') == std::string::npos &&
           !Strings::Split(path, '/').Contains("..");
}

}  // namespace Files
}  // namespace Core
