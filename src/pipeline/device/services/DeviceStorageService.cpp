#include "pipeline/device/services/DeviceStorageService.h"

#include "core/ScopeExit.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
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

}  // namespace

Path DeviceStorageService::GetModelPath(const std::string& id) {
    if (id.find('/') != id.npos) throw ArgumentException("A model id cannot name a folder: " + id);
    return Engine::Folders::PersistentData() / ("Model" + id + ".txt");
}

void DeviceStorageService::ClearClientStorage() {
    ModelFiles().Recover();
    remove(GetModelPath(""));
}

void DeviceStorageService::SaveTogether(const Action<>& save) {
    auto kept = _unsaved;
    Guarded("Failed to save {0} : {1}", "", [&] {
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
    Guarded("Failed to save {0} : {1}", id, [&] {
        const Path file = GetModelPath(id);
        _log.Trace("SaveModel {0}", file.native());
        if (_isCollecting) return KeepForNextSave(id, data);
        _unsaved.Remove(id);
        ModelFiles().Replace({{file.filename(), ToBytes(data)}});
    });
}

void DeviceStorageService::KeepForNextSave(const std::string& id, ByteView data) {
    _unsaved.Set(id, ToBytes(data));
}

void DeviceStorageService::WriteUnsaved() {
    ModelFiles().Recover();
    OrderedMap<std::string, Bytes> changed;
    for (const auto& [id, data] : _unsaved) {
        if (const Path file = GetModelPath(id); !Holds(file, data)) changed.Add(file.filename(), data);
    }
    ModelFiles().Replace(changed);
}

void DeviceStorageService::DeleteModel(const std::string& id) {
    Guarded("Failed to delete cached {0} : {1}", id, [&] {
        _unsaved.Remove(id);
        ModelFiles().Recover();
        remove(GetModelPath(id));
    });
}

void DeviceStorageService::SaveSupportView(const OrderedMap<std::string, std::string>& metadata) {
    _log.Trace([&] { return Format("Saving metadata for support {0}", Json::Write(metadata)); });
}

Optional<Bytes> DeviceStorageService::ReadModel(const std::string& id) const {
    if (const Bytes* unsaved = _unsaved.Find(id)) return *unsaved;
    ModelFiles().Recover();
    const Path file = GetModelPath(id);
    return exists(file) ? Optional<Bytes>(Files::Read(file)) : std::nullopt;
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
