#pragma once

#include <atomic>
#include <future>
#include <memory>

#include "core/io/Files.h"
#include "core/logging/Log.h"
#include "engine/platform/SaveWriter.h"
#include "pipeline/ClientServices.h"

namespace Lumo::Sdk {

using Engine::SaveWriter;

/// Keeps each model in a file of the persistent-data folder. The primary model's id is empty, a referenced model's is
/// its reference id and a shared model's its GUID. File errors are logged, not thrown, except where it says otherwise;
/// whether saving works is told to `Engine::SaveHealth`.
///
/// A save is written by the run's `SaveWriter`, on its thread: `SaveTogether` returns once the models are collected,
/// and reads serve what was handed over until it is on the disk. `FinishSaving` waits for the writer a short while at
/// most, since a pause or a quit must not wait on a disk that stops answering; a read meanwhile takes what the writer
/// does not hold from the disk as it stands. A deletion is handed over to the writer as a step after the saves before
/// it, and waited for as long at most; one that checks or copies the files waits for the writer as long, and else
/// gives up as the disk not answering.
class DeviceStorageService final : public IStorageService, public IClientSaveContext {
public:
    /// How long `FinishSaving`, and a change that is waited for, keep the frame loop waiting for the writer at most.
    static constexpr std::chrono::milliseconds c_patience{100};

    /// A change to the files of the save that the writer does in turn, handed over: `Done` once it is done. What it
    /// throws goes to `Get` while it is waited for, and is logged once it is given up.
    struct Change {
        std::shared_future<void> Done;
        std::shared_ptr<std::atomic<bool>> IsWaitedFor;

        /// Nobody waits for it from now on: what it throws later is logged, and `Get` throws nothing.
        void GiveUp() const;
        /// Throws what it threw, if it is done and was waited for.
        void Get() const;
    };

    explicit DeviceStorageService(ILoggingService& loggingService) : _loggingService(loggingService) {}

    static Path GetModelPath(const std::string& id);

    /// Deletes the primary model and the player's own record, and so the player, from this device, in turn after the
    /// saves handed over. Throws what it meets within the patience; one that the disk keeps longer is done when it
    /// answers.
    static void ClearClientStorage();

    /// The first stored model file that is missing, not as it was saved or does not read as a model at all, if any.
    /// Throws when the files cannot be read at all. None, unchecked, when the writer is still on the disk after the
    /// patience, or the disk does not answer the check within it: the session's reads check each file as they load it.
    static Optional<Path> FindDamage();

    /// The stored model file that a read in this run found damaged since this was last asked, if any: a session meets
    /// damage that the start cannot see, such as a model that the player's others name but that is not stored.
    static Optional<Path> TakeDamageMet();

    /// Copies the whole save (`DeviceSave::SetAside`) and the preferences, as they were last handed over, into a new
    /// folder of "Damaged saves", unless the latest copy there already holds the same: on the save's writer, in turn,
    /// so that the frame loop never waits for the disk. Returns at once; the future gives that folder once it is whole,
    /// or throws what kept the copy from being made. Damaged preferences that wait to be told go into the copy under
    /// their own name and leave the data folder. Throws when the writer's thread cannot start.
    static std::shared_future<Path> SetDamagedSaveAside();

    /// Deletes every file of the save (and so the player and whatever of theirs is damaged), or the player's as
    /// `ClearClientStorage` does, handed over without waiting, for a routine that waits with frames drawn.
    static Change HandForgettingTheSave();
    static Change HandForgettingThePlayer();

    /// From now on in this run, the models on this device are a copy of what the service keeps, as online: one that
    /// cannot be saved loses the player nothing, so it is logged and not told to `Engine::SaveHealth`.
    static void KeepOnlyACopy();

    /// The writer of this run's saves.
    static SaveWriter& Writer();

    /// Hands files of the save over to the writer, as a save of the models does.
    static void SaveFiles(SaveWriter::Save save);

    /// Deletes files of the persistent-data folder by name, as `DeleteModel` deletes a model's: the writer forgets
    /// them, and the save's record forgets those it vouches for, so that none reads as missing later. As
    /// `ClearClientStorage`, in turn, and waited for as long at most.
    static void DeleteFiles(const List<std::string>& names);

    /// A file of the save by name, as `ReadModel` reads a model: as handed over to the writer, else as stored, checked.
    /// The disk is read on a thread of its own and waited for a short while at most, since the main thread reads the
    /// save during the session: one that does not answer throws `DiskNotAnsweringException`, at once until the read
    /// given up comes back, and is told to `Engine::SaveHealth` as a save that does not answer until then.
    static Optional<Bytes> ReadSaved(const std::string& name);

    /// Whether the disk answers the reads of the save: false from a read given up until it has come back.
    static bool IsAnswering();

    /// Throws `DamagedFileException` for a file of the save that a session found it cannot use, which `TakeDamageMet`
    /// then gives.
    [[noreturn]] static void MeetDamage(const Path& file, const std::string& why);

    ILoggingService& LoggingService() override { return _loggingService; }

    void SaveTogether(const Action<>& save) override;
    void FinishSaving() override;
    void SaveModel(ByteView data) override { SaveModel("", data); }
    void SaveModel(const std::string& id, ByteView data) override;

    /// Serves `data` from now on, and stores it together with the next save.
    void KeepForNextSave(const std::string& id, ByteView data);
    void DeleteModel(const std::string& id);
    void SaveSupportView(const OrderedMap<std::string, std::string>& metadata);

    /// None only when nothing is stored: a file that cannot be read, or is damaged, throws, as does a disk that does
    /// not answer (`ReadSaved`).
    Optional<Bytes> ReadModel(const std::string& id) const;
    /// What a session offline loads, where the device holds the only copy: empty only for a new player, and a
    /// referenced model that is not stored is damage.
    Bytes ReadForSession(const std::string& id) const;
    /// Empty, and none, for a model that is not stored or cannot be read, which is logged; a disk that does not
    /// answer throws `DiskNotAnsweringException`, for the caller to wait for it.
    Bytes LoadModel(const std::string& id) override;
    std::optional<Bytes> GetModelChecksum(const std::string& id) override;

private:
    static Optional<Bytes> ReadStored(const Path& file);
    /// The files that `save` hands over, with those kept for the next save.
    SaveWriter::Save Collect(const Action<>& save);
    void Guarded(std::string_view failure, const std::string& id, const Action<>& work);

    ILoggingService& _loggingService;
    ILog& _log = LogManager::GetLogger<DeviceStorageService>();
    OrderedMap<std::string, Bytes> _unsaved;
    bool _isCollecting = false;
};

}  // namespace Lumo::Sdk
