#pragma once

#include "client/media/analytics/ClientAnalyticsEvent.h"
#include "core/io/Files.h"

namespace Kestrix::Sdk::Analytics {

/// The packed events of one file, which are uploaded and acknowledged together.
struct SendEventBlock {
    std::string FileName;
    List<Bytes> ContentsToSend;
};

/// The folder of event files. Events go into the current file, which is never sent; the others wait for their upload.
/// A failure is reported and costs at most the event or the file concerned: nothing is thrown.
class AnalyticsStore {
public:
    /// The payload bytes that a file stays below, unless it holds a single event.
    static constexpr int64_t MaxEventBlockSize = 20480;

    AnalyticsStore(Path root, Action<std::string> reportError);

    std::string ReadFilterText() const;
    void WriteFilterText(std::string_view text) const;

    /// Numbers the event, counting on from earlier runs.
    void Append(ClientAnalyticsEvent event);
    /// Unless it is empty.
    void CloseCurrentFile();

    /// Deletes what lies beyond the budget, counted from the newest file, and returns the rest, oldest first. These
    /// are then in flight, and are not returned again unless their upload is given up.
    List<SendEventBlock> CollectBlocks(int64_t budget);
    void OnSent(const std::string& file);
    void OnNotSent(const std::string& file) { _inFlight.Remove(file); }

private:
    /// False when the step failed, which `entry` reports with the failure's text; or with the file and that text.
    bool Attempt(std::string_view entry, const std::function<void()>& step) const;
    bool Attempt(std::string_view entry, const std::string& file, const std::function<void()>& step) const;

    int64_t NextCounterValue() const;
    void StartNewFile();
    List<std::string> ClosedFiles() const;
    int FirstWithinBudget(const List<std::string>& files, int64_t budget) const;
    List<Bytes> ReadOrDelete(const std::string& file) const;

    Path _root;
    Action<std::string> _reportError;
    Path _currentFile;
    int64_t _currentPayloadBytes = 0;
    List<std::string> _inFlight;
};

}  // namespace Kestrix::Sdk::Analytics
