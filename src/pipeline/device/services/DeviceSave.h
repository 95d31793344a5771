#pragma once

#include <map>

#include "core/Core.h"
#include "core/io/Files.h"
#include "pipeline/device/services/FileSet.h"

namespace Lumo::Sdk {

/// The player's save in one folder: which of its files belong to it, how their damage is found, and how the whole set
/// is copied aside and begun anew. The save is the models and the player's own record, which offline discovery keeps in
/// the service's place (`Discovery_PlayerDataInfoDiscovery_<id>.txt`); they are replaced together by a `FileSet`,
/// whose record vouches for each. Failures are thrown.
class DeviceSave {
public:
    /// `beforeStep` runs before every change to the disk, as for `FileSet`.
    explicit DeviceSave(Path folder, Action<> beforeStep = [] {});

    /// The file of the model `id`: the primary model's id is empty.
    static Path ModelFile(const Path& folder, const std::string& id);

    /// Whether a file of the folder, by name, belongs to the save.
    static bool IsMember(const std::string& name);
    /// Whether it is one of the files that `ForgetPlayer` deletes.
    static bool GoesWithThePlayer(const std::string& name);

    const Path& Folder() const { return _folder; }
    const FileSet& Files() const { return _files; }

    /// The stored bytes of the file, checked: none when it is neither there nor recorded. Throws
    /// `DamagedFileException` when it is not as it was saved, is a folder or does not read as a stored model or record,
    /// and for a missing primary model beside other models. A replacement left unfinished reads as decided, from where
    /// it waits: a read changes nothing on the disk, which may hold every change for as long as it does not answer, and
    /// leaves the replacement to the writer.
    Optional<Bytes> Read(const std::string& name) const;

    /// Takes the files of a save from before the record into it, so that the record speaks for the whole save; one that
    /// does not read is damage, which no record may vouch for.
    void RecordEarlierSave() const;

    /// The first file of the save that is missing, not as it was saved or does not read at all, if any. It changes
    /// nothing on the disk: a decided replacement not put in place is checked where it waits, and what stands in its
    /// way is found as the damage it is.
    Optional<Path> FindDamage() const;

    /// Copies every file of the save (the models, their record and the player's own record), with the files or folders
    /// of `others` and the bytes of `given` under the names given, into a new folder of "Damaged saves", unless the
    /// latest copy there already holds the same, and returns that folder. A folder in a file's place is copied with
    /// what it holds, and so is a decided replacement that it keeps from its place.
    Path SetAside(const std::map<std::string, Path>& others = {}, const std::map<std::string, Bytes>& given = {}) const;

    /// Deletes the primary model and the player's own record, and so the player, taking an earlier save into the record
    /// first.
    void ForgetPlayer() const;

    /// Deletes every file of the save, the record last, and any folder in a file's place first, which could keep a
    /// decided replacement from its place.
    void Forget() const;

    /// Runs `change` on the files. A copy of the service's models (not `isTheSave`) whose record is damaged starts
    /// over, since the service holds the truth, but only once it is set aside: the folder is the one an offline save is
    /// kept in, and may hold one. The player's own save is left as it is, for the next start to find and set aside.
    void Change(bool isTheSave, const Action<>& change) const;

    /// The files of the save that the folder holds, by name, in order, with any folder that stands in one's place.
    List<std::string> MemberNames() const;

private:
    /// The member files of a save written before the set kept its record, which then vouches for them as they are.
    OrderedMap<std::string, Bytes> Unrecorded() const;
    /// Without its primary model, a save whose other models are there is damaged, not a new player.
    bool HoldsUnrecordedModels() const;
    Optional<Path> FindUnreadable() const;
    Optional<Path> FindUnstoredModel() const;

    Path _folder;
    FileSet _files;
};

}  // namespace Lumo::Sdk
