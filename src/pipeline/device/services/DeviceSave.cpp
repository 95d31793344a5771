#include "pipeline/device/services/DeviceSave.h"

#include <algorithm>
#include <ctime>

#include "core/logging/Log.h"
#include "core/types/Json.h"
#include "engine/platform/WallClock.h"
#include "service/host/ModelEnvelope.h"
#include "service/models/Model.h"
#include "service/serialization/JsonSerializer.h"

namespace Lumo::Sdk {
namespace {

bool IsModelName(const std::string& name) {
    return name.starts_with("Model") && name.ends_with(".txt");
}

/// The player's own record, which offline discovery keeps in the service's place and only this device holds.
bool IsOwnRecordName(const std::string& name) {
    return name.starts_with("Discovery_PlayerDataInfoDiscovery_") && name.ends_with(".txt");
}

bool IsMemberName(const std::string& name) {
    return IsModelName(name) || IsOwnRecordName(name);
}

/// Finishes a decided replacement if the disk lets it, so that what it decided is checked or copied where it stands;
/// one that it does not let be put in place is left where it waits, for what keeps it from its place to be found.
void TryToRecover(const FileSet& files) {
    try {
        files.Recover();
    } catch (const std::exception& error) {
        LogManager::GetLogger<DeviceSave>().Warn("The save waits to be put in place: {0}", ErrorText(error));
    }
}

/// A file cut short or emptied does not read as a stored model or record, whatever a record says of it. Whether its
/// contents make sense is for the session to find out: an older model reads only once it has been migrated.
void CheckWhole(const Path& file, ByteView data) {
    try {
        if (IsOwnRecordName(file.filename())) return Json::Validate(AsText(data));
        const ModelEnvelope envelope = ModelEnvelope::Load(data, nullptr);
        Json::Validate(AsText(JsonSerializer::Default().ExtractPayload(envelope.Payload)));
    } catch (const std::exception& error) {
        throw DamagedFileException(file, Format("cannot be read: {0}", error.what()));
    }
}

/// The bytes of the file, checked. A folder where a file of the save belongs is damage, as a file cut short is.
Bytes ReadWhole(const Path& file) {
    if (is_directory(file)) throw DamagedFileException(file, "is a folder");
    Bytes data = Files::Read(file);
    CheckWhole(file, data);
    return data;
}

/// Adds the file to `files` under `name`, or every file of the folder under its path below `name`: a folder that stands
/// where a file belongs is damage, and its contents are what it replaced.
void AddAsItStands(std::map<std::string, Bytes>& files, const Path& entry, const std::string& name) {
    if (!is_directory(entry)) {
        files[name] = Files::Read(entry);
        return;
    }
    for (const auto& inner : std::filesystem::recursive_directory_iterator(entry)) {
        if (inner.is_regular_file()) files[name / inner.path().lexically_relative(entry)] = Files::Read(inner.path());
    }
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
        AddAsItStands(files, entry.path(), entry.path().filename());
    }
    return files;
}

}  // namespace

DeviceSave::DeviceSave(Path folder, Action<> beforeStep)
    : _folder(std::move(folder)), _files(_folder, std::move(beforeStep), IsMemberName) {}

bool DeviceSave::IsMember(const std::string& name) {
    return IsMemberName(name);
}

bool DeviceSave::GoesWithThePlayer(const std::string& name) {
    return name == ModelFile({}, "").filename() || IsOwnRecordName(name);
}

Path DeviceSave::ModelFile(const Path& folder, const std::string& id) {
    if (id.find('/') != id.npos) throw ArgumentException("A model id cannot name a folder: " + id);
    return folder / ("Model" + id + ".txt");
}

