#include "pipeline/device/services/DeviceContentCache.h"

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"

namespace Lumo::Sdk {
namespace {

constexpr std::string_view c_indexFile = "index";

Path RootPath() {
    return Engine::Folders::PersistentData() / "ContentCache";
}

}  // namespace

DESCRIBE(DeviceContentCache::CacheFile) {
    type.FIELDS(Id, Url, Checksum);
}

DeviceContentCache::DeviceContentCache(const std::string& contentType, int64_t maxFiles)
    : _cachePath(RootPath() / contentType), _maxFiles(maxFiles) {
    if (!Files::IsContainedPath(contentType)) throw ArgumentException("contentType not defined");
    if (maxFiles <= 0) throw ArgumentException("maxFiles must be greater than 0");

    try {
        Files::CreateFolders(_cachePath);
        const Path index = GetFilePath(c_indexFile);
        if (exists(index) && !is_empty(index)) _files = Json::Read<List<CacheFile>>(Files::ReadText(index));
        _log.Trace("Content {0} files {1}", contentType, _files.Count());
    } catch (const std::exception& error) {
        _log.Error(error.what());
    }
}

void DeviceContentCache::CheckVersion(const std::string& gameVersion) {
    try {
        const Path versionFile = RootPath() / "version.txt";
        if (exists(versionFile) && Strings::Trim(Files::ReadText(versionFile)) == gameVersion) return;
        if (exists(RootPath())) Console::Log("Clearing the content cache for version " + gameVersion);
        remove_all(RootPath());
        Files::CreateFolders(RootPath());
        Files::Write(versionFile, AsBytes(gameVersion));
    } catch (const std::exception& error) {
        Console::LogError(error.what());
    }
}

void DeviceContentCache::DeleteAll() {
    try {
        remove_all(RootPath());
    } catch (const std::exception& error) {
        Console::LogError(error.what());
    }
}

List<Bytes> DeviceContentCache::GetChecksums(const std::string& id) const {
    return _files.Where([&](const CacheFile& file) { return file.Id == id; }).Select(&CacheFile::Checksum);
}

Optional<Bytes> DeviceContentCache::GetContent(const Bytes& checksum) {
    const Path file = GetFilePath(ToHex(checksum));
    _log.Trace("GetContent {0}", file.native());
    try {
        Bytes content = Files::Read(file);
        if (Md5(content) != checksum) throw IOException("Checksum mismatch");
        return content;
    } catch (const std::exception& error) {
        _log.Error("GetContent {0}", error.what());
        DeleteContent(checksum);
        return {};
    }
}

Optional<Bytes> DeviceContentCache::GetContentByUrl(const std::string& url) {
    return GetContentOfFirst(&CacheFile::Url, url);
}

Optional<Bytes> DeviceContentCache::GetContentById(const std::string& id) {
    return GetContentOfFirst(&CacheFile::Id, id);
}

Optional<Bytes> DeviceContentCache::GetContentOfFirst(OptionalText CacheFile::* key, const std::string& value) {
    const int index = _files.FindIndex([&](const CacheFile& file) { return file.*key == value; });
    // A copy of the checksum, since a failed read removes the entry.
    return index >= 0 ? GetContent(Bytes(_files[index].Checksum)) : std::nullopt;
}

void DeviceContentCache::SetContent(const std::string& id, const OptionalText& url, Bytes checksum, ByteView content) {
    if (checksum.empty()) checksum = Md5(content);
    if (!IsStored(checksum)) WriteFile(ToHex(checksum), content);

    _files.RemoveAll([&](const CacheFile& file) { return file.Id == id && file.Checksum == checksum; });
    _files.Insert(0, {id, url, std::move(checksum)});
    while (_files.Count() > _maxFiles) {
        const Bytes oldest = std::move(_files.back().Checksum);
        _files.pop_back();
        if (!IsStored(oldest)) DeleteFile(ToHex(oldest));
    }
    WriteIndex();
}

void DeviceContentCache::DeleteContent(const Bytes& checksum) {
    if (_files.RemoveAll([&](const CacheFile& file) { return file.Checksum == checksum; }) == 0) return;
    DeleteFile(ToHex(checksum));
    WriteIndex();
}

bool DeviceContentCache::IsStored(const Bytes& checksum) const {
    return _files.Any([&](const CacheFile& file) { return file.Checksum == checksum; });
}

Path DeviceContentCache::GetFilePath(std::string_view name) const {
    return Format("{0}/{1}.txt", _cachePath.native(), name);
}

void DeviceContentCache::WriteIndex() {
    WriteFile(c_indexFile, AsBytes(Json::Write(_files)));
}

void DeviceContentCache::WriteFile(std::string_view name, ByteView bytes) {
    const Path file = GetFilePath(name);
    _log.Trace("WriteFile {0}", file.native());
    try {
        Files::Write(file, bytes);
    } catch (const std::exception& error) {
        _log.Error("WriteFile {0}", error.what());
    }
}

void DeviceContentCache::DeleteFile(std::string_view name) {
    const Path file = GetFilePath(name);
    _log.Trace("DeleteFile {0}", file.native());
    if (std::error_code error; !remove(file, error) && error) _log.Error("DeleteFile {0}", error.message());
}

}  // namespace Lumo::Sdk
