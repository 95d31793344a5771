#include "pipeline/device/services/DeviceSave.h"

#include <ctime>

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

bool IsMember(const Path& file) {
    return IsModelName(file.filename()) && is_regular_file(file);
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

}  // namespace

DeviceSave::DeviceSave(Path folder, Action<> beforeStep)
    : _folder(std::move(folder)), _files(_folder, std::move(beforeStep), IsModelName) {}

Path DeviceSave::ModelFile(const Path& folder, const std::string& id) {
    if (id.find('/') != id.npos) throw ArgumentException("A model id cannot name a folder: " + id);
    return folder / ("Model" + id + ".txt");
}

List<std::string> DeviceSave::MemberNames() const {
    List<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        if (IsMember(entry.path())) names.Add(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

OrderedMap<std::string, Bytes> DeviceSave::Unrecorded() const {
    OrderedMap<std::string, Bytes> files;
    if (_files.HasRecord() || !exists(_folder)) return files;
    for (const std::string& name : MemberNames()) files.Add(name, Files::Read(_folder / name));
    return files;
}

Optional<Bytes> DeviceSave::Read(const std::string& name) const {
    _files.Recover();
    const Path file = _folder / name;
    Optional<Bytes> data = _files.Read(name);
    if (data) {
        CheckWhole(file, *data);
    } else if (file == ModelFile(_folder, "") && !Unrecorded().empty()) {
        throw DamagedFileException(file, "is missing, but the player's other models are there");
    }
    return data;
}

void DeviceSave::RecordEarlierSave() const {
    _files.Recover();
    const OrderedMap<std::string, Bytes> earlier = Unrecorded();
    for (const auto& [name, bytes] : earlier) CheckWhole(_folder / name, bytes);
    _files.Replace(earlier);
}

Optional<Path> DeviceSave::FindDamage() const {
    _files.Recover();
    if (Optional<Path> unreadable = FindUnreadable()) return unreadable;
    if (const List<std::string> damaged = _files.FindDamage(); !damaged.empty()) return _folder / damaged.front();
    // Without its primary model, a save whose other models are there is damaged, not a new player.
    Path primary = ModelFile(_folder, "");
    if (!exists(primary) && !Unrecorded().empty()) return primary;
    return FindUnstoredModel();
}

Optional<Path> DeviceSave::FindUnreadable() const {
    for (const std::string& name : MemberNames()) {
        try {
            CheckWhole(_folder / name, Files::Read(_folder / name));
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

Path DeviceSave::SetAside(const std::map<std::string, Bytes>& others) const {
    _files.Recover();
    std::map<std::string, Bytes> files = others;
    for (const std::string& name : MemberNames()) files[name] = Files::Read(_folder / name);
    if (_files.HasRecord()) files[FileSet::c_recordName] = Files::Read(_folder / FileSet::c_recordName);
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

void DeviceSave::Forget() const {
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
