/*
 * Compares a member, or the elements of a collection, with what the last check saw, and calls the
 * listeners on a difference. The first reading is taken at construction, so the starting value is
 * not reported as a change.
 */
#include "client/ui/mvi/WatchEntry.h"

#include "client/ui/mvi/ExtensionMethods.h"

namespace Kestrix::Sdk::UX::Mvi {

WatchEntry::WatchEntry(Value target, std::string_view fieldName)
    : Target(std::move(target)),
      FieldName(fieldName),
      _memberInfo(&Target.GetMember(fieldName)),
      _currentValue(ExtensionMethods::GetValue(*_memberInfo, Target)) {}

void WatchEntry::Check() {
    Value value = ExtensionMethods::GetValue(*_memberInfo, Target);
    // An observed object that has gone reads as null in both places, but its listeners still show it.
    const bool hasGone = value.IsNull() && value.Identity() != _currentValue.Identity();
    if (value == _currentValue && !hasGone) return;
    InvokeActions(_currentValue, value);
    _currentValue = std::move(value);
}

void WatchEntry::AddListener(IValueChangeHandler& handler) {
    if (!_changeHandlers.Contains(&handler)) _changeHandlers.Add(&handler);
}

void WatchEntry::InvokeActions(const Value& lastValue, const Value& newValue) {
    // A listener may remove others, so a copy is walked and each is looked up again before its
    // call.
    for (IValueChangeHandler* handler : List(_changeHandlers)) {
        if (_changeHandlers.Contains(handler)) handler->ChangeValue(lastValue, newValue);
    }
}

void ContentsWatchEntry::Check() {
    List<Value> contents = Target.Elements();
    if (contents == _lastContents) return;
    // Stored before the calls, so a listener that throws does not get the same change again.
    _lastContents = std::move(contents);
    InvokeActions({}, {});
}

}  // namespace Kestrix::Sdk::UX::Mvi
