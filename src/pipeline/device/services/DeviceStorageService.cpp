#include "pipeline/device/services/DeviceStorageService.h"

#include <atomic>
#include <future>
#include <map>

#include "core/ScopeExit.h"
#include "core/types/Json.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PatientReader.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveHealth.h"
#include "engine/platform/SaveWriter.h"
#include "engine/scene/Host.h"
#include "engine/scene/PerHost.h"
#include "pipeline/device/services/DeviceSave.h"

namespace Lumo::Sdk {
namespace {

DeviceSave TheSave(Action<> beforeStep = [] {}) {
    return DeviceSave(Engine::Folders::PersistentData(), std::move(beforeStep));
}

bool Holds(const Path& file, const Bytes& data) {
    std::error_code missing;
    return file_size(file, missing) == data.size() && Files::Read(file) == data;
}

/// On the writer's thread: the files that changed.
void WriteModels(const SaveWriter::Save& save, const Action<>& beforeStep, bool isTheSave) {
    const DeviceSave files(save.Folder, beforeStep);
    files.Change(isTheSave, [&] {
        files.RecordEarlierSave();
        OrderedMap<std::string, Bytes> changed;
        for (const auto& [name, bytes] : save.Files) {
            if (!Holds(save.Folder / name, bytes)) changed.Add(name, bytes);
        }
        files.Files().Replace(changed);
    });
}

void TellWritten(const std::exception_ptr& error);

/// Of this run, so that the models of one session are written after those of the session before; and whether the
/// models on this device are the player's save, as offline, or only a copy of the service's, which its thread reads.
struct ModelWriter {
    ModelWriter() {
        // A copy of the service's models tells nothing of its saves.
        Engine::SaveHealth::WatchUnwritten("models", [isTheSave = IsTheSave, holdsUnwritten = Writer.UnwrittenWatch()] {
            return *isTheSave && holdsUnwritten();
        });
    }

    const std::shared_ptr<std::atomic<bool>> IsTheSave = std::make_shared<std::atomic<bool>>(true);
    SaveWriter Writer{[isTheSave = IsTheSave](const SaveWriter::Save& save, const Action<>& beforeStep) {
                          WriteModels(save, beforeStep, *isTheSave);
                      },
                      &TellWritten};
};

bool IsTheSave() {
    return *Engine::PerHost<ModelWriter>().IsTheSave;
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
    // Saving works again only once nothing handed over waits to be written, as a later save on a disk that still does
    // not answer.
    if (!error && DeviceStorageService::Writer().HoldsUnwritten()) return;
    if (!error) return Tell(Engine::SaveProblem::None);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        TellFailure(failure);
    } catch (...) {
        Tell(Engine::SaveProblem::Other);
    }
}

/// Of this run: each file of the save by name as last read from the disk or handed over to the writer, none for one
/// known to be missing. A read beside the writer while it is on the disk takes it from here: on a disk that does not
/// answer, even a look at another file of the folder waits as long as the change that the writer began there.
struct KnownFiles {
    OrderedMap<std::string, Optional<Bytes>> Files;
};

OrderedMap<std::string, Optional<Bytes>>& Known() {
    return Engine::PerHost<KnownFiles>().Files;
}

/// Hands a change to the files of the save over to the writer, as `DeviceSave::Change` makes it, in turn after the
/// saves handed over before, and returns at once. Meanwhile reads find the files it deletes gone, and it is done when
/// the disk answers. What it throws while it is waited for goes to its future, and what it throws later is logged.
DeviceStorageService::Change HandChange(SaveWriter::Deletes deletes,
                                        std::function<void(const DeviceSave& save)> change) {
    const Path folder = Engine::Folders::PersistentData();
    for (auto& [name, bytes] : Known()) {
        if (deletes(name)) bytes.reset();
    }
    const auto isWaitedFor = std::make_shared<std::atomic<bool>>(true);
    std::shared_future<void> done = DeviceStorageService::Writer().Then(
        folder, std::move(deletes),
        [folder, isTheSave = IsTheSave(), isWaitedFor, change = std::move(change)](const Action<>& beforeStep) {
            const DeviceSave save(folder, beforeStep);
            try {
                save.Change(isTheSave, [&] { change(save); });
            } catch (const std::exception& error) {
                if (!*isWaitedFor) {
                    Engine::MainThread::Post([text = ErrorText(error)] {
                        LogManager::GetLogger<DeviceStorageService>().Error("Failed to change the save : {0}", text);
                    });
                }
                throw;
            }
        });
    return {.Done = std::move(done), .IsWaitedFor = isWaitedFor};
}

void ChangeInTurn(SaveWriter::Deletes deletes, std::function<void(const DeviceSave& save)> change) {
    DeviceStorageService::Change handed = HandChange(std::move(deletes), std::move(change));
    if (handed.Done.wait_for(DeviceStorageService::c_patience) != std::future_status::ready) handed.GiveUp();
    handed.Get();
}

/// Of this run: reads the save for the main thread.
struct SaveReader {
    Engine::PatientReader Reader{[](bool isAnswering) {
        Engine::SaveHealth::Tell("save", isAnswering ? Engine::SaveProblem::None : Engine::SaveProblem::NoAnswer);
    }};
};

Engine::PatientReader& Reader() {
    return Engine::PerHost<SaveReader>().Reader;
}

/// Of this run: the damage that reading a model met since it was last told.
struct DamageMet {
    Optional<Path> File;
};

}  // namespace

