/*
 * Keeps bundle files on disk, in one folder per address, each file named after its version hash.
 * The folder is named by the MD5 of the address, so characters that a file system would not accept
 * do no harm. `Store` forgets the address before it writes, to drop the older version.
 */
#include "engine/assets/bundles/BundleCache.h"

#include "core/Errors.h"
#include "core/io/Bytes.h"
#include "core/io/Files.h"
#include "engine/platform/Folders.h"

namespace Engine::BundleCache {
namespace {

std::filesystem::path FolderOf(const std::string& address) {
    return Folders::TemporaryCache() / "Bundles" / ToHex(Md5(AsBytes(address)));
}

}  // namespace

bool IsVersionHash(std::string_view text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

bool Contains(const std::string& address, const std::string& versionHash) {
    std::error_code ignored;
    return IsVersionHash(versionHash) && std::filesystem::is_regular_file(FileOf(address, versionHash), ignored);
}

std::filesystem::path FileOf(const std::string& address, const std::string& versionHash) {
    // The hash becomes a file name, so this check also keeps path separators out.
    if (!IsVersionHash(versionHash)) throw ArgumentException("Not a version hash: " + versionHash);
    return FolderOf(address) / versionHash;
}

void Store(const std::string& address, const std::string& versionHash, std::string_view bytes) {
    // Throws for a malformed hash before `Forget` can remove the version already stored.
    const std::filesystem::path file = FileOf(address, versionHash);
    Forget(address);
    Files::CreateFolders(file.parent_path());
    Files::WriteAtomically(file, AsBytes(bytes));
}

void Forget(const std::string& address) {
    std::error_code ignored;
    std::filesystem::remove_all(FolderOf(address), ignored);
}

}  // namespace Engine::BundleCache
