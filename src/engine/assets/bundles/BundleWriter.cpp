/*
 * Packs a map of files into a zip in memory and derives the CRC and the version hash from its
 * bytes. `Zip` adds the files through `AddFile` and closes the archive into a memory source, which
 * `ReadAll` copies out. `PackBundle` then opens the result as a `BundleArchive`, so that what it
 * refuses is not returned. The map's order, the fixed date and the fixed level keep the output
 * repeatable.
 */
#include "engine/assets/bundles/BundleWriter.h"

#include <zip.h>

#include <memory>

#include "core/Errors.h"
#include "core/io/Bytes.h"
#include "engine/assets/bundles/BundleArchive.h"

namespace Engine {
namespace {

// A DOS date has the day from bit 0, the month from bit 5 and the years since 1980 from bit 9, so
// this is 33.
constexpr zip_uint16_t c_firstDosDate = 1 << 5 | 1;  // 1 January 1980
constexpr zip_uint32_t c_deflateLevel = 6;

void Check(bool succeeded, zip_t* archive) {
    if (!succeeded) throw IOException(std::string("Cannot pack the bundle: ") + zip_strerror(archive));
}

bool IsCompressedAlready(const std::string& path) {
    return path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".ogg") || path.ends_with(".ogv");
}

void AddFile(zip_t* archive, const std::string& path, const std::string& contents) {
    // The contents are not copied: libzip reads them in `zip_close`, so they must live until then.
    zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
    const zip_int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) zip_source_free(source);
    Check(index >= 0, archive);
    Check(zip_set_file_compression(archive, index, IsCompressedAlready(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                   c_deflateLevel) == 0,
          archive);
    Check(zip_file_set_dostime(archive, index, 0, c_firstDosDate, 0) == 0, archive);
}

std::string ReadAll(zip_source_t* source) {
    zip_stat_t facts;
    zip_source_stat(source, &facts);
    std::string bytes(facts.size, '\0');
    zip_source_open(source);
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

std::string Zip(const std::map<std::string, std::string>& files) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> output(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(output.get(), ZIP_TRUNCATE, nullptr),
                                                           zip_discard);
    if (!archive) throw std::bad_alloc();
    // Closing or discarding the archive drops one reference to the source. This extra one keeps
    // the buffer for `ReadAll` and for the release by `output`.
    zip_source_keep(output.get());

    for (const auto& [path, contents] : files) AddFile(archive.get(), path, contents);
    // A failed close leaves the archive open, so `archive` must still own it: its error text is
    // read, then it is discarded.
    Check(zip_close(archive.get()) == 0, archive.get());
    std::ignore = archive.release();  // closing has freed it
    return ReadAll(output.get());
}

}  // namespace

PackedBundle PackBundle(const std::map<std::string, std::string>& files) {
    if (files.empty()) throw ArgumentException("A bundle needs at least one file");
    const BundleArchive archive(Zip(files));
    const std::string& bytes = archive.Bytes();
    return {bytes, Crc32(AsBytes(bytes)), ToHex(Md5(AsBytes(bytes)))};
}

}  // namespace Engine
