/*
 * Hands a context item down a tree of bindings and keeps their controls in step with the view
 * model. Initialize must come first, as it sets the ViewModel whose Watcher the rest relies on.
 * BindFromParent then either binds the item itself or goes through BindMember, which watches one
 * member; from there values pass through ChangeValue and the Query to Changed. BindChildren
 * carries an item on to the nearest bindings below, and WriteBack takes edits the other way.
 */
#include "client/ui/mvi/bindings/MviBindingBase.h"

#include <set>

#include "client/ui/mvi/ExtensionMethods.h"
#include "client/ui/mvi/FieldPath.h"
#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/scene/PerHost.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {
namespace {

using Engine::SceneObject;

// Keys have the form "Stats.Name - Player": the FieldName and the type of the item it starts from.
struct IssuedBindingWarnings {
    std::set<std::string> Keys;
};

/// Goes no further below a binding, which binds its own children, unless that one passes its context on.
void FindBindingsRecursive(const SceneObject& object, BindingsDictionary& found) {
    for (const auto& child : object.Children()) {
        // A marker already being destroyed hides nothing, as when a repeater has just turned a
        // template copy into a row.
        const auto marker = child->GetComponent<MviDoNotBindMarker>();
        if (marker && !marker->IsBeingDestroyed()) continue;

        const auto bindings = child->GetComponents<MviBindingBase>();
        for (const Handle<MviBindingBase>& binding : bindings) {
            MviBindingBase::Log().Trace("Found binding from {0}: [field {1}] [query {2}]", child->Name(),
                                        binding->FieldName, binding->Query);
            found.Add(binding->FieldName, binding);
        }
        if (bindings.empty() || bindings.Any([](const auto& binding) { return binding->PreserveBindingContext; })) {
            FindBindingsRecursive(*child, found);
        }
    }
}

std::string JsonOrReason(const Value& value) {
    try {
        return value.ToJson();
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

DESCRIBE(MviDoNotBindMarker) {
    type.Base<Component>();
}

DESCRIBE(MviBindingBase) {
    type.Base<Component>().FIELDS(FieldName, Query, PreserveBindingContext);
}

ILog& MviBindingBase::Log() {
    static ILog& s_log = LogManager::GetLogger<MviBindingBase>();
    return s_log;
}

// A binding on an object that was never active is bound like any other, but gets no OnDestroy.
MviBindingBase::~MviBindingBase() {
    StopWatching();
}

void MviBindingBase::OnDestroy() {
    StopWatching();
}

void MviBindingBase::Initialize(Shared<ViewModelBase> viewModel) {
    // StopWatching reaches the old Watcher through ViewModel, so it must run before the new one is
    // stored.
    if (viewModel != ViewModel) StopWatching();
    _queryDisabled = false;
    ViewModel = std::move(viewModel);
    InitializeBinding();
}

// Works from the bottom up: for A with child B and grandchild C it initializes C, then B. A itself
// comes first, and only with includeCurrent.
void MviBindingBase::InitializeMviBindingBase(const Shared<ViewModelBase>& viewModel, SceneObject& object,
                                              bool includeCurrent) {
    const auto initializeOwn = [&](const SceneObject& owner) {
        for (const auto& binding : owner.GetComponents<MviBindingBase>()) binding->Initialize(viewModel);
    };
    if (includeCurrent) initializeOwn(object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        InitializeMviBindingBase(viewModel, object.Child(i), false);
        initializeOwn(object.Child(i));
    }
}

void MviBindingBase::BindFromParent(const Value& parent) {
    _queryDisabled = false;
    // Unwatch needs the old BindingContext and member name, so this comes before either is
    // replaced.
    StopWatching();
    BindingContext = parent;
    if (!FieldName.empty()) return BindMember();

    Log().Trace([&] {
        return Format("Query binding {0}: path {1} item {2}", Owner().Name(), FieldPath, BindingContext.ToString());
    });
    BindValue(BindingContext);
    // No member is watched here, so a Query is asked again through the check callback. ViewModel
    // is still null for a binding that BindCopy has just added to an initialized copy.
    if (ViewModel) ViewModel->Watcher.AddCheckCallback(*this, Bind(this, &MviBindingBase::UpdateQuery));
}

void MviBindingBase::BindMember() {
    if (!ViewModel) return Log().Warn("ViewModel is null for {0}", GetSceneObjectPath(Owner()));
    // "Stats.Name" gives "Name". Without a dot rfind returns npos, and adding 1 wraps to 0, which
    // keeps the whole name.
    _lastFieldPathToken = FieldName.substr(FieldName.rfind('.') + 1);
    // A getter that fails on the way is no failure of this binding, and goes to whoever binds.
    if (_lastFieldPathToken != FieldName) BindingContext = FindHolder();
    try {
        const Value value = ViewModel->Watcher.Watch(BindingContext, _lastFieldPathToken, *this);
        // BindValue gets the raw value and must come before ChangeValue: MviInstantiate, for one,
        // sets a flag in it that its Changed reads.
        BindValue(value);
        ChangeValue({}, value);
    } catch (const std::exception& error) {
        LogFailure("Binding failed for {0} of {1}. The exception is: {2}", error);
    }
}

/// Of the last member of a dotted name; null when the way there breaks off.
Value MviBindingBase::FindHolder() {
    Value holder = BindingContext;
    // For "Player.Stats.Name" this reads Player and then Stats; the holder of Name then becomes
    // the BindingContext, for watching and writing back alike.
    for (const std::string& name : Mvi::FieldPath(FieldName).Parent()) {
        const MemberInfo* member = holder.FindMember(name);
        holder = member ? ExtensionMethods::GetValue(*member, holder) : Value();
    }
    if (!holder.FindMember(_lastFieldPathToken)) WarnForFieldNotFound();
    return holder;
}

void MviBindingBase::WarnForFieldNotFound() const {
    const std::string source = BindingContext.TypeName();
    // For a key that is already there insert gives false in second, so many rows of one type do
    // not repeat the warning.
    if (!Engine::PerHost<IssuedBindingWarnings>().Keys.insert(FieldName + " - " + source).second) return;
    Log().Warn(
        "Unable to find member {0} from {1}. Binding {2} in SceneObject {3}. (Further warnings for this member will be "
        "suppressed.)",
        FieldName, source, GetType().Name(), GetSceneObjectPath(Owner()));
    Log().Trace([&] { return "The object as json is: " + JsonOrReason(BindingContext); });
}

void MviBindingBase::StopWatching() {
    if (!ViewModel) return;
    if (BindingContext.Identity()) ViewModel->Watcher.Unwatch(BindingContext, _lastFieldPathToken, *this);
    ViewModel->Watcher.RemoveCheckCallback(*this);
}

void MviBindingBase::BindChildren(const OptionalText& fieldPath, const Value& item) {
    FieldPath = fieldPath;
    if (!_bindings) FindBindingsRecursive(Owner(), _bindings.emplace());
    for (const auto& [name, bindings] : *_bindings) {
        for (const Handle<MviBindingBase>& binding : bindings) {
            // The list is kept from the first call, so objects destroyed since then leave empty
            // handles in it.
            if (binding) binding->BindFromParent(item);
        }
    }
}

void MviBindingBase::BindCopy(SceneObject& copy, const OptionalText& fieldPath, const Value& item) {
    List<Handle<MviBindingBase>> bindings = copy.GetComponents<MviBindingBase>();
    Log().Trace([&] {
        const auto names = bindings.Select([](const auto& binding) { return std::string(binding->GetType().Name()); });
        return Format("{0} found {1} bindings in child item: {2}", Owner().Name(), names.Count(),
                      Strings::Join(names, ", "));
    });
    // A copy without a binding of its own needs one to run BindChildren. Later binds find it with
    // GetComponents, so it is not added again.
    if (bindings.empty()) bindings.Add(copy.AddComponent<MviBindingBase>());
    for (const Handle<MviBindingBase>& binding : bindings) binding->BindFromParent(item);
    bindings.front()->BindChildren(fieldPath, item);
}

void MviBindingBase::BindValue(const Value&) {
    // Passes on BindingContext and not the value: with FieldName "Stats.Name" the children get the
    // Stats object.
    if (PreserveBindingContext) BindChildren(FieldPath, BindingContext);
}

void MviBindingBase::ChangeValue(const Value& oldValue, const Value& newValue) {
    LastNewValue = newValue;
    LastOldValue = oldValue;
    try {
        Changed(oldValue, GetDisplayItem(newValue));
    } catch (const std::exception& error) {
        LogFailure("Binding failed for {0} of {1}. Exception: {2}", error);
    }
}

void MviBindingBase::Changed(const Value&, const Value&) {
    throw InvalidOperationException("Changed must be overridden in inherited class.");
}

void MviBindingBase::UpdateQuery() {
    if (Query.empty()) return;
    const Value answer = TryQuery(BindingContext);
    // LastNewValue is the raw value after ChangeValue and the answer after an update here; an
    // equal answer leaves the control alone.
    if (answer == LastNewValue) return;
    LastOldValue = std::exchange(LastNewValue, answer);
    try {
        Changed(LastOldValue, answer);
    } catch (const std::exception& error) {
        LogFailure("Binding failed for {0} of {1}. Exception: {2}", error);
    }
}

Value MviBindingBase::GetDisplayItem(const Value& value) {
    if (Query.empty()) return value;
    return ViewModel ? TryQuery(value) : Value();
}

Value MviBindingBase::TryQuery(const Value& context) {
    if (_queryDisabled) return {};
    try {
        return ViewModel->Query(Query, context, *this);
    } catch (const std::exception& error) {
        // Keeps a failing query from warning at every check; it answers null until Initialize or
        // BindFromParent clears the flag.
        _queryDisabled = true;
        // The line break parts the message from the stack trace, which our errors do not carry.
        Log().Warn("Query '{0}' failed for {1} {2} and has been disabled. The exception is: {3}\n", Query,
                   GetType().Name(), GetSceneObjectPath(Owner()), error.what());
        return {};
    }
}

void MviBindingBase::WriteBack(const Value& value) {
    if (!FieldPath.IsNull()) return ViewModel->ChangeValue(FieldPath, value);
    // Most bindings are never given a path; the member that they show is the one that is meant.
    ExtensionMethods::SetValue(BindingContext.GetMember(_lastFieldPathToken), BindingContext, value);
}

void MviBindingBase::LogFailure(const char* entry, const std::exception& error) const {
    Log().Error(entry, GetType().FullName(), GetSceneObjectPath(Owner()), ErrorText(error));
}

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
