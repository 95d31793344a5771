/*
 * Walks a text path token by token from the view model, to read what lies at its end or to replace
 * it, and tells the bindings subscribed to that text. A write descends by reading, sets the last
 * token, and carries copies back up as the recursion returns. The old value has to be read before
 * the write, so `Replace` receives it from its caller.
 */
#include "client/ui/mvi/ViewModelBase.h"

#include "client/ui/mvi/ExtensionMethods.h"
#include "client/ui/mvi/FieldPath.h"
#include "client/ui/mvi/bindings/MviBindingBase.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"

namespace Kestrix::Sdk::UX::Mvi {
namespace {

using Bindings::MviBindingBase;

/// `fieldName` is the member last walked through, which an index token leaves as it is.
Value Step(const Value& holder, const std::string& token, std::string& fieldName) {
    const int index = FieldPath::IsIndex(token) ? Strings::ParseInt(token) : -1;
    if (index < 0) fieldName = token;
    MviBindingBase::Log().Debug("Token: {0}, field name {1}, index: {2}", token, fieldName, index);
    if (index >= 0) return holder.At(index);
    return ExtensionMethods::GetValue(holder.GetMember(token), holder);
}

void Put(const Value& holder, const std::string& token, const Value& value) {
    if (FieldPath::IsIndex(token)) return holder.SetAt(Strings::ParseInt(token), value);
    ExtensionMethods::SetValue(holder.GetMember(token), holder, value);
}

// For "Items[2].Name", where `Items` is a list field of records, the name is set in a copy of
// element 2, which then goes back into the list. The list itself was read in place and needs no
// such step.
void SetValue(const Value& holder, std::span<const std::string> path, const Value& value, std::string fieldName = {}) {
    if (path.size() == 1) return Put(holder, path.front(), value);
    const Value inner = Step(holder, path.front(), fieldName);
    SetValue(inner, path.subspan(1), value, fieldName);
    // A record was read as a copy, which has to go back.
    if (inner.IsCopy()) Put(holder, path.front(), inner);
}

// An empty path is refused here because `SetValue` takes the front of its path without a check.
FieldPath Parse(const std::string& fieldPath) {
    FieldPath path(fieldPath);
    if (path.empty()) throw ArgumentException(Format("The path '{0}' names no member", fieldPath));
    return path;
}

}  // namespace

void BindingsDictionary::Add(const std::string& path, const Handle<MviBindingBase>& binding) {
    if (!binding) throw ArgumentNullException("Argument cannot be null: binding");
    if (auto& bindings = GetOrAdd(path); !bindings.Contains(binding)) bindings.Add(binding);
}

void BindingsDictionary::RemoveAll(const Handle<MviBindingBase>& binding) {
    // A path whose last binding goes stays in the dictionary with an empty list.
    for (auto& [path, bindings] : *this) bindings.Remove(binding);
}

DESCRIBE(ViewModelBase) {
    type.Base<Object>();
}

// A null at the end of the path is returned, but a null on the way throws, as it has neither
// members nor elements.
Value ViewModelBase::GetValue(const std::string& fieldPath) {
    Value current = this;
    std::string fieldName;
    for (const std::string& token : Parse(fieldPath)) current = Step(current, token, fieldName);
    return current;
}

void ViewModelBase::LogTypedRead(const std::string& fieldPath) {
    MviBindingBase::Log().Debug("GetValue {0}", fieldPath);
}

void ViewModelBase::LogTypedValue(const Value& value, const std::string& fieldPath) {
    MviBindingBase::Log().Debug("Got {0} from path {1}", value.TypeName(), fieldPath);
}

void ViewModelBase::Replace(const std::string& fieldPath, const Value& oldValue, const Value& newValue,
                            bool rebindChildren) {
    // A write that fails throws here, before a binding has heard of the new value.
    SetValue(this, Parse(fieldPath), newValue);
    // A collection is copied into its field, and it is the field that the bindings have to follow.
    const Value stored = newValue.IsCollection() ? GetValue(fieldPath) : newValue;
    for (const Handle<MviBindingBase>& binding : _bindings.ValueOr(fieldPath)) {
        if (binding) binding->ChangeValue(oldValue, stored);
        // The handle is tested again because the binding may have gone during the call above.
        if (binding && rebindChildren) binding->BindChildren(fieldPath, stored);
    }
}

}  // namespace Kestrix::Sdk::UX::Mvi
