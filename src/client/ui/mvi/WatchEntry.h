#pragma once

#include "client/ui/mvi/Value.h"

namespace Kestrix::Sdk::UX::Mvi {

/// A listener of the `ObjectWatcher`. It must stop watching before it goes.
class IValueChangeHandler {
public:
    virtual void ChangeValue(const Value& oldValue, const Value& newValue) = 0;

protected:
    ~IValueChangeHandler() = default;
};

/// One member of one object, read once in a pass however many listen to it.
class WatchEntry {
public:
    /// Throws when the target has no such member.
    WatchEntry(Value target, std::string_view fieldName);
    virtual ~WatchEntry() = default;

    const Value Target;
    const std::string FieldName;

    /// As last seen; still the old value while the listeners hear of a new one.
    const Value& CurrentValue() const { return _currentValue; }
    virtual void Check();

    void AddListener(IValueChangeHandler& handler);
    void RemoveListener(IValueChangeHandler& handler) { _changeHandlers.Remove(&handler); }
    int ListenerCount() const { return _changeHandlers.Count(); }

protected:
    /// Of an entry that watches no member, and has an identifier for its name.
    struct NoMember {};
    WatchEntry(Value target, std::string_view identifier, NoMember)
        : Target(std::move(target)), FieldName(identifier) {}

    void InvokeActions(const Value& lastValue, const Value& newValue);

private:
    const MemberInfo* _memberInfo = nullptr;
    Value _currentValue;
    List<IValueChangeHandler*> _changeHandlers;
};

/// The elements of a collection. Its listeners receive two nulls, and read the collection themselves.
class ContentsWatchEntry final : public WatchEntry {
public:
    /// Stands in for the member's name.
    static constexpr std::string_view c_identifier = "__iterator";

    explicit ContentsWatchEntry(const Value& target)
        : WatchEntry(target, c_identifier, NoMember()), _lastContents(target.Elements()) {}

    void Check() override;

private:
    List<Value> _lastContents;
};

}  // namespace Kestrix::Sdk::UX::Mvi
