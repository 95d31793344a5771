/*
 * Keeps one entry for each pair of field name and target identity, shared by the handlers that
 * watch it. Watching finds or adds the entry, and unwatching removes it along with its last
 * listener. Changes are noticed when `Check` runs: it goes through the entries first and the
 * registered callbacks after them.
 */
#include "client/ui/mvi/ObjectWatcher.h"

namespace Kestrix::Sdk::UX::Mvi {
namespace {

// Watches on contents share the map with those on fields under this reserved name, which lets
// `UnwatchContents` use the ordinary `Unwatch`.
const std::string c_contents(ContentsWatchEntry::c_identifier);

void CheckTarget(const Value& target) {
    if (target.IsNull()) throw ArgumentNullException("Argument cannot be null: target");
}

}  // namespace

Value ObjectWatcher::Watch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler) {
    WatchEntry& entry = GetWatchEntry(target, fieldName);
    entry.AddListener(handler);
    return entry.CurrentValue();
}

void ObjectWatcher::Unwatch(const Value& target, const std::string& fieldName, IValueChangeHandler& handler) {
    // A target that has gone still has its identity and can be unwatched by it. Only a value
    // without one is tested for null, which throws.
    if (!target.Identity()) CheckTarget(target);
    Unwatch(_entries.Get(fieldName, target.Identity()), handler);
}

void ObjectWatcher::WatchContents(const Value& target, IValueChangeHandler& handler) {
    GetContentsWatchEntry(target).AddListener(handler);
}

void ObjectWatcher::UnwatchContents(const Value& target, IValueChangeHandler& handler) {
    Unwatch(target, c_contents, handler);
}

void ObjectWatcher::Unwatch(const Shared<WatchEntry>& entry, IValueChangeHandler& handler) {
    if (!entry) return;
    entry->RemoveListener(handler);
    if (entry->ListenerCount() == 0) RemoveEntry(*entry);
}

void ObjectWatcher::Check() {
    // Goes through a copy, because a handler may watch or unwatch and so change the map. The
    // copied pointers keep removed entries alive, and the test of the count skips those that lost
    // their listeners meanwhile.
    for (const Shared<WatchEntry>& entry : List(_entries.AllItems())) {
        if (entry->ListenerCount() > 0 && !entry->Target.IsNull()) entry->Check();
    }
    // Copied for the same reason; a callback whose owner has gone is not called.
    for (const auto& [owner, callback] : OrderedMap(_callbacks)) {
        if (owner) callback();
    }
}

int ObjectWatcher::WatcherCallbackCount() const {
    int count = 0;
    // Counts listeners, not entries: two handlers on one field and one on the contents make 3.
    for (const Shared<WatchEntry>& entry : _entries.AllItems()) count += entry->ListenerCount();
    return count;
}

WatchEntry& ObjectWatcher::GetWatchEntry(const Value& target, const std::string& fieldName) {
    const Shared<WatchEntry> known = FindEntry(target, fieldName);
    return known ? *known : AddEntry(New<WatchEntry>(target, fieldName));
}

WatchEntry& ObjectWatcher::GetContentsWatchEntry(const Value& target) {
    const Shared<WatchEntry> known = FindEntry(target, c_contents);
    return known ? *known : AddEntry(New<ContentsWatchEntry>(target));
}

// Gives an entry with a living target or null, on which the callers add a new one.
Shared<WatchEntry> ObjectWatcher::FindEntry(const Value& target, const std::string& fieldName) {
    CheckTarget(target);
    Shared<WatchEntry> known = _entries.Get(fieldName, target.Identity());
    if (!known || !known->Target.IsNull()) return known;
    // The address of a target that has gone is another's by now.
    RemoveEntry(*known);
    return nullptr;
}

WatchEntry& ObjectWatcher::AddEntry(Shared<WatchEntry> entry) {
    // Taken before the pointer is moved into the map, so the name, the identity and the returned
    // reference do not depend on the emptied parameter.
    WatchEntry& added = *entry;
    _entries.Add(added.FieldName, added.Target.Identity(), std::move(entry));
    return added;
}

void ObjectWatcher::RemoveEntry(const WatchEntry& entry) {
    _entries.Remove(entry.FieldName, entry.Target.Identity());
}

}  // namespace Kestrix::Sdk::UX::Mvi
