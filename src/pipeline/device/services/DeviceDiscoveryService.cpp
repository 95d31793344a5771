#include "pipeline/device/services/DeviceDiscoveryService.h"

#include "core/logging/Log.h"
#include "core/types/TypeInfo.h"
#include "engine/platform/Folders.h"
#include "engine/platform/SaveHealth.h"
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"
#include "service/serialization/JsonSerializer.h"

namespace Lumo::Sdk {
namespace {

ILog& Log() {
    return LogManager::GetLogger<DeviceDiscoveryService>();
}

std::string FormatSinkForPath(std::string_view sink) {
    return Format("Discovery_{0}", sink);
}

void TellWritten(const std::exception_ptr& error);

/// Of this run, so that a record kept by one session is served to the next before it is on the disk.
struct RecordWriter {
    // Each record is a file of its own.
    SaveWriter Writer{&SaveWriter::WriteEach, &TellWritten};
};

const Engine::FrameHook s_watchTheDisk{Engine::Phase::Platform, [] { DeviceDiscoveryService::Writer().Watch(); }};

void WriteAgain() {
    try {
        DeviceDiscoveryService::Writer().WriteAgain();
    } catch (...) {
        TellWritten(std::current_exception());
    }
}

/// The player's own record holds what the profile shows, which only this device keeps: the player hears of a disk that
/// refuses it as of one that refuses the models.
void TellWritten(const std::exception_ptr& error) {
    Engine::SaveProblem problem = Engine::SaveProblem::None;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            Log().Error("Failed to keep the discovery records : {0}", ErrorText(failure));
            problem = Engine::SaveProblemOf(failure);
        } catch (...) {
            problem = Engine::SaveProblem::Other;
        }
    }
    Engine::SaveHealth::Tell("discovery records", problem, &WriteAgain);
}

}  // namespace

SaveWriter& DeviceDiscoveryService::Writer() {
    return Engine::PerHost<RecordWriter>().Writer;
}

bool DeviceDiscoveryService::TryCreateDiscoverable(DiscoverySink sink, Guid id, const IDiscoverable& record) {
    return TryCreateDiscoverable(sink, id.ToString(), record);
}

bool DeviceDiscoveryService::TryCreateDiscoverable(DiscoverySink sink, const std::string& id,
                                                   const IDiscoverable& record) {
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
    SaveWriter::Save save{.Folder = file.parent_path()};
    save.Files.Add(file.filename(), JsonSerializer().Serialize(record));
    try {
        Writer().Write(std::move(save));
    } catch (...) {
        TellWritten(std::current_exception());
    }
}

Optional<Bytes> DeviceDiscoveryService::FindDiscoverable(std::string_view typeName, const std::string& id) const {
    if (!_offline) return std::nullopt;
    const Path file = GetDiscoveryPath(typeName, id);
    if (Optional<Bytes> kept = Writer().Find(file.parent_path(), file.filename())) return kept;
    return exists(file) ? Optional<Bytes>(Files::Read(file)) : std::nullopt;
}

void DeviceDiscoveryService::SetDiscoverableAside(std::string_view typeName, const std::string& id) const {
    const Path file = GetDiscoveryPath(typeName, id);
    Writer().Forget(file.parent_path(), [&](const std::string& name) { return name == file.filename(); });
    if (!exists(file)) return;
    Log().Warn("Setting discoverable aside: {0}", file.native());
    std::filesystem::rename(file, Path(file) += ".damaged");
}

void DeviceDiscoveryService::ClearAllPlayerDiscoverables() {
    const std::string prefix = FormatSinkForPath(EnumName(DiscoverySink::Player));
    for (const Path& file : List<Path>(std::filesystem::directory_iterator(Engine::Folders::PersistentData()), {})) {
        if (!file.filename().native().starts_with(prefix)) continue;
        Log().Info("Deleting discoverable: {0}", file.native());
        remove(file);
    }
}

Path DeviceDiscoveryService::GetDiscoveryPath(std::string_view sink, const std::string& id) {
    const std::string name = Format("{0}_{1}.txt", FormatSinkForPath(sink), id);
    if (name.find('/') != name.npos) throw ArgumentException("A record id cannot name a folder: " + id);
    return Engine::Folders::PersistentData() / name;
}

}  // namespace Lumo::Sdk
