#pragma once

#include <filesystem>
#include <system_error>

#include "core/io/Files.h"

namespace Testing {

/// For as long as it exists the file layer fails every opening of the file, and every look for it, with the system's
/// error `reason` (EIO, EACCES, ESTALE), as a disk in trouble does. What is written beside it and put in its place is
/// not held up.
class FailingFile {
public:
    FailingFile(std::filesystem::path file, int reason) {
        Files::InjectFailures([file = std::move(file), reason](const std::filesystem::path& opened) {
            return opened == file ? std::error_code(reason, std::generic_category()) : std::error_code();
        });
    }
    ~FailingFile() { Files::InjectFailures(nullptr); }
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;
};

}  // namespace Testing
