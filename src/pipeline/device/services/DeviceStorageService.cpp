#include "pipeline/device/services/DeviceStorageService.h"

#include <atomic>
#include <ctime>
#include <map>

#include "core/ScopeExit.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"
#include "pipeline/device/services/FileSet.h"
#include "service/host/ModelEnvelope.h"
#include "service/models/Model.h"
#include "service/serialization/JsonSerializer.h"

namespace Lumo::Sdk {
namespace {

bool IsModelName(const std::string& name) {
    return name.starts_with("Model") && name.ends_with(".txt");
}

bool IsModelFile(const Path& file) {
    return IsModelName(file.filename()) && is_regular_file(file);
}

FileSet ModelFilesIn(const Path& folder, Action<> beforeStep = [] {}) {
    return FileSet(folder, std::move(beforeStep), IsModelName);
}

FileSet ModelFiles() {
    return ModelFilesIn(Engine::Folders::PersistentData());
}

bool Holds(const Path& file, const Bytes& data) {
    std::error_code missing;
    return file_size(file, missing) == data.size() && Files::Read(file) == data;
}

/// A file cut short or emptied does not read as a stored model, whatever a record says of it. Whether its contents
/// make sense is for the session to find out: an older model reads only once it has been migrated.
void CheckWhole(const Path& file, ByteView data) {
    try {
        const ModelEnvelope envelope = ModelEnvelope::Load(data, nullptr);
        Json::Validate(AsText(JsonSerializer::Default().ExtractPayload(envelope.Payload)));
    } catch (const std::exception& error) {
        throw DamagedFileException(file, Format("cannot be read: {0}", error.what()));
    }
}

/// The model files of a save written before the set kept its record, which then vouches for them as they are.
OrderedMap<std::string, Bytes> UnrecordedModels(const Path& folder) {
    OrderedMap<std::string, Bytes> files;
    if (FileSet(folder).HasRecord() || !exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (IsModelFile(entry.path())) files.Add(entry.path().filename(), Files::Read(entry.path()));
    }
    return files;
}

/// Takes the files of a save from before the record into it, so that the record speaks for the whole save; one that
/// does not read is damage, which no record may vouch for.
void RecordEarlierSave(const FileSet& files, const Path& folder) {
    files.Recover();
    const OrderedMap<std::string, Bytes> earlier = UnrecordedModels(folder);
    for (const auto& [name, bytes] : earlier) CheckWhole(folder / name, bytes);
    files.Replace(earlier);
}

void RecordEarlierSave() {
    RecordEarlierSave(ModelFiles(), Engine::Folders::PersistentData());
}

/// The model files that `folder` holds, by name.
List<std::string> ModelNames(const Path& folder) {
    List<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (IsModelFile(entry.path())) names.Add(entry.path().filename());
    }
    return names;
}

/// The model files of `folder`, and the record that vouches for them, as they stand.
std::map<std::string, Bytes> SaveAsItStands(const Path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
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

/// As `DeviceStorageService::SetDamagedSaveAside`, for the save in `folder`, once nothing writes it, with `others`.
Path SetAside(const FileSet& set, const Path& folder, const std::map<std::string, Bytes>& others = {}) {
    set.Recover();
    std::map<std::string, Bytes> files = SaveAsItStands(folder);
    files.insert(others.begin(), others.end());
    const Path copies = folder / "Damaged saves";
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

/// Changes the model files. A copy of the service's models whose record is damaged starts over, since the service holds
/// the truth, but only once it is set aside: the folder is the one an offline save is kept in, and may hold one. The
/// player's own save is left as it is, for the next start to find and set aside.
void Change(const FileSet& files, const Path& folder, bool isTheSave, const Action<>& change) {
    try {
        change();
    } catch (const DamagedFileException&) {
        if (isTheSave) throw;
        SetAside(files, folder);
        files.RemoveAll(ModelNames(folder));
        change();
    }
}

/// On the writer's thread: the files that changed.
void WriteModels(const SaveWriter::Save& save, const Action<>& beforeStep, bool isTheSave) {
    const FileSet files = ModelFilesIn(save.Folder, beforeStep);
    Change(files, save.Folder, isTheSave, [&] {
        RecordEarlierSave(files, save.Folder);
        OrderedMap<std::string, Bytes> changed;
        for (const auto& [name, bytes] : save.Files) {
            if (!Holds(save.Folder / name, bytes)) changed.Add(name, bytes);
        }
        files.Replace(changed);
    });
}

void TellWritten(const std::exception_ptr& error);

/// Of this run, so that the models of one session are written after those of the session before; and whether the
/// models on this device are the player's save, as offline, or only a copy of the service's, which its thread reads.
struct ModelWriter {
    std::atomic<bool> IsTheSave = true;
    SaveWriter Writer{
        [this](const SaveWriter::Save& save, const Action<>& beforeStep) { WriteModels(save, beforeStep, IsTheSave); },
        &TellWritten};
};

bool IsTheSave() {
    return Engine::PerHost<ModelWriter>().IsTheSave;
}

const Engine::FrameHook s_watchTheDisk{Engine::Phase::Platform, [] { DeviceStorageService::Writer().Watch(); }};

void SaveAgain();

void Tell(Engine::SaveProblem problem) {
    if (!IsTheSave()) return;
    Engine::SaveHealth::Tell("models", problem, &SaveAgain);
}

void TellFailure(const std::exception& error) {
    LogManager::GetLogger<DeviceStorageService>().Error("Failed to save the models : {0}", ErrorText(error));
    Tell(Engine::SaveProblemOf(error));
}

/// Hands the models over again that the writer failed to write, or could not take in.
void SaveAgain() {
    try {
        DeviceStorageService::Writer().WriteAgain();
    } catch (const std::exception& error) {
        TellFailure(error);
    }
}

void TellWritten(const std::exception_ptr& error) {
    if (!error) return Tell(Engine::SaveProblem::None);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        TellFailure(failure);
    } catch (...) {
        Tell(Engine::SaveProblem::Other);
    }
}

/// Changes the model files of this device, as `Change` does.
void ChangeModels(const Action<>& change) {
    Change(ModelFiles(), Engine::Folders::PersistentData(), IsTheSave(), change);
}

void ForgetUnwritten() {
    DeviceStorageService::Writer().Forget(Engine::Folders::PersistentData(), [](const std::string&) { return true; });
}

/// Without its primary model, a save whose other models are there is damaged, not a new player.
bool HoldsOtherModels() {
    return !UnrecordedModels(Engine::Folders::PersistentData()).empty();
}

/// The first model file of the folder that does not read as a stored model.
Optional<Path> FindUnreadable(const Path& folder) {
    List<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (IsModelFile(entry.path())) files.Add(entry.path());
    }
    std::ranges::sort(files);
    for (const Path& file : files) {
        try {
            CheckWhole(file, Files::Read(file));
        } catch (const DamagedFileException&) {
            return file;
        }
    }
    return std::nullopt;
}

/// The first model that the stored primary model names but that is not stored, since every save stores them together.
/// Found before anything is saved over the save, which would otherwise record it without the model. A primary model
/// that does not read as it stands is left to the session, which checks each model as it loads it.
Optional<Path> FindUnstoredModel() {
    const Path primary = DeviceStorageService::GetModelPath("");
    if (!exists(primary)) return std::nullopt;
    Shared<Model> root;
    try {
        const ModelEnvelope envelope = ModelEnvelope::Load(Files::Read(primary), nullptr);
        root = JsonSerializer::Default().DeserializeWithType<Model>(envelope.Payload);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const ModelRefBase& reference : root->GetDynamicRefs()) {
        Path file = DeviceStorageService::GetModelPath(std::to_string(reference.RefId()));
        if (!exists(file)) return file;
    }
    return std::nullopt;
}

/// Of this run: the damage that reading a model met since it was last told.
struct DamageMet {
    Optional<Path> File;
};

}  // namespace