List<std::string> DeviceSave::MemberNames() const {
    List<std::string> names;
    if (!exists(_folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        if (IsMemberName(entry.path().filename())) names.Add(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

OrderedMap<std::string, Bytes> DeviceSave::Unrecorded() const {
    OrderedMap<std::string, Bytes> files;
    if (_files.HasRecord()) return files;
    for (const std::string& name : MemberNames()) files.Add(name, ReadWhole(_folder / name));
    return files;
}

bool DeviceSave::HoldsUnrecordedModels() const {
    if (_files.HasRecord()) return false;
    return std::ranges::any_of(MemberNames(), [](const std::string& name) { return IsModelName(name); });
}

Optional<Bytes> DeviceSave::Read(const std::string& name) const {
    const Path file = _folder / name;
    if (is_directory(file)) throw DamagedFileException(file, "is a folder");
    Optional<Bytes> data = _files.Read(name);
    if (data && IsMemberName(name)) {
        CheckWhole(file, *data);
    } else if (file == ModelFile(_folder, "") && HoldsUnrecordedModels()) {
        throw DamagedFileException(file, "is missing, but the player's other models are there");
    }
    return data;
}

void DeviceSave::RecordEarlierSave() const {
    _files.Recover();
    _files.Replace(Unrecorded());
}

Optional<Path> DeviceSave::FindDamage() const {
    if (Optional<Path> unreadable = FindUnreadable()) return unreadable;
    if (const List<std::string> damaged = _files.FindDamage(); !damaged.empty()) return _folder / damaged.front();
    // Without its primary model, a save whose other models are there is damaged, not a new player.
    Path primary = ModelFile(_folder, "");
    if (!exists(primary) && HoldsUnrecordedModels()) return primary;
    return FindUnstoredModel();
}

Optional<Path> DeviceSave::FindUnreadable() const {
    for (const std::string& name : MemberNames()) {
        try {
            ReadWhole(_folder / name);
        } catch (const DamagedFileException&) {
            return _folder / name;
        }
    }
    return std::nullopt;
}

/// The first model that the stored primary model names but that is not stored, since every save stores them together.
/// Found before anything is saved over the save, which would otherwise record it without the model. A primary model
/// that does not read as it stands is left to the session, which checks each model as it loads it.
Optional<Path> DeviceSave::FindUnstoredModel() const {
    const Path primary = ModelFile(_folder, "");
    if (!exists(primary)) return std::nullopt;
    Shared<Model> root;
    try {
        const ModelEnvelope envelope = ModelEnvelope::Load(Files::Read(primary), nullptr);
        root = JsonSerializer::Default().DeserializeWithType<Model>(envelope.Payload);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (const ModelRefBase& reference : root->GetDynamicRefs()) {
        Path file = ModelFile(_folder, std::to_string(reference.RefId()));
        if (!exists(file)) return file;
    }
    return std::nullopt;
}

Path DeviceSave::SetAside(const std::map<std::string, Path>& others, const std::map<std::string, Bytes>& given) const {
    TryToRecover(_files);
    std::map<std::string, Bytes> files = given;
    for (const auto& [name, file] : others) AddAsItStands(files, file, name);
    for (const std::string& name : MemberNames()) AddAsItStands(files, _folder / name, name);
    if (_files.HasRecord()) files[FileSet::c_recordName] = Files::Read(_folder / FileSet::c_recordName);
    if (const Optional<Path> waiting = _files.WaitingReplacement()) {
        AddAsItStands(files, *waiting, waiting->filename());
    }
    const Path copies = _folder / "Damaged saves";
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
        for (const auto& [name, bytes] : files) {
            Files::CreateFolders((unfinished / name).parent_path());
            Files::WriteDurably(unfinished / name, bytes);
        }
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

void DeviceSave::ForgetPlayer() const {
    RecordEarlierSave();
    List<std::string> names = MemberNames();
    std::erase_if(names, [](const std::string& name) { return !IsOwnRecordName(name); });
    names.Add(ModelFile(_folder, "").filename());
    _files.Remove(names);
}

void DeviceSave::Forget() const {
    // A folder in a file's place is damage that the copy holds: it goes with the rest, whatever it holds, and first, so
    // that a decided replacement which it kept from its place can be put there.
    for (const std::string& name : MemberNames()) {
        if (is_directory(_folder / name)) remove_all(_folder / name);
    }
    _files.Recover();
    _files.RemoveAll(MemberNames());
}

void DeviceSave::Change(bool isTheSave, const Action<>& change) const {
    try {
        change();
    } catch (const DamagedFileException&) {
        if (isTheSave) throw;
        SetAside();
        Forget();
        change();
    }
}

}  // namespace Lumo::Sdk
