#include "client/ui/mvi/ObjectWatcher.h"

namespace Kestrix::Sdk::UX::Mvi {
namespace {

const std::string c_contents(ContentsWatchEntry::c_Identifier);

[[noreturn]] void ThrowNullTarget() {
    throw ArgumentNullException("Argument cannot be null: target");
}

}  // namespace

Value ObjectWatcher::Watch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler) {
    WatchEntry& entry = GetWatchEntry(target, fieldName);
    entry.AddListener(handler);
    return entry.CurrentValue();
}

void ObjectWatcher::Unwatch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler) {
    if (!target.Identity()) ThrowNullTarget();
    const auto entry = _entries.find({fieldName, target.Identity()});
    if (entry == _entries.end()) return;
    entry->second->RemoveListener(handler);
    if (entry->second->ListenerCount() == 0) _entries.erase(entry);
}

void ObjectWatcher::WatchContents(const Value& target, IValueChangeHandler& handler) {
    Watch(target, c_contents, handler);
}

void ObjectWatcher::UnwatchContents(const Value& target, IValueChangeHandler& handler) {
    Unwatch(target, c_contents, handler);
}

void ObjectWatcher::Check() {
    List<Shared<WatchEntry>> entries;
    for (const auto& [key, entry] : _entries) entries.Add(entry);
    for (const Shared<WatchEntry>& entry : entries) {
        if (entry->ListenerCount() > 0 && !entry->Target.IsNull()) entry->Check();
    }
    for (const auto& [owner, callback] : OrderedMap(_callbacks)) {
        if (owner) callback();
    }
}

int ObjectWatcher::WatcherCallbackCount() const {
    int count = 0;
    for (const auto& [key, entry] : _entries) count += entry->ListenerCount();
    return count;
}

WatchEntry& ObjectWatcher::GetWatchEntry(const Value& target, const std::string& fieldName) {
    if (target.IsNull()) ThrowNullTarget();
    const Key key{fieldName, target.Identity()};
    // The address of a target that has gone may be another's by now.
    if (const auto known = _entries.find(key); known != _entries.end() && !known->second->Target.IsNull()) {
        return *known->second;
    }
    const Shared<WatchEntry> entry =
        fieldName == c_contents ? New<ContentsWatchEntry>(target) : New<WatchEntry>(target, fieldName);
    return *(_entries[key] = entry);
}

}  // namespace Kestrix::Sdk::UX::Mvi
