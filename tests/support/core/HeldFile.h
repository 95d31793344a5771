#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Testing {

/// A file whose opening waits, as on a disk that does not answer, until it is released, or ten seconds at most, so that
/// a fault ends in a failed expectation and not in a hang. It takes the place of the file that was there. Released, it
/// lets whoever waits in, to no contents, and is gone, so that the next writer creates the file anew; or, when it
/// `Keeps` them, to the file's contents, which then stands in its place again as it was.
class HeldFile {
public:
    enum Contents { Empties, Keeps };

    explicit HeldFile(std::filesystem::path file, Contents contents = Empties) : _file(std::move(file)) {
        const std::filesystem::path kept = _file.string() + ".held";
        if (contents == Keeps) std::filesystem::rename(_file, kept);
        std::filesystem::remove(_file);
        if (mkfifo(_file.c_str(), 0600) != 0) throw std::runtime_error("Cannot hold " + _file.string());
        _releaser = std::jthread([this, contents, kept](const std::stop_token& stop) {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(10), [] { return false; });
            const int writer = open(_file.c_str(), O_WRONLY | O_NONBLOCK);
            std::error_code ignored;
            if (contents == Empties) std::filesystem::remove(_file, ignored);
            if (contents == Keeps) {
                const int reader = open(kept.c_str(), O_RDONLY);
                std::filesystem::rename(kept, _file, ignored);
                if (writer >= 0) fcntl(writer, F_SETFL, 0);
                std::array<char, 4096> buffer{};
                for (ssize_t size = 0; writer >= 0 && (size = read(reader, buffer.data(), buffer.size())) > 0;) {
                    if (write(writer, buffer.data(), size) != size) break;
                }
                close(reader);
            }
            if (writer >= 0) close(writer);
        });
    }

    void Release() { _releaser = {}; }

private:
    std::filesystem::path _file;
    std::jthread _releaser;
};

}  // namespace Testing
