#pragma once

#include "client/ui/mvi/ObjectWatcher.h"

namespace Kestrix::Sdk::UX::Mvi {

namespace Bindings {
class MviBindingBase;
}

/// Bindings by path, both in the order in which they were added.
class BindingsDictionary : public OrderedMap<std::string, List<Handle<Bindings::MviBindingBase>>> {
public:
    /// A path lists a binding once.
    void Add(const std::string& path, const Handle<Bindings::MviBindingBase>& binding);
    void RemoveAll(const Handle<Bindings::MviBindingBase>& binding);
};

/// What a bound screen shows: its bindings read the described members of the subclass, and report back through `Event`.
/// A path leads from the view model itself, as "Items[2].Name".
class ViewModelBase : public Object {
public:
    using Sender = Bindings::MviBindingBase;

    static void Describe(TypeBuilder<ViewModelBase>& type);

    ObjectWatcher Watcher;

    /// A click, the end of an edit, or a repeater's new row.
    virtual void Event(const std::string& /*action*/, const Value& /*item*/, Sender& /*sender*/) {}
    /// What a binding with a query shows for an item.
    virtual Value Query(const std::string& /*queryName*/, const Value& /*item*/, Sender& /*sender*/) { return {}; }

    /// The binding hears at once of `ChangeValue` and `FieldAction` under exactly this text.
    void Subscribe(const std::string& fieldPath, const Handle<Sender>& binding) { _bindings.Add(fieldPath, binding); }
    void Unsubscribe(const Handle<Sender>& binding) { _bindings.RemoveAll(binding); }

    Value GetValue(const std::string& fieldPath);
    /// Null gives a default T.
    template <class T>
    T GetValue(const std::string& fieldPath) {
        LogTypedRead(fieldPath);
        const Value value = GetValue(fieldPath);
        if (value.IsNull()) return T();
        LogTypedValue(value, fieldPath);
        return value.As<T>();
    }

    /// Unless the new value is of a value type, the subscribers also bind their children to it.
    void ChangeValue(const std::string& fieldPath, const Value& newValue) {
        Replace(fieldPath, GetValue(fieldPath), newValue, !newValue.IsValueType());
    }
    /// Null is given to the action as a null T, and is no value of a value type.
    template <class T>
    void FieldAction(const std::string& fieldPath, const std::function<T(T)>& action) {
        const Value oldValue = GetValue(fieldPath);
        Replace(fieldPath, oldValue, action(oldValue.As<T>()), false);
    }

protected:
    ViewModelBase() = default;

private:
    static void LogTypedRead(const std::string& fieldPath);
    static void LogTypedValue(const Value& value, const std::string& fieldPath);
    void Replace(const std::string& fieldPath, const Value& oldValue, const Value& newValue, bool rebindChildren);

    BindingsDictionary _bindings;
};

}  // namespace Kestrix::Sdk::UX::Mvi
