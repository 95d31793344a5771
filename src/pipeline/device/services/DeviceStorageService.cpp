#include "pipeline/device/services/DeviceStorageService.h"

#include <ctime>
#include <map>

#include "core/ScopeExit.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/PerHost.h"
#include "pipeline/device/services/FileSet.h"

namespace Lumo::Sdk {
namespace {

FileSet ModelFiles() {
    return FileSet(Engine::Folders::PersistentData());
}

bool Holds(const Path& file, const Bytes& data) {
    std::error_code missing;
    return file_size(file, missing) == data.size() && Files::Read(file) == data;
}

bool IsModelFile(const Path& file) {
    const std::string name = file.filename().native();
    return name.starts_with("Model") && name.ends_with(".txt") && is_regular_file(file);
}

/// The model files of a save written before the set kept its record, which then vouches for them as they are.
OrderedMap<std::string, Bytes> UnrecordedModels() {
    OrderedMap<std::string, Bytes> files;
    if (ModelFiles().HasRecord() || !exists(Engine::Folders::PersistentData())) return files;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Folders::PersistentData())) {
        if (IsModelFile(entry.path())) files.Add(entry.path().filename(), Files::Read(entry.path()));
    }
    return files;
}

SaveProblem ProblemOf(const std::exception& error) {
    std::error_code reason;
    if (const auto* refused = dynamic_cast<const FileSystemException*>(&error)) reason = refused->Reason;
    if (const auto* refused = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) reason = refused->code();
    if (reason == std::errc::no_space_on_device || reason == std::errc::file_too_large) return SaveProblem::NoSpace;
    if (reason == std::errc::permission_denied || reason == std::errc::read_only_file_system ||
        reason == std::errc::operation_not_permitted) {
        return SaveProblem::NoPermission;
    }
    return SaveProblem::Other;
}

/// Of this run: a new run has not failed yet.
struct SaveHealth {
    SaveProblem Last = SaveProblem::None;
    Event<SaveProblem> Changed;
};

SaveHealth& Health() {
    return Engine::PerHost<SaveHealth>();
}

/// The model files, and the record that vouches for them, as they stand.
std::map<std::string, Bytes> SaveAsItStands() {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Folders::PersistentData())) {
        const Path& file = entry.path();
        if (IsModelFile(file) || file.filename() == FileSet::c_recordName) files[file.filename()] = Files::Read(file);
    }
    return files;
}

/// As "2026-12-29 08.03.10", which sorts as the times do.
std::string UtcTimeName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(Engine::WallClock::UtcNow());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H.%M.%S", &utc);
    return text.data();
}

std::map<std::string, Bytes> FilesOf(const Path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename()] = Files::Read(entry.path());
    }
    return files;
}

/// Without its primary model, a save whose other models are there is damaged, not a new player.
bool HoldsOtherModels() {
    return !UnrecordedModels().empty();
}

}  // namespace

Path DeviceStorageService::GetModelPath(const std::string& id) {
    if (id.find('/') != id.npos) throw ArgumentException("A model id cannot name a folder: " + id);
    return Engine::Folders::PersistentData() / ("Model" + id + ".txt");
}

void DeviceStorageService::ClearClientStorage() {
    RecordEarlierSave();
    ModelFiles().Remove({GetModelPath("").filename()});
}

Path DeviceStorageService::SetDamagedSaveAside() {
    ModelFiles().Recover();
    const std::map<std::string, Bytes> files = SaveAsItStands();
    const Path copies = Engine::Folders::PersistentData() / "Damaged saves";
    // A copy is written here and named once it is whole, so that one cut short never passes for a whole one.
    const Path unfinished = copies / ".unfinished";
    Files::CreateFolders(copies);
    remove_all(unfinished);

    List<Path> earlier(std::filesystem::directory_iterator(copies), {});
    std::ranges::sort(earlier);
    if (!earlier.empty() && FilesOf(earlier.back()) == files) return earlier.back();

    const std::string name = UtcTimeName();
    Path copy = copies / name;
    for (int again = 2; exists(copy); ++again) copy = copies / Format("{0} ({1})", name, again);
    try {
        Files::CreateFolders(unfinished);
        for (const auto& [name, bytes] : files) Files::WriteDurably(unfinished / name, bytes);
        Files::FlushFolder(unfinished);
        rename(unfinished, copy);
    } catch (const std::exception&) {
        std::error_code ignored;
        remove_all(unfinished, ignored);
        throw;
    }
    Files::FlushFolder(copies);
    return copy;
}