void DeviceStorageService::KeepOnlyACopy() {
    *Engine::PerHost<ModelWriter>().IsTheSave = false;
}

SaveWriter& DeviceStorageService::Writer() {
    return Engine::PerHost<ModelWriter>().Writer;
}

Path DeviceStorageService::GetModelPath(const std::string& id) {
    return DeviceSave::ModelFile(Engine::Folders::PersistentData(), id);
}

void DeviceStorageService::ClearClientStorage() {
    ChangeInTurn(&DeviceSave::GoesWithThePlayer, [](const DeviceSave& save) { save.ForgetPlayer(); });
}

void DeviceStorageService::Change::GiveUp() const {
    *IsWaitedFor = false;
    // It may have ended meanwhile, before it could know that nobody waits.
    if (Done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        LogManager::GetLogger<DeviceStorageService>().Warn("A change to the save waits for the disk to answer");
    }
}

void DeviceStorageService::Change::Get() const {
    if (*IsWaitedFor || Done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Done.get();
}

std::shared_future<Path> DeviceStorageService::SetDamagedSaveAside() {
    // The preferences go with the save, since they hold who the player is: as they were last handed over, which their
    // writer may still hold. Damaged ones go under their own name, and are told only once.
    const Path preferences = Engine::Preferences::File();
    Optional<Bytes> handedOver = Engine::Preferences::Writer().Find(preferences.parent_path(), preferences.filename());
    const auto copy = std::make_shared<std::promise<Path>>();
    std::shared_future<Path> done = copy->get_future().share();
    Writer().Then(
        Engine::Folders::PersistentData(), [](const std::string&) { return false; },
        [copy, preferences, damaged = Engine::Preferences::DamagedFile(),
         handedOver = std::move(handedOver)](const Action<>& beforeStep) {
            try {
                beforeStep();
                const bool isDamaged = exists(damaged);
                std::map<std::string, Path> others;
                std::map<std::string, Bytes> given;
                if (isDamaged) {
                    others[preferences.filename()] = damaged;
                } else if (handedOver) {
                    given[preferences.filename()] = *handedOver;
                } else if (exists(preferences)) {
                    others[preferences.filename()] = preferences;
                }
                const Path folder = TheSave(beforeStep).SetAside(others, given);
                if (isDamaged) remove_all(damaged);
                copy->set_value(folder);
            } catch (...) {
                copy->set_exception(std::current_exception());
                throw;
            }
        });
    return done;
}

DeviceStorageService::Change DeviceStorageService::HandForgettingTheSave() {
    return HandChange(&DeviceSave::IsMember, [](const DeviceSave& save) { save.Forget(); });
}

DeviceStorageService::Change DeviceStorageService::HandForgettingThePlayer() {
    return HandChange(&DeviceSave::GoesWithThePlayer, [](const DeviceSave& save) { save.ForgetPlayer(); });
}

Optional<Path> DeviceStorageService::FindDamage() {
    // A save still on its way to the disk is the newest, and reads take it from the writer: what the disk holds
    // before it is checked at the next start. A replacement that a run before left unfinished is put in place by the
    // writer too, in turn after them, so that the check, on a thread of its own, changes nothing on the disk beside it.
    const Path folder = Engine::Folders::PersistentData();
    const auto unfinished = std::make_shared<std::string>();
    const std::shared_future<void> recovered = Writer().Then(
        folder, [](const std::string&) { return false; },
        [folder, unfinished](const Action<>& beforeStep) {
            try {
                DeviceSave(folder, beforeStep).Files().Recover();
            } catch (const std::exception& error) {
                // Checked where it waits, for what keeps it from its place to be found.
                *unfinished = ErrorText(error);
            }
        });
    // A session reads some models only late, as at its end: known now, while the disk answers, they are read from
    // memory beside a writer on a disk that may not.
    struct Checked {
        Optional<Path> Damage;
        OrderedMap<std::string, Optional<Bytes>> Files;
        /// Left for the session to meet as it reads them, not served as this run knew them before.
        List<std::string> Unread;
    };
    const auto checked = std::make_shared<Checked>();
    const auto check = [checked, save = TheSave()] {
        checked->Damage = save.FindDamage();
        if (checked->Damage) return;
        for (const std::string& name : save.MemberNames()) {
            try {
                checked->Files.Set(name, save.Read(name));
            } catch (const std::exception&) {
                checked->Unread.Add(name);
            }
        }
    };
    ILog& log = LogManager::GetLogger<DeviceStorageService>();
    if (recovered.wait_for(c_patience) != std::future_status::ready || !Reader().Run(check)) {
        log.Warn("The save is not checked, since the disk does not answer");
        return std::nullopt;
    }
    if (!unfinished->empty()) log.Warn("The save waits to be put in place: {0}", *unfinished);
    // A save that failed is still the newest of its files, though the disk holds what was before it: once written
    // again, it is what a late read gets.
    for (auto& [name, bytes] : checked->Files) {
        Optional<Bytes> handedOver = Writer().Find(folder, name);
        Known().Set(name, handedOver ? std::move(handedOver) : std::move(bytes));
    }
    for (const std::string& name : checked->Unread) Known().Remove(name);
    return checked->Damage;
}

bool DeviceStorageService::IsAnswering() {
    return Reader().IsAnswering();
}

void DeviceStorageService::SaveTogether(const Action<>& save) {
    SaveFiles(Collect(save));
}

void DeviceStorageService::SaveFiles(SaveWriter::Save save) {
    if (save.Folder == Engine::Folders::PersistentData()) {
        for (const auto& [name, bytes] : save.Files) Known().Set(name, bytes);
    }
    try {
        Writer().Write(std::move(save));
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
        _unsaved.Remove(id);
        DeleteFiles({GetModelPath(id).filename()});
    });
}

