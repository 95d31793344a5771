#include "pipeline/device/services/FileSet.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>

#include "core/text/Strings.h"

namespace Lumo::Sdk {
namespace {

std::string DigestOf(ByteView bytes) {
    return ToHex(Md5(bytes));
}

bool IsDigest(std::string_view text) {
    return text.size() == 32 && std::ranges::all_of(text, [](char c) { return std::isxdigit(uint8_t(c)); });
}

/// The record's first line gives its number of entries, so that one cut at the end of a line is told from a whole one.
/// It holds no space: readers from before it skip such a line.
constexpr std::string_view c_countPrefix = "files:";

}  // namespace

const std::string FileSet::c_recordName = "Save.record";

/// A move into place changes which set the record and a file belong to one after the other, so a read that one comes
/// between may meet a record of one set and the file of the other, or a file gone from where it waited. Only the moves
/// count: a replacement that writes its staging folder changes nothing that a read sees.
struct FileSet::Moves {
    std::mutex Mutex;
    std::condition_variable Ended;
    int Underway = 0;
    uint64_t Begun = 0;

    /// Once no move is under way: how many have begun.
    uint64_t AwaitNone() {
        std::unique_lock lock(Mutex);
        Ended.wait(lock, [this] { return Underway == 0; });
        return Begun;
    }

