/*
 * Opens a zip archive from bytes in memory, checks its whole directory up front and inflates files
 * on request. The constructor opens the archive, then `ReadDirectory` fills a map from path to
 * libzip index and declared size; `List`, `Read` and `Verify` go by that map. The limits are
 * applied to the declared sizes, and `Read` later holds a file to its declaration. A bad archive
 * gives a `FormatException`, an unknown path a `KeyNotFoundException`.
 */
#include "engine/assets/bundles/BundleArchive.h"

#include <zip.h>

#include <algorithm>

#include "core/Errors.h"

namespace Engine {
namespace {

// Deflate cannot do better, so an entry that claims more is lying.
constexpr std::uint64_t c_maxInflation = 1032;

[[noreturn]] void Refuse(const std::string& reason) {
    throw FormatException("Bad bundle: " + reason);
}

zip_t* OpenZip(const std::string& bytes) {
    // libzip takes no bytes at all for a new, empty archive.
    if (bytes.empty()) Refuse("the file is empty");

    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership with the caller: libzip reads the bytes where they are, so they must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (archive) return archive;
    // Only a successful open takes over the source.
    zip_source_free(source);
    Refuse(reason);
}

}  // namespace

// `_bytes` is declared before `_zip`, so it is in place before `OpenZip` points into it and is
// destroyed after the archive. Swapping the two members would break both.
BundleArchive::BundleArchive(std::string bytes) : _bytes(std::move(bytes)), _zip(OpenZip(_bytes), zip_discard) {
    ReadDirectory();
}

void BundleArchive::ReadDirectory() {
    // What the files may still take up together. An archive of 1,000 bytes starts with 1,032,000;
    // above roughly 1.04 million bytes `MaxTotalSize` is the lower bound.
    std::uint64_t room = std::min(MaxTotalSize, _bytes.size() * c_maxInflation);
    for (zip_int64_t index = 0; index < zip_get_num_entries(_zip.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(_zip.get(), index, ZIP_FL_ENC_RAW, &entry) != 0) Refuse(zip_strerror(_zip.get()));

        std::string path = entry.name;
        const bool isFolder = path.ends_with('/');
        if (isFolder) path.pop_back();
        if (!IsSafePath(path)) Refuse("the path '" + path + "' is not allowed");
        if (isFolder) continue;

        // Checking against what is left before subtracting keeps the unsigned `room` from wrapping
        // around.
        if (entry.size > std::min(MaxFileSize, room)) Refuse("'" + path + "' is too large");
        room -= entry.size;
        if (!_entries.emplace(path, Entry{entry.index, entry.size}).second) Refuse("'" + path + "' is there twice");
    }
}

std::vector<std::string> BundleArchive::List() const {
    std::vector<std::string> paths;
    paths.reserve(_entries.size());
    for (const auto& [path, entry] : _entries) paths.push_back(path);
    return paths;
}

std::string BundleArchive::Read(const std::string& path) const {
    const auto found = _entries.find(path);
    if (found == _entries.end()) throw KeyNotFoundException("The bundle has no file '" + path + "'");
    const auto [index, size] = found->second;

    // Asking for one byte more makes libzip reach the end, where it checks the CRC, or shows that the size was a lie.
    std::string contents(size + 1, '\0');
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(_zip.get(), index, 0), zip_fclose);
    // For a declared size of 5, 6 bytes are asked for and exactly 5 must come, then none.
    const bool intact = file && zip_fread(file.get(), contents.data(), size + 1) == static_cast<zip_int64_t>(size) &&
                        zip_fread(file.get(), &contents.back(), 1) == 0;
    if (!intact) Refuse("'" + path + "' is damaged");
    contents.pop_back();
    return contents;
}

void BundleArchive::Verify() const {
    for (const auto& [path, entry] : _entries) Read(path);
}

bool BundleArchive::IsSafePath(std::string_view path) {
    // The added slashes let one search cover both ends too: "/a" becomes "//a/", ".." becomes
    // "/../" and an empty path becomes "//", so all three are refused.
    const std::string steps = "/" + std::string(path) + "/";
    const auto has = [&](std::string_view text) { return steps.find(text) != std::string::npos; };
    const auto isOdd = [](unsigned char c) { return c < ' ' || c == '\\' || c == ':'; };
    return !has("//") && !has("/./") && !has("/../") && std::ranges::none_of(path, isOdd);
}

}  // namespace Engine