void DeviceStorageService::DeleteFiles(const List<std::string>& names) {
    ChangeInTurn([names](const std::string& name) { return names.Contains(name); },
                 [names](const DeviceSave& save) {
                     save.RecordEarlierSave();
                     save.Files().Remove(names);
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
    return ReadSaved(GetModelPath(id).filename());
}

Optional<Bytes> DeviceStorageService::ReadSaved(const std::string& name) {
    const Path folder = Engine::Folders::PersistentData();
    if (Optional<Bytes> handedOver = Writer().Find(folder, name)) return handedOver;
    if (Writer().IsDeleted(folder, name)) return std::nullopt;
    try {
        return ReadStored(folder / name);
    } catch (const DamagedFileException& damage) {
        Engine::PerHost<DamageMet>().File = damage.File;
        throw;
    }
}

void DeviceStorageService::MeetDamage(const Path& file, const std::string& why) {
    Engine::PerHost<DamageMet>().File = file;
    throw DamagedFileException(file, why);
}

Optional<Bytes> DeviceStorageService::ReadStored(const Path& file) {
    // A writer on the disk holds this file in none of its saves, or it would have served it: what this run knows of it
    // serves, else what is stored of it reads as it stands, whatever the writer changes meanwhile. Held off the disk,
    // the writer moves nothing meanwhile; the read changes nothing there either.
    const std::string name = file.filename();
    const Optional<Bytes>* known = Known().Find(name);
    if (known && !Writer().TryHoldDisk().owns_lock()) return *known;
    const auto read = std::make_shared<Optional<Bytes>>();
    const bool isAnswered = Reader().Run([read, name, save = TheSave(), holdDisk = Writer().DiskHolder(),
                                          kept = known ? std::make_shared<const Optional<Bytes>>(*known) : nullptr] {
        const std::unique_lock disk = holdDisk();
        *read = kept && !disk.owns_lock() ? *kept : save.Read(name);
    });
    if (!isAnswered) throw DiskNotAnsweringException();
    Known().Set(name, *read);
    return *read;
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
    } catch (const DiskNotAnsweringException&) {
        throw;
    } catch (const std::exception& error) {
        _log.Error(failure, id.empty() ? "primary model" : "model ID " + id, ErrorText(error));
    }
}

}  // namespace Lumo::Sdk
