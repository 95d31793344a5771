#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "core/logging/Log.h"

namespace Lumo::Sdk {

/// The downloaded files of one content type, each stored under its MD5 and verified when read. An index remembers which
/// id and address each came from, newest first. File errors are logged; what cannot be read is forgotten.
class DeviceContentCache {
public:
    struct CacheFile {
        OptionalText Id;
        OptionalText Url;
        Bytes Checksum;

        static void Describe(TypeBuilder<CacheFile>& type);
    };

    DeviceContentCache(const std::string& contentType, int64_t maxFiles);

    /// Empties every cache that another version of the game has filled.
    static void CheckVersion(const std::string& gameVersion);
    static void DeleteAll();

    List<Bytes> GetChecksums(const std::string& id) const;
    Optional<Bytes> GetContent(const Bytes& checksum);
    Optional<Bytes> GetContentByUrl(const std::string& url);
    Optional<Bytes> GetContentById(const std::string& id);

    /// An empty checksum is computed.
    void SetContent(const std::string& id, const OptionalText& url, Bytes checksum, ByteView content);
    void DeleteContent(const Bytes& checksum);

private:
    Optional<Bytes> GetContentOfFirst(OptionalText CacheFile::* key, const std::string& value);
    bool IsStored(const Bytes& checksum) const;
    Path GetFilePath(std::string_view name) const;
    void WriteIndex();
    void WriteFile(std::string_view name, ByteView bytes);
    void DeleteFile(std::string_view name);

    List<CacheFile> _files;
    Path _cachePath;
    int64_t _maxFiles;
    ILog& _log = LogManager::GetLogger<DeviceContentCache>();
};

}  // namespace Lumo::Sdk
