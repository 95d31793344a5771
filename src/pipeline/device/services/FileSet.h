#pragma once

#include <functional>
#include <memory>

#include "core/Core.h"
#include "core/io/Files.h"

namespace Lumo::Sdk {

/// Replaces several files of one folder as a whole. The new files are written to a staging folder, and renaming that
/// folder is the one step that decides; `Recover` then moves them into place. However the process or the disk fails,
/// the folder holds the whole earlier set or the whole new one after the next `Recover`. Failures are thrown.
///
/// The set keeps its own record of the files it holds, with a digest of each, and moves it with the files: a file
/// that the record names reads back as it was written, or is reported as damaged. Files without an entry, written
/// before the record existed, read as they are; so do all the files of a set that has no record. A record that is there
/// but cannot be read whole, or holds another number of entries than it gives, is damaged, and so is every file it
/// would vouch for. So is an empty record beside files of the set, since every record written now has its count.
class FileSet {
public:
    /// Tells the set's own files from the others of the folder, by name.
    using Membership = std::function<bool(const std::string&)>;

    /// `beforeStep` runs before every change to the disk; tests interrupt a save by throwing from it. Every other file
    /// of the folder belongs to the set unless `isMember` says otherwise.
    explicit FileSet(Path folder, Action<> beforeStep = [] {}, Membership isMember = {});

    void Replace(const OrderedMap<std::string, Bytes>& files) const;

    /// Deletes the files; the record forgets them first, so that a file which outlives a kill is not missed later.
    void Remove(const List<std::string>& names) const;

    /// Deletes the files and then the record, as when the whole set goes: a kill midway leaves files that the record
    /// still checks, or names as missing, and none that would read as they are.
    void RemoveAll(const List<std::string>& names) const;

    /// Finishes a replacement that was decided and discards one that was not. Call it before reading any of the files.
    void Recover() const;

    /// None when the file is neither there nor recorded. Throws `DamagedFileException` when the record names a file
    /// that is missing or holds other bytes, or is damaged itself. A decided replacement that `Recover` could not move
    /// into place whole (a file that the disk does not let be replaced) reads as decided, from where it waits. Another
    /// thread of this process may replace the set meanwhile: the record and the file are read as one view that no move
    /// into place changes halfway, so the read gives the bytes before or after, and is never damage. A read that meets
    /// a move into place under way waits for it to end.
    Optional<Bytes> Read(const std::string& name) const;

    /// The recorded files that are missing or hold other bytes, by name, as decided; the record alone when it is
    /// damaged. Read as one view, as `Read` is.
    List<std::string> FindDamage() const;

    /// The folder in which a decided replacement waits to be moved into place, if one does.
    Optional<Path> WaitingReplacement() const;

    /// Whether the record exists: sets saved before it have none.
    bool HasRecord() const;
    bool IsRecorded(const std::string& name) const;

    /// The name of the record among the folder's files.
    static const std::string c_recordName;

private:
    using Record = OrderedMap<std::string, std::string>;
    /// The moves into place in one folder, which every set of that folder in this process shares.
    struct Moves;
    class Moving;

    static std::shared_ptr<Moves> MovesIn(const Path& folder);

    /// Runs `read` until no move into place began while it ran, and gives what it gave or threw then.
    template <class Read>
    auto InOneView(const Read& read) const -> decltype(read());

    /// Empty when there is none. Throws `DamagedFileException` when it is there but not whole, so that neither a read
    /// nor a new record passes over what it no longer names.
    Record ReadRecord() const;
    Optional<Bytes> ReadOnce(const std::string& name) const;
    List<std::string> FindDamageOnce() const;

    /// The file as decided: where it waits to be moved into place, if it does, else in the folder.
    Path Located(const std::string& name) const;
    void Delete(const List<std::string>& names) const;
    /// Whether the folder holds a file of the set besides the record.
    bool HoldsMembers() const;

    /// Writes the files and the record to the staging folder, and decides.
    void Commit(const OrderedMap<std::string, Bytes>& files, const Record& record) const;

    Path _folder;
    Path _staging;
    Path _decided;
    Action<> _beforeStep;
    Membership _isMember;
    std::shared_ptr<Moves> _moves;
};

/// A stored file that is not what was written.
class DamagedFileException : public IOException {
public:
    DamagedFileException(const Path& file, const std::string& why)
        : IOException(file.native() + " " + why), File(file) {}

    Path File;
};

}  // namespace Lumo::Sdk