    bool NoneBegunSince(uint64_t begun) {
        const std::scoped_lock lock(Mutex);
        return Begun == begun;
    }
};

/// Marks a move into place as under way for as long as it lives, whether it ends or throws.
class FileSet::Moving {
public:
    explicit Moving(Moves& moves) : _moves(moves) {
        const std::scoped_lock lock(_moves.Mutex);
        ++_moves.Underway;
        ++_moves.Begun;
    }
    ~Moving() {
        {
            const std::scoped_lock lock(_moves.Mutex);
            --_moves.Underway;
        }
        _moves.Ended.notify_all();
    }
    Moving(const Moving&) = delete;
    Moving& operator=(const Moving&) = delete;

private:
    Moves& _moves;
};

std::shared_ptr<FileSet::Moves> FileSet::MovesIn(const Path& folder) {
    // Never destroyed, since a read given up may still make a set while the process ends.
    static auto* const mutex = new std::mutex;
    static auto* const all = new std::map<std::string, std::weak_ptr<Moves>>;
    const std::scoped_lock lock(*mutex);
    std::erase_if(*all, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Moves>& known = (*all)[folder.lexically_normal().native()];
    std::shared_ptr<Moves> moves = known.lock();
    if (!moves) {
        moves = std::make_shared<Moves>();
        known = moves;
    }
    return moves;
}

FileSet::FileSet(Path folder, Action<> beforeStep, Membership isMember)
    : _folder(std::move(folder)),
      _staging(_folder / "Save.staging"),
      _decided(_folder / "Save.complete"),
      _beforeStep(std::move(beforeStep)),
      _isMember(std::move(isMember)),
      _moves(MovesIn(_folder)) {}

template <class Read>
auto FileSet::InOneView(const Read& read) const -> decltype(read()) {
    while (true) {
        const uint64_t begun = _moves->AwaitNone();
        try {
            auto result = read();
            if (_moves->NoneBegunSince(begun)) return result;
        } catch (...) {
            if (_moves->NoneBegunSince(begun)) throw;
        }
    }
}

void FileSet::Replace(const OrderedMap<std::string, Bytes>& files) const {
    Recover();
    if (files.empty()) return;

    Record record = ReadRecord();
    for (const auto& [name, bytes] : files) record.Set(name, DigestOf(bytes));
    Commit(files, record);
}

void FileSet::Remove(const List<std::string>& names) const {
    Recover();
    Record record = ReadRecord();
    bool isRecorded = false;
    for (const std::string& name : names) isRecorded |= record.Remove(name);
    if (isRecorded) Commit({}, record);
    Delete(names);
}

void FileSet::RemoveAll(const List<std::string>& names) const {
    Recover();
    const Moving moving(*_moves);
    Delete(names);
    _beforeStep();
    remove(_folder / c_recordName);
}

void FileSet::Delete(const List<std::string>& names) const {
    const Moving moving(*_moves);
    for (const std::string& name : names) {
        if (!Files::Exists(_folder / name)) continue;
        _beforeStep();
        remove(_folder / name);
    }
}

void FileSet::Commit(const OrderedMap<std::string, Bytes>& files, const Record& record) const {
    _beforeStep();
    Files::CreateFolders(_staging);
    for (const auto& [name, bytes] : files) {
        _beforeStep();
        Files::WriteDurably(_staging / name, bytes);
    }
    std::string lines = Format("{0}{1}\n", c_countPrefix, record.Count());
    for (const auto& [name, digest] : record) lines += Format("{0} {1}\n", digest, name);
    _beforeStep();
    Files::WriteDurably(_staging / c_recordName, AsBytes(lines));
    Files::FlushFolder(_staging);

    const Moving moving(*_moves);
    _beforeStep();
    rename(_staging, _decided);
    Files::FlushFolder(_folder);
    Recover();
}

void FileSet::Recover() const {
    if (Files::Exists(_staging)) {
        _beforeStep();
        remove_all(_staging);
    }
    if (!Files::Exists(_decided)) return;

    const Moving moving(*_moves);
    const List<Path> files(std::filesystem::directory_iterator(_decided), {});
    for (const Path& file : files) {
        _beforeStep();
        rename(file, _folder / file.filename());
    }
    Files::FlushFolder(_folder);
    _beforeStep();
    remove(_decided);
}

FileSet::Record FileSet::ReadRecord() const {
    Record record;
    const Path file = Located(c_recordName);
    if (!Files::Exists(file)) return record;
    // The record is renamed into place whole, so one that is not whole lines of a digest and a name, or that holds
    // fewer than its count, was cut or changed later: reading what is left of it would leave the files it no longer
    // names unchecked.
    std::string text = Files::ReadText(file);
    // Every record written now has its count, but older builds wrote an empty one when the last recorded file was
    // removed: that is a set without entries. Beside files of the set, an empty record was cut to nothing.
    if (text.empty()) {
        if (HoldsMembers()) throw DamagedFileException(file, "is empty");
        return record;
    }
    if (!text.ends_with('\n')) throw DamagedFileException(file, "is cut short");
    text.pop_back();
    List<std::string> lines = Strings::Split(text, '\n');
    Optional<int> count;
    if (lines.front().starts_with(c_countPrefix)) {
        count = Strings::TryParseInt(std::string_view(lines.front()).substr(c_countPrefix.size()));
        if (!count) throw DamagedFileException(file, "is damaged");
        lines.RemoveAt(0);
    }
    for (const std::string& line : lines) {
        const size_t space = line.find(' ');
        if (space == line.npos || space + 1 == line.size() || !IsDigest(std::string_view(line).substr(0, space))) {
            throw DamagedFileException(file, "is damaged");
        }
        record.Set(line.substr(space + 1), line.substr(0, space));
    }
    // A record without a count is one of an older build, whose end cannot be checked.
    if (count && *count != record.Count()) throw DamagedFileException(file, "is cut short");
    return record;
}

bool FileSet::HoldsMembers() const {
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        const std::string name = entry.path().filename();
        if (name == c_recordName || !entry.is_regular_file()) continue;
        if (!_isMember || _isMember(name)) return true;
    }
    return false;
}

bool FileSet::HasRecord() const {
    return Files::Exists(_folder / c_recordName);
}

bool FileSet::IsRecorded(const std::string& name) const {
    return ReadRecord().Contains(name);
}

Path FileSet::Located(const std::string& name) const {
    Path waiting = _decided / name;
    return Files::Exists(waiting) ? waiting : _folder / name;
}

Optional<Bytes> FileSet::Read(const std::string& name) const {
    return InOneView([&] { return ReadOnce(name); });
}

Optional<Bytes> FileSet::ReadOnce(const std::string& name) const {
    const Path file = _folder / name;
    const Record record = ReadRecord();
    const std::string* digest = record.Find(name);
    const Path located = Located(name);
    if (!Files::Exists(located)) {
        if (digest) throw DamagedFileException(file, "is missing");
        return std::nullopt;
    }
    Bytes bytes = Files::Read(located);
    if (digest && *digest != DigestOf(bytes)) throw DamagedFileException(file, "is damaged");
    return bytes;
}

List<std::string> FileSet::FindDamage() const {
    return InOneView([&] { return FindDamageOnce(); });
}

List<std::string> FileSet::FindDamageOnce() const {
    Record record;
    try {
        record = ReadRecord();
    } catch (const DamagedFileException&) {
        return {c_recordName};
    }
    List<std::string> damaged;
    for (const auto& [name, digest] : record) {
        const Path file = Located(name);
        if (!Files::Exists(file) || DigestOf(Files::Read(file)) != digest) damaged.Add(name);
    }
    return damaged;
}

Optional<Path> FileSet::WaitingReplacement() const {
    return Files::Exists(_decided) ? Optional<Path>(_decided) : std::nullopt;
}

}  // namespace Lumo::Sdk
