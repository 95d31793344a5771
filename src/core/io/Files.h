#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Errors.h"
#include "core/io/Bytes.h"

inline namespace Core {

using Path = std::filesystem::path;

/// A file operation that the system refused, with the system's reason.
struct FileSystemException : IOException {
    FileSystemException(std::string message, std::error_code reason)
        : IOException(std::move(message)), Reason(reason) {}

    std::error_code Reason;
};

/// Whole-file operations. Failures are thrown as `IOException`; what is created is readable by its owner only.
namespace Files {

Bytes Read(const Path& file);
std::string ReadText(const Path& file);

/// For a name from outside: refuses, without waiting, anything but a regular file (a device would be read without end
/// and a pipe would block), and a file of more than `limit` bytes.
std::string ReadRegularText(const Path& file, size_t limit);

void Write(const Path& file, ByteView bytes);

/// Returns once the bytes are on the disk.
void WriteDurably(const Path& file, ByteView bytes);

/// Replaces the file so that a crash or a full disk leaves either the old bytes or the new ones.
void WriteAtomically(const Path& file, ByteView bytes);
void Append(const Path& file, ByteView bytes);

void CreateFolders(const Path& folder);

/// Whether the file is there. One that cannot even be looked for, in a folder whose path leaves no room for its name
/// say, is not: nothing can have been written there either, and writing it fails with the reason.
bool Exists(const Path& file);

/// Returns once the folder's renames and deletions are on the disk.
void FlushFolder(const Path& folder);

/// For tests, a disk that fails: `failureOf` gives the system's error for a file, or none, before every opening of it
/// and every look for it (`Exists`), from any thread. An empty function puts the system back.
void InjectFailures(std::function<std::error_code(const Path& file)> failureOf);

/// Whether a name from outside stays inside the folder that it is appended to: it is not empty, not absolute, and has
/// no ".." segment.
bool IsContainedPath(std::string_view relativePath);

}  // namespace Files
}  // namespace Core
