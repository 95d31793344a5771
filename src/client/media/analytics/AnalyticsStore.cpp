/*
 * Keeps packed events in dated files until their upload is confirmed. Append numbers an event and
 * adds it to the current file; a file counts as closed once another has taken its place.
 * CollectBlocks then hands out its records and holds it in flight until OnSent or OnNotSent names
 * it. Steps that may throw run under Attempt, which turns the exception into a report. No lock
 * guards the members, so a store belongs to one thread at a time.
 */
#include "client/media/analytics/AnalyticsStore.h"

#include "client/media/analytics/AnalyticsFile.h"
#include "core/text/Strings.h"
#include "core/text/UtcText.h"
#include "engine/platform/WallClock.h"

namespace Kestrix::Sdk::Analytics {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view c_filterFile = "BlackList.txt";
constexpr std::string_view c_counterFile = "PrevAnalyticsEventId.txt";
/// For a failure of the folder as a whole.
constexpr std::string_view c_failure = "Exception was thrown on the analytics worker thread: {0}";

}  // namespace

AnalyticsStore::AnalyticsStore(Path root, Action<std::string> reportError)
    : _root(std::move(root)), _reportError(std::move(reportError)) {
    // A failure leaves a usable object, whose later steps report their own failures.
    Attempt(c_failure, [&] { Files::CreateFolders(_root); });
}

bool AnalyticsStore::Attempt(std::string_view entry, const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        _reportError(Format(entry, error.what()));
        return false;
    }
}

// For entries with two places: {0} takes the file and {1} the failure's text.
bool AnalyticsStore::Attempt(std::string_view entry, const std::string& file, const std::function<void()>& step) const {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        _reportError(Format(entry, file, error.what()));
        return false;
    }
}

std::string AnalyticsStore::ReadFilterText() const {
    const Path file = _root / c_filterFile;
    // Stays empty when the file is missing or cannot be read.
    std::string text;
    Attempt("Exception was thrown on the analytics worker thread while reading blacklist file {0}: {1}", file, [&] {
        if (exists(file)) text = Files::ReadText(file);
    });
    return text;
}

void AnalyticsStore::WriteFilterText(std::string_view text) const {
    const Path file = _root / c_filterFile;
    Attempt("Exception was thrown on the analytics worker thread while storing blacklist file {0}: {1}", file,
            [&] { Files::Write(file, AsBytes(text)); });
}

void AnalyticsStore::Append(ClientAnalyticsEvent event) {
    const bool isWritten =
        Attempt("Exception was thrown on the analytics worker thread, while processing queued events: {0}", [&] {
            const Bytes payload = event.AddProperty("ClientCounter", NextCounterValue()).Finish();
            // The limit counts payloads without their length prefixes. With 20000 bytes in the
            // file, a payload of 479 still fits, while one of 480 reaches 20480 and starts a new
            // file. A larger single event gets a file to itself.
            if (_currentFile.empty() || _currentPayloadBytes + std::ssize(payload) >= MaxEventBlockSize) StartNewFile();
            Files::Append(_currentFile, AnalyticsFile::Record(payload));
            _currentPayloadBytes += std::ssize(payload);
        });
    // Half a record may have been written, and nothing after it could be read.
    if (!isWritten) _currentFile.clear();
}

int64_t AnalyticsStore::NextCounterValue() const {
    const Path file = _root / c_counterFile;
    // The number used when the stored one cannot be read. A stored 41 gives 42; text that is no
    // number counts as 0 and gives 1.
    int64_t value = 1;
    Attempt("Exception was thrown on the analytics worker thread, while determining analytics event counter value: {0}",
            [&] {
                if (exists(file))
                    value = std::max<int64_t>(1, Strings::TryParseInt64(Files::ReadText(file)).value_or(0) + 1);
                Files::Write(file, AsBytes(ToText(value)));
            });
    return value;
}

void AnalyticsStore::CloseCurrentFile() {
    // The new file holds only a header and becomes the current one, which leaves the old one to
    // ClosedFiles. Without the test, an idle store would add an empty file at each call.
    if (_currentPayloadBytes > 0) Attempt(c_failure, [this] { StartNewFile(); });
}

