#pragma once

#include "core/Core.h"
#include "core/io/Files.h"
#include "core/logging/Log.h"
#include "engine/platform/SaveWriter.h"

namespace Engine {
class PatientReader;
}

namespace Lumo::Sdk {

/// The downloaded files of one content type, each stored under its MD5 and verified when read. An index remembers which
/// id and address each came from, newest first. File errors are logged; what cannot be read is forgotten.
///
/// The disk is never waited for: every change goes to the caches' writer, in the order made, and what it still holds
/// is read from it. A read of the disk that does not come back within a short patience is taken as a miss, and the
/// player is told that the disk does not answer until it comes back. A cache whose index, or the version of the game
/// that filled it, could not be read keeps what it is given in memory and leaves the disk as it is, until its next use
/// after the disk answers again: then the version is checked, the index read, and what it was given lands as if stored
/// then.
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

    /// Writes the changes of every cache of this run, and the offline transport's copies of packaged content, on a
    /// thread of its own. Each file is replaced whole; one that cannot be is removed, so that no old bytes stand for
    /// it. Failures are logged.
    static Engine::SaveWriter& Writer();
    /// Reads the files of every cache of this run.
    static Engine::PatientReader& Reader();

    /// Whether the disk answers the caches' reads: none is given up and still on its way.
    static bool IsAnswering();

    List<Bytes> GetChecksums(const std::string& id);
    Optional<Bytes> GetContent(const Bytes& checksum);
    Optional<Bytes> GetContentByUrl(const std::string& url);
    Optional<Bytes> GetContentById(const std::string& id);

    /// An empty checksum is computed.
    void SetContent(const std::string& id, const OptionalText& url, Bytes checksum, ByteView content);
    void DeleteContent(const Bytes& checksum);

private:
    using Changes = Engine::SaveWriter::Save;

    /// The index on the disk; none when the disk does not answer it, or the version check.
    Optional<List<CacheFile>> ReadIndex();
    /// Whether the cache knows the index on the disk, having read it now if the disk answers again.
    bool IsAttached();
    void Attach();

    Optional<Bytes> GetContentOfFirst(OptionalText CacheFile::* key, const std::string& value);
    bool IsStored(const Bytes& checksum) const;
    Path GetFilePath(std::string_view name) const;
    std::string NameOf(std::string_view name) const;
    void WriteIndex(Changes& changes);
    void WriteFile(Changes& changes, std::string_view name, ByteView bytes);
    void DeleteFile(std::string_view name);
    void Hand(Changes changes);

    std::string _contentType;
    List<CacheFile> _files;
    /// Until the index is read: the content given, by file name, which nothing has written.
    OrderedMap<std::string, Bytes> _held;
    bool _isDetached = false;
    Path _cachePath;
    int64_t _maxFiles;
    ILog& _log = LogManager::GetLogger<DeviceContentCache>();
};

}  // namespace Lumo::Sdk