void DeviceStorageService::KeepOnlyACopy() {
    Engine::PerHost<ModelWriter>().IsTheSave = false;
}

SaveWriter& DeviceStorageService::Writer() {
    return Engine::PerHost<ModelWriter>().Writer;
}

Path DeviceStorageService::GetModelPath(const std::string& id) {
    if (id.find('/') != id.npos) throw ArgumentException("A model id cannot name a folder: " + id);
    return Engine::Folders::PersistentData() / ("Model" + id + ".txt");
}

void DeviceStorageService::ClearClientStorage() {
    ForgetUnwritten();
    ChangeModels([] {
        RecordEarlierSave();
        ModelFiles().Remove({GetModelPath("").filename()});
    });
}

Path DeviceStorageService::SetDamagedSaveAside() {
    Writer().Finish();
    // Damaged preferences go with the save, under their own name, and are told only once.
    const Path preferences = Engine::Preferences::DamagedFile();
    std::map<std::string, Bytes> others;
    if (const Optional<Path> damaged = Engine::Preferences::FindDamage()) {
        others[damaged->filename()] = Files::Read(preferences);
    }
    const Path copy = SetAside(ModelFiles(), Engine::Folders::PersistentData(), others);
    if (!others.empty()) remove(preferences);
    return copy;
}

