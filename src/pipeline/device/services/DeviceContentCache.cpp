#include "pipeline/device/services/DeviceContentCache.h"

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/SaveHealth.h"
#include "engine/scene/PerHost.h"

namespace Lumo::Sdk {
namespace {

using Engine::PatientReader;
using Engine::SaveWriter;

constexpr std::string_view c_indexFile = "index";
constexpr std::string_view c_versionFile = "version.txt";

Path RootPath() {
    return Engine::Folders::PersistentData() / "ContentCache";
}

ILog& Log() {
    return LogManager::GetLogger<DeviceContentCache>();
}

/// On the writer's thread. The version file is the whole cache's, whose errors go to the console; a file of one type
/// is that type's.
void WriteChanges(const SaveWriter::Save& changes, const Action<>& beforeStep) {
    for (const auto& [name, bytes] : changes.Files) {
        beforeStep();
        const Path file = changes.Folder / name;
        const Path temporary = Path(file) += ".tmp";
        try {
            // Replaced whole, so that a process that ends meanwhile leaves the old bytes or the new ones.
            Files::CreateFolders(file.parent_path());
            Files::Write(temporary, bytes);
            std::filesystem::rename(temporary, file);
        } catch (const std::exception& error) {
            // Old bytes never stand in for new ones that could not be written, which a read would take for them.
            std::error_code ignored;
            remove(temporary, ignored);
            remove(file, ignored);
            if (name == c_versionFile) Console::LogError(error.what());
            if (name != c_versionFile) Log().Error("WriteFile {0}", error.what());
        }
    }
}

/// Deletes the whole cache, after every change handed over before, and forgets those.
void HandWipe(const Path& root) {
    Engine::SaveWriter& writer = DeviceContentCache::Writer();
    writer.Then(
        root, [](const std::string&) { return true; },
        [root](const Action<>& beforeStep) {
            beforeStep();
            std::error_code error;
            remove_all(root, error);
            if (error) Console::LogError(error.message());
        });
}

/// The cache's failures are only logged, as they happen.
void IgnoreWritten(const std::exception_ptr&) {}

/// A disk that stops answering the caches is told as one that does not answer a save, and its coming back as saved
/// again.
void TellAnswering(bool isAnswering) {
    if (!isAnswering) Log().Warn("The disk does not answer the content cache; what it holds is downloaded instead");
    Engine::SaveHealth::Tell("content cache", isAnswering ? Engine::SaveProblem::None : Engine::SaveProblem::NoAnswer);
}

struct CacheDisk {
    SaveWriter Writer{&WriteChanges, &IgnoreWritten};
    PatientReader Reader{&TellAnswering};
    /// The version of the game whose check the disk did not answer.
    Optional<std::string> UncheckedVersion;
};

/// What a file of the cache holds: what its writer still holds for it, else what the disk gives.
PatientReader::Result ReadFile(const Path& root, const std::string& name) {
    if (Optional<Bytes> held = DeviceContentCache::Writer().Find(root, name)) {
        return {.Outcome = PatientReader::Outcome::Read, .Bytes = std::move(*held)};
    }
    const Path file = root / name;
    if (DeviceContentCache::Writer().IsDeleted(root, name)) {
        return {.Error = Format("Could not open '{0}': {1}", file.string(),
                                std::make_error_code(std::errc::no_such_file_or_directory).message())};
    }
    return DeviceContentCache::Reader().Read(file);
}

/// Whether the caches' folder is known to hold this version's content, checking it now if the disk did not answer the
/// check before and answers again.
bool IsVersionChecked() {
    Optional<std::string>& unchecked = Engine::PerHost<CacheDisk>().UncheckedVersion;
    if (!unchecked) return true;
    if (!DeviceContentCache::IsAnswering()) return false;
    const std::string version = *std::exchange(unchecked, std::nullopt);
    DeviceContentCache::CheckVersion(version);
    return !unchecked;
}

}  // namespace

DESCRIBE(DeviceContentCache::CacheFile) {
    type.FIELDS(Id, Url, Checksum);
}

DeviceContentCache::DeviceContentCache(const std::string& contentType, int64_t maxFiles)
    : _contentType(contentType), _cachePath(RootPath() / contentType), _maxFiles(maxFiles) {
    if (!Files::IsContainedPath(contentType)) throw ArgumentException("contentType not defined");
    if (maxFiles <= 0) throw ArgumentException("maxFiles must be greater than 0");

    // The type's folder is made by the writer, with the first file that it holds.
    if (Optional<List<CacheFile>> stored = ReadIndex()) {
        _files = std::move(*stored);
    } else {
        _isDetached = true;
        _log.Warn("Content {0} starts empty: the disk does not answer", contentType);
    }
    _log.Trace("Content {0} files {1}", contentType, _files.Count());
}

Optional<List<DeviceContentCache::CacheFile>> DeviceContentCache::ReadIndex() {
    try {
        if (!IsVersionChecked()) return std::nullopt;
        const PatientReader::Result index = ReadFile(RootPath(), NameOf(c_indexFile));
        switch (index.Outcome) {
            case PatientReader::Outcome::Read:
                if (!index.Bytes.empty()) return Json::Read<List<CacheFile>>(AsText(index.Bytes));
                break;
            case PatientReader::Outcome::Failed: _log.Error(index.Error); break;
            case PatientReader::Outcome::NoAnswer: return std::nullopt;
            case PatientReader::Outcome::Missing: break;
        }
    } catch (const std::exception& error) {
        _log.Error(error.what());
    }
    // An index that cannot be read leaves the cache empty; the files that it named stay until overwritten or wiped.
    return List<CacheFile>();
}

bool DeviceContentCache::IsAttached() {
    if (_isDetached && IsAnswering()) Attach();
    return !_isDetached;
}

void DeviceContentCache::Attach() {
    Optional<List<CacheFile>> stored = ReadIndex();
    if (!stored) return;
    _isDetached = false;
    // What this run gave is newer than what the disk holds, so it is stored again over the index, oldest first.
    const List<CacheFile> given = std::exchange(_files, std::move(*stored));
    const OrderedMap<std::string, Bytes> held = std::exchange(_held, {});
    for (auto file = given.rbegin(); file != given.rend(); ++file) {
        if (const Bytes* bytes = held.Find(ToHex(file->Checksum)))
            SetContent(file->Id, file->Url, file->Checksum, *bytes);
    }
}

void DeviceContentCache::CheckVersion(const std::string& gameVersion) {
    try {
        const PatientReader::Result version = ReadFile(RootPath(), std::string(c_versionFile));
        if (version.Outcome == PatientReader::Outcome::NoAnswer) {
            Console::LogWarning("The disk does not answer: the content cache is checked once it does");
            Engine::PerHost<CacheDisk>().UncheckedVersion = gameVersion;
            return;
        }
        if (version.Outcome == PatientReader::Outcome::Failed) return Console::LogError(version.Error);
        // A missing file counts as no version.
        const bool isSame =
            version.Outcome == PatientReader::Outcome::Read && Strings::Trim(AsText(version.Bytes)) == gameVersion;
        if (isSame) return;
        Console::Log("Clearing the content cache for version " + gameVersion);
        HandWipe(RootPath());
        SaveWriter::Save changes{.Folder = RootPath()};
        changes.Files.Add(std::string(c_versionFile), ToBytes(gameVersion));
        Writer().Write(std::move(changes));
    } catch (const std::exception& error) {
        Console::LogError(error.what());
    }
}

void DeviceContentCache::DeleteAll() {
    try {
        HandWipe(RootPath());
    } catch (const std::exception& error) {
        Console::LogError(error.what());
    }
}

SaveWriter& DeviceContentCache::Writer() {
    return Engine::PerHost<CacheDisk>().Writer;
}

PatientReader& DeviceContentCache::Reader() {
    return Engine::PerHost<CacheDisk>().Reader;
}

bool DeviceContentCache::IsAnswering() {
    return Reader().IsAnswering();
}

List<Bytes> DeviceContentCache::GetChecksums(const std::string& id) {
    IsAttached();
    return _files.Where([&](const CacheFile& file) { return file.Id == id; }).Select(&CacheFile::Checksum);
}

Optional<Bytes> DeviceContentCache::GetContent(const Bytes& checksum) {
    const std::string name = ToHex(checksum);
    _log.Trace("GetContent {0}", GetFilePath(name).native());
    if (!IsAttached()) {
        if (const Bytes* held = _held.Find(name)) return *held;
        _log.Warn("GetContent {0}: the disk does not answer", name);
        return {};
    }
    try {
        PatientReader::Result content = ReadFile(RootPath(), NameOf(name));
        switch (content.Outcome) {
            case PatientReader::Outcome::Read:
                if (Md5(content.Bytes) != checksum) throw IOException("Checksum mismatch");
                return std::move(content.Bytes);
            case PatientReader::Outcome::NoAnswer:
                // Not forgotten: the file may be whole, on a disk that comes back.
                _log.Warn("GetContent {0}: the disk does not answer", name);
                return {};
            case PatientReader::Outcome::Missing:
            case PatientReader::Outcome::Failed: throw IOException(content.Error);
        }
    } catch (const std::exception& error) {
        _log.Error("GetContent {0}", error.what());
    }
    DeleteContent(checksum);
    return {};
}

Optional<Bytes> DeviceContentCache::GetContentByUrl(const std::string& url) {
    return GetContentOfFirst(&CacheFile::Url, url);
}

Optional<Bytes> DeviceContentCache::GetContentById(const std::string& id) {
    return GetContentOfFirst(&CacheFile::Id, id);
}

Optional<Bytes> DeviceContentCache::GetContentOfFirst(OptionalText CacheFile::* key, const std::string& value) {
    IsAttached();
    const int index = _files.FindIndex([&](const CacheFile& file) { return file.*key == value; });
    // A copy of the checksum, since a failed read removes the entry.
    return index >= 0 ? GetContent(Bytes(_files[index].Checksum)) : std::nullopt;
}

void DeviceContentCache::SetContent(const std::string& id, const OptionalText& url, Bytes checksum, ByteView content) {
    if (checksum.empty()) checksum = Md5(content);
    const bool isAttached = IsAttached();
    Changes changes{.Folder = RootPath()};
    if (!IsStored(checksum)) WriteFile(changes, ToHex(checksum), content);

    _files.RemoveAll([&](const CacheFile& file) { return file.Id == id && file.Checksum == checksum; });
    _files.Insert(0, {id, url, std::move(checksum)});
    // A trimmed entry's file goes even while an older entry of another id names it: that one's next read fails and
    // forgets it. Only the file just stored stays.
    while (_files.Count() > _maxFiles) {
        const Bytes oldest = std::move(_files.back().Checksum);
        _files.pop_back();
        if (oldest != _files.front().Checksum) DeleteFile(ToHex(oldest));
    }
    if (!isAttached) return;
    WriteIndex(changes);
    Hand(std::move(changes));
}

void DeviceContentCache::DeleteContent(const Bytes& checksum) {
    const bool isAttached = IsAttached();
    if (_files.RemoveAll([&](const CacheFile& file) { return file.Checksum == checksum; }) > 0) {
        DeleteFile(ToHex(checksum));
    }
    // Written even when no entry named it, so that an index that could not be read gives way to the one in memory.
    if (!isAttached) return;
    Changes changes{.Folder = RootPath()};
    WriteIndex(changes);
    Hand(std::move(changes));
}

bool DeviceContentCache::IsStored(const Bytes& checksum) const {
    return _files.Any([&](const CacheFile& file) { return file.Checksum == checksum; });
}

Path DeviceContentCache::GetFilePath(std::string_view name) const {
    return Format("{0}/{1}.txt", _cachePath.native(), name);
}

std::string DeviceContentCache::NameOf(std::string_view name) const {
    return Format("{0}/{1}.txt", _contentType, name);
}

void DeviceContentCache::WriteIndex(Changes& changes) {
    WriteFile(changes, c_indexFile, AsBytes(Json::Write(_files)));
}

void DeviceContentCache::WriteFile(Changes& changes, std::string_view name, ByteView bytes) {
    if (_isDetached) {
        _held.Set(std::string(name), Bytes(bytes.begin(), bytes.end()));
        return;
    }
    _log.Trace("WriteFile {0}", GetFilePath(name).native());
    changes.Files.Set(NameOf(name), Bytes(bytes.begin(), bytes.end()));
}

void DeviceContentCache::DeleteFile(std::string_view name) {
    if (_isDetached) {
        _held.Remove(std::string(name));
        return;
    }
    const Path file = GetFilePath(name);
    _log.Trace("DeleteFile {0}", file.native());
    try {
        Writer().Then(
            RootPath(), [deleted = NameOf(name)](const std::string& other) { return other == deleted; },
            [file](const Action<>& beforeStep) {
                beforeStep();
                if (std::error_code error; !remove(file, error) && error)
                    Log().Error("DeleteFile {0}", error.message());
            });
    } catch (const std::exception& error) {
        _log.Error("DeleteFile {0}", error.what());
    }
}

void DeviceContentCache::Hand(Changes changes) {
    try {
        Writer().Write(std::move(changes));
    } catch (const std::exception& error) {
        _log.Error("WriteFile {0}", error.what());
    }
}

}  // namespace Lumo::Sdk
