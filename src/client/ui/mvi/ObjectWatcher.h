#pragma once

#include "client/ui/mvi/TwoLevelDictionary.h"
#include "client/ui/mvi/WatchEntry.h"

namespace Kestrix::Sdk::UX::Mvi {

/// Finds changes in plain objects by polling them. Listeners may watch and unwatch during a pass; what they add is
/// first checked in the next one.
class ObjectWatcher {
public:
    /// Returns the value as last seen, which for a member that was watched already may be out of date.
    Value Watch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler);
    void Unwatch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler);
    void WatchContents(const Value& target, IValueChangeHandler& handler);
    void UnwatchContents(const Value& target, IValueChangeHandler& handler);

    /// Runs at the end of every pass while its owner lives. An owner has one.
    void AddCheckCallback(Object& owner, Action<> callback) { _callbacks.TryAdd(&owner, std::move(callback)); }
    void RemoveCheckCallback(Object& owner) { _callbacks.Remove(&owner); }

    /// One pass. An error ends it.
    void Check();

    int WatchCount() const { return _entries.AllItems().Count(); }
    int WatcherCallbackCount() const;
    int CheckCallbackCount() const { return _callbacks.Count(); }

private:
    WatchEntry& GetWatchEntry(const Value& target, const std::string& fieldName);
    WatchEntry& GetContentsWatchEntry(const Value& target);
    /// The entry for the pair, unless there is none or its target has gone.
    Shared<WatchEntry> FindEntry(const Value& target, const std::string& fieldName);
    WatchEntry& AddEntry(Shared<WatchEntry> entry);
    void RemoveEntry(const WatchEntry& entry);
    void Unwatch(const Shared<WatchEntry>& entry, IValueChangeHandler& handler);

    /// By the member's name, or the contents' identifier, and the identity of the target.
    TwoLevelDictionary<std::string, const void*, Shared<WatchEntry>> _entries;
    OrderedMap<Handle<Object>, Action<>> _callbacks;
};

}  // namespace Kestrix::Sdk::UX::Mvi