void AnalyticsStore::StartNewFile() {
    Path file;
    // The empty path forces the first pass. The number rises while the name is taken, as when two
    // files start within one second.
    for (int number = 0; file.empty() || exists(file); ++number) {
        file = _root / Format("{0}_{1}.analytics", UtcText(Engine::WallClock::UtcNow(), "%Y-%m-%d_%H.%M.%S"), number);
    }
    Files::Write(file, AnalyticsFile::Header());
    // Set only after the header is written, so a failed write does not make a file without a
    // version current.
    _currentFile = file;
    _currentPayloadBytes = 0;
}

List<SendEventBlock> AnalyticsStore::CollectBlocks(int64_t budget) {
    const List<std::string> files = ClosedFiles();
    const int cut = FirstWithinBudget(files, budget);
    for (const std::string& file : std::span(files).first(cut)) {
        // Files beyond the budget go even while in flight, so their marks must go with them.
        _inFlight.Remove(file);
        Attempt("Exception was thrown on the analytics worker thread, while removing analytics file {0}: {1}", file,
                [&] { fs::remove(file); });
    }

    List<SendEventBlock> blocks;
    for (const std::string& file : std::span(files).subspan(cut)) {
        // Its records have been handed out already, and reading it again would send them twice.
        if (_inFlight.Contains(file)) continue;
        List<Bytes> payloads = ReadOrDelete(file);
        if (payloads.empty()) continue;
        _inFlight.Add(file);
        blocks.Add({file, std::move(payloads)});
    }
    return blocks;
}

/// Oldest first: a name begins with its time.
List<std::string> AnalyticsStore::ClosedFiles() const {
    List<std::string> files;
    const bool isListed = Attempt(c_failure, [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(_root)) {
            const Path& file = entry.path();
            // The current file is still being appended to, so it is neither uploaded nor counted
            // in the budget.
            if (file.extension() == ".analytics" && entry.is_regular_file() && file != _currentFile) files.Add(file);
        }
    });
    // A part of the folder is no measure of the budget: the pass waits for the next.
    if (!isListed) files.clear();
    std::ranges::sort(files);
    return files;
}

/// The file that takes the sum beyond the budget still counts as within it.
int AnalyticsStore::FirstWithinBudget(const List<std::string>& files, int64_t budget) const {
    int64_t sum = 0;
    // From the newest back. With a budget of 204800 and sizes 100000, 150000 and 120000, oldest
    // first, the sum passes the budget at index 1, so only file 0 is deleted. Index 0 needs no
    // look, as nothing is older. A size that cannot be read adds nothing.
    for (int i = files.Count() - 1; i > 0; --i) {
        Attempt(
            "Exception was thrown on the analytics worker thread, while retrieving file information for file {0}: {1}",
            files[i], [&] { sum += static_cast<int64_t>(fs::file_size(files[i])); });
        if (sum > budget) return i;
    }
    return 0;
}

// Returns records only from a file worth sending. One that cannot be read, has another version or
// holds no complete record is deleted and gives an empty list, which CollectBlocks skips.
List<Bytes> AnalyticsStore::ReadOrDelete(const std::string& file) const {
    Optional<List<Bytes>> records;
    const auto read = [&] { records = AnalyticsFile::ReadRecords(Files::Read(file)); };
    if (!Attempt("Exception was thrown on the analytics worker thread, while reading analytics file {0}: {1}", file,
                 read)) {
        // The failed read has been reported already, so a failed deletion adds no second report.
        std::error_code ignored;
        fs::remove(file, ignored);
    } else if (!records) {
        Attempt("Exception was thrown on the analytics worker thread while removing outdated sent files: {0}",
                [&] { fs::remove(file); });
    } else if (records->empty()) {
        Attempt("Exception was thrown on the analytics worker thread, while deleting empty analytics file {0}: {1}",
                file, [&] { fs::remove(file); });
    }
    return std::move(records).value_or(List<Bytes>());
}

void AnalyticsStore::OnSent(const std::string& file) {
    _inFlight.Remove(file);
    Attempt("Exception was thrown on the analytics worker thread while removing successfully sent files: {0}",
            [&] { fs::remove(file); });
}

}  // namespace Kestrix::Sdk::Analytics