void DeviceStorageService::ForgetSave() {
    ModelFiles().Recover();
    List<std::string> names;
    for (const auto& [name, bytes] : SaveAsItStands()) {
        if (name != FileSet::c_recordName) names.Add(name);
    }
    ModelFiles().RemoveAll(names);
}

void DeviceStorageService::RecordEarlierSave() {
    ModelFiles().Recover();
    ModelFiles().Replace(UnrecordedModels());
}

Optional<Path> DeviceStorageService::FindDamage() {
    const FileSet files = ModelFiles();
    files.Recover();
    if (const List<std::string> damaged = files.FindDamage(); !damaged.empty()) {
        return Engine::Folders::PersistentData() / damaged.front();
    }
    const Path primary = GetModelPath("");
    if (!exists(primary) && HoldsOtherModels()) return primary;
    return std::nullopt;
}

Event<SaveProblem>& DeviceStorageService::SaveProblemChanged() {
    return Health().Changed;
}

void DeviceStorageService::SaveTogether(const Action<>& save) {
    auto kept = _unsaved;
    GuardedSave("", [&] {
        _isCollecting = true;
        const ScopeExit finish([&] {
            _isCollecting = false;
            _unsaved = std::move(kept);
        });
        save();
        WriteUnsaved();
        kept.Clear();
    });
}

void DeviceStorageService::SaveModel(const std::string& id, ByteView data) {
    GuardedSave(id, [&] {
        const Path file = GetModelPath(id);
        _log.Trace("SaveModel {0}", file.native());
        if (_isCollecting) return KeepForNextSave(id, data);
        _unsaved.Remove(id);
        RecordEarlierSave();
        ModelFiles().Replace({{file.filename(), ToBytes(data)}});
    });
}

void DeviceStorageService::KeepForNextSave(const std::string& id, ByteView data) {
    _unsaved.Set(id, ToBytes(data));
}

void DeviceStorageService::WriteUnsaved() {
    RecordEarlierSave();
    OrderedMap<std::string, Bytes> changed;
    for (const auto& [id, data] : _unsaved) {
        if (const Path file = GetModelPath(id); !Holds(file, data)) changed.Add(file.filename(), data);
    }
    ModelFiles().Replace(changed);
}

void DeviceStorageService::DeleteModel(const std::string& id) {
    Guarded("Failed to delete cached {0} : {1}", id, [&] {
        _unsaved.Remove(id);
        RecordEarlierSave();
        ModelFiles().Remove({GetModelPath(id).filename()});
    });
}

void DeviceStorageService::SaveSupportView(const OrderedMap<std::string, std::string>& metadata) {
    _log.Trace([&] { return Format("Saving metadata for support {0}", Json::Write(metadata)); });
}

Optional<Bytes> DeviceStorageService::ReadModel(const std::string& id) const {
    if (const Bytes* unsaved = _unsaved.Find(id)) return *unsaved;
    const FileSet files = ModelFiles();
    files.Recover();
    const Path file = GetModelPath(id);
    Optional<Bytes> data = files.Read(file.filename());
    if (!data && id.empty() && HoldsOtherModels()) {
        throw DamagedFileException(file, "is missing, but the player's other models are there");
    }
    return data;
}

Bytes DeviceStorageService::LoadModel(const std::string& id) {
    Bytes data;
    Guarded("Failed to load {0} : {1}", id, [&] { data = ReadModel(id).value_or(Bytes()); });
    return data;
}

std::optional<Bytes> DeviceStorageService::GetModelChecksum(const std::string& id) {
    std::optional<Bytes> checksum;
    Guarded("Failed to hash {0} : {1}", id, [&] {
        if (const Optional<Bytes> data = ReadModel(id)) checksum = Md5(*data);
    });
    return checksum;
}

void DeviceStorageService::GuardedSave(const std::string& id, const Action<>& work) {
    // A model handed over while saving together is written, or not, with the others.
    if (_isCollecting) return Guarded("Failed to save {0} : {1}", id, work);
    SaveProblem problem = SaveProblem::None;
    Guarded("Failed to save {0} : {1}", id, [&] {
        try {
            work();
        } catch (const std::exception& error) {
            problem = ProblemOf(error);
            throw;
        }
    });
    if (std::exchange(Health().Last, problem) != problem) Health().Changed.Raise(problem);
}

void DeviceStorageService::Guarded(std::string_view failure, const std::string& id, const Action<>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        _log.Error(failure, id.empty() ? "primary model" : "model ID " + id, ErrorText(error));
    }
}

}  // namespace Lumo::Sdk