void DeviceStorageService::ForgetSave() {
    ForgetUnwritten();
    ModelFiles().Recover();
    ModelFiles().RemoveAll(ModelNames(Engine::Folders::PersistentData()));
}

Optional<Path> DeviceStorageService::FindDamage() {
    Writer().Finish();
    const FileSet files = ModelFiles();
    files.Recover();
    if (Optional<Path> unreadable = FindUnreadable(Engine::Folders::PersistentData())) return unreadable;
    if (const List<std::string> damaged = files.FindDamage(); !damaged.empty()) {
        return Engine::Folders::PersistentData() / damaged.front();
    }
    Path primary = GetModelPath("");
    if (!exists(primary) && HoldsOtherModels()) return primary;
    return FindUnstoredModel();
}

void DeviceStorageService::SaveTogether(const Action<>& save) {
    try {
        Writer().Write(Collect(save));
    } catch (const std::exception& error) {
        TellFailure(error);
    }
}

SaveWriter::Save DeviceStorageService::Collect(const Action<>& save) {
    _isCollecting = true;
    const ScopeExit finish([&] { _isCollecting = false; });
    save();
    SaveWriter::Save collected{.Folder = Engine::Folders::PersistentData()};
    for (auto& [id, data] : _unsaved) collected.Files.Set(GetModelPath(id).filename(), std::move(data));
    _unsaved.Clear();
    return collected;
}

void DeviceStorageService::FinishSaving() {
    Writer().FinishWithin(c_patience);
}

void DeviceStorageService::SaveModel(const std::string& id, ByteView data) {
    if (!_isCollecting) return SaveTogether([&] { SaveModel(id, data); });
    // A model that cannot be handed over is left out, and the others are saved.
    Guarded("Failed to save {0} : {1}", id, [&] {
        _log.Trace("SaveModel {0}", GetModelPath(id).native());
        KeepForNextSave(id, data);
    });
}

void DeviceStorageService::KeepForNextSave(const std::string& id, ByteView data) {
    _unsaved.Set(id, ToBytes(data));
}

void DeviceStorageService::DeleteModel(const std::string& id) {
    Guarded("Failed to delete cached {0} : {1}", id, [&] {
        const Path file = GetModelPath(id);
        _unsaved.Remove(id);
        Writer().Forget(file.parent_path(), [&](const std::string& name) { return name == file.filename(); });
        ChangeModels([&] {
            RecordEarlierSave();
            ModelFiles().Remove({file.filename()});
        });
    });
}

void DeviceStorageService::SaveSupportView(const OrderedMap<std::string, std::string>& metadata) {
    _log.Trace([&] { return Format("Saving metadata for support {0}", Json::Write(metadata)); });
}

Optional<Path> DeviceStorageService::TakeDamageMet() {
    return std::exchange(Engine::PerHost<DamageMet>().File, std::nullopt);
}

Optional<Bytes> DeviceStorageService::ReadModel(const std::string& id) const {
    if (const Bytes* unsaved = _unsaved.Find(id)) return *unsaved;
    const Path file = GetModelPath(id);
    if (Optional<Bytes> handedOver = Writer().Find(file.parent_path(), file.filename())) return handedOver;
    try {
        return ReadStored(file);
    } catch (const DamagedFileException& damage) {
        Engine::PerHost<DamageMet>().File = damage.File;
        throw;
    }
}

Optional<Bytes> DeviceStorageService::ReadStored(const Path& file) {
    const FileSet files = ModelFiles();
    // A writer on the disk holds this file in none of its saves, or it would have served it: what is stored of it
    // reads as it stands, whatever the writer changes meanwhile, and the set is left for the writer to recover.
    if (const std::unique_lock disk = Writer().TryHoldDisk(); disk.owns_lock()) files.Recover();
    Optional<Bytes> data = files.Read(file.filename());
    if (data) {
        CheckWhole(file, *data);
    } else if (file == GetModelPath("") && HoldsOtherModels()) {
        throw DamagedFileException(file, "is missing, but the player's other models are there");
    }
    return data;
}

Bytes DeviceStorageService::ReadForSession(const std::string& id) const {
    Optional<Bytes> data = ReadModel(id);
    // The player's other models name this one, and each save stores them all together.
    if (!data && !id.empty()) {
        const Path file = GetModelPath(id);
        Engine::PerHost<DamageMet>().File = file;
        throw DamagedFileException(file, "is missing, but the player's other models name it");
    }
    return data.value_or(Bytes());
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

void DeviceStorageService::Guarded(std::string_view failure, const std::string& id, const Action<>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        _log.Error(failure, id.empty() ? "primary model" : "model ID " + id, ErrorText(error));
    }
}

}  // namespace Lumo::Sdk
