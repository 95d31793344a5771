/*
 * Keeps records as JSON, one file each in the persistent data folder, named by a sink or type name
 * and an id. Saving, creating, loading and finding do nothing unless `_offline` is set. The Save
 * and TryCreate calls write their file directly, while KeepDiscoverable and FindDiscoverable go
 * through DeviceStorageService. GetDiscoveryPath makes the names for both ways, so they agree on
 * where a record lies.
 */
#include "pipeline/device/services/DeviceDiscoveryService.h"

#include "core/logging/Log.h"
#include "core/types/TypeInfo.h"
#include "engine/platform/Folders.h"
#include "pipeline/device/services/DeviceStorageService.h"
#include "service/serialization/JsonSerializer.h"

namespace Lumo::Sdk {
namespace {

ILog& Log() {
    return LogManager::GetLogger<DeviceDiscoveryService>();
}

std::string FormatSinkForPath(std::string_view sink) {
    return Format("Discovery_{0}", sink);
}

}  // namespace

bool DeviceDiscoveryService::TryCreateDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) {
    // The id becomes its text here, so LoadDiscoverable finds the record when given that same
    // text.
    return TryCreateDiscoverable(sink, id.ToString(), record);
}

bool DeviceDiscoveryService::TryCreateDiscoverable(DiscoverySink sink, const std::string& id,
                                                   const IDiscoverable& record) {
    // False means either that the service is not offline or that the record exists already, in
    // which case its file stays as it was; only the latter is logged.
    if (!_offline) return false;
    const Path file = GetDiscoveryPath(EnumName(sink), id);
    Log().Debug("Create discoverable: {0}", file.native());
    if (exists(file)) {
        Log().Error("Create discoverable failed: Already exists. Path: {0}", file.native());
        return false;
    }
    Files::WriteAtomically(file, JsonSerializer().Serialize(record));
    return true;
}

void DeviceDiscoveryService::SaveDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) {
    SaveDiscoverable(sink, id.ToString(), record);
}

void DeviceDiscoveryService::SaveDiscoverable(DiscoverySink sink, const std::string& id, const IDiscoverable& record) {
    Save(EnumName(sink), id, record);
}

void DeviceDiscoveryService::SaveDiscoverable(Guid id, const IDiscoverable& record) {
    SaveDiscoverable(id.ToString(), record);
}

void DeviceDiscoveryService::SaveDiscoverable(const std::string& id, const IDiscoverable& record) {
    // Without a sink the record's runtime type names the file, as in KeepDiscoverable.
    // LoadDiscoverable finds it only under a sink of the same name.
    Save(InstanceOf(record).Type->Name(), id, record);
}

void DeviceDiscoveryService::Save(std::string_view sink, const std::string& id, const IDiscoverable& record) const {
    if (!_offline) return;
    const Path file = GetDiscoveryPath(sink, id);
    Log().Debug("Save discoverable: {0}", file.native());
    Files::WriteAtomically(file, JsonSerializer().Serialize(record));
}

Optional<Bytes> DeviceDiscoveryService::LoadDiscoverable(DiscoverySink sink, const std::string& id) const {
    if (!_offline) return {};
    const Path file = GetDiscoveryPath(EnumName(sink), id);
    Log().Debug("Load discoverable: {0}", file.native());
    if (exists(file)) return Files::Read(file);
    Log().Warn("No discovery at path: '{0}'", file.native());
    return {};
}

void DeviceDiscoveryService::KeepDiscoverable(const std::string& id, const IDiscoverable& record) const {
    if (!_offline) return;
    const Path file = GetDiscoveryPath(InstanceOf(record).Type->Name(), id);
    Log().Debug("Keep discoverable: {0}", file.native());
    // The path is split because a save takes a folder and the names of files within it.
    SaveWriter::Save save{.Folder = file.parent_path()};
    save.Files.Add(file.filename(), JsonSerializer().Serialize(record));
    DeviceStorageService::SaveFiles(std::move(save));
}

Optional<Bytes> DeviceDiscoveryService::FindDiscoverable(std::string_view typeName, const std::string& id) const {
    if (!_offline) return std::nullopt;
    // Only the file name is passed on. The type name must be the one that KeepDiscoverable took
    // from the record, or another file is asked for.
    return DeviceStorageService::ReadSaved(GetDiscoveryPath(typeName, id).filename());
}

void DeviceDiscoveryService::RefuseDiscoverable(std::string_view typeName, const std::string& id,
                                                const std::string& why) const {
    DeviceStorageService::MeetDamage(GetDiscoveryPath(typeName, id), why);
}

Path DeviceDiscoveryService::GetDiscoveryPath(std::string_view sink, const std::string& id) {
    // A sink "Match" and an id "42" give "Discovery_Match_42.txt".
    const std::string name = Format("{0}_{1}.txt", FormatSinkForPath(sink), id);
    // With the id "a/b" the path would lead into a folder, and filename(), which keeping and
    // finding rely on, would return only "b.txt". The whole name is tested, so a slash in the sink
    // throws too.
    if (name.find('/') != name.npos) throw ArgumentException("A record id cannot name a folder: " + id);
    return Engine::Folders::PersistentData() / name;
}

}  // namespace Lumo::Sdk
