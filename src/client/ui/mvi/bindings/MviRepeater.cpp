/*
 * Turns a collection into rows by copying a template, then binds row n to element n.
 * InitializeBinding prepares the template once; each value then goes through ChangeValue and
 * Changed to BindValue, which stores the elements, brings the number of rows in line and binds
 * them. Child 0 is the template, so row n is child n + 1. Besides the base's watch on the member
 * there is one on the collection's contents, which has to follow both collection and view model.
 */
#include "client/ui/mvi/bindings/MviRepeater.h"

#include "core/text/Strings.h"
#include "core/types/Describe.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Instantiate.h"

namespace Kestrix::Sdk::UX::Mvi {

DESCRIBE(RepeaterItemCreatedEventArgs) {
    type.FIELDS(SceneObject, Index);
}

namespace Bindings {
namespace {

using namespace Engine;

/// In one setup; a collection that needs more is taken for a mistake.
constexpr int c_maxRowOperations = 1000;

/// A collection, or a text, whose characters are its elements.
bool IsEnumerable(const Value& item) {
    return item.IsCollection() || item.Is<std::string>();
}

List<Value> ElementsOf(const Value& item) {
    if (item.IsCollection()) return item.Elements();
    List<Value> characters;
    for (const char32_t character : Strings::ToCharacters(item.As<std::string>())) {
        characters.Add(Strings::FromCharacters({&character, 1}));
    }
    return characters;
}

}  // namespace

DESCRIBE(MviRepeater) {
    type.Base<MviBindingBase>()
        .FIELDS(RepeatedItem, AlwaysInstantiateOnBind, AsyncInstantiate, NewInstancesPerFrame, SendItemCreatedEvents)
        .FIELDS(_templateName, _initialized);
}

// The base destructor ends only the watch on the member. After OnDestroy this finds
// _watchedThrough null and has nothing left to unwatch.
MviRepeater::~MviRepeater() {
    WatchContentsOf({});
}

void MviRepeater::OnDestroy() {
    MviBindingBase::OnDestroy();
    WatchContentsOf({});
}

void MviRepeater::InitializeBinding() {
    if (_initialized) return;
    if (!RepeatedItem) {
        Log().Debug("Repeater {0} {1}: Repeated item not set, using first child.", GetSceneObjectPath(Owner()),
                    FieldPath);
        if (Owner().ChildCount() == 0) return;
        RepeatedItem = &Owner().Child(0);
    } else if (RepeatedItem->IsTemplate()) {
        Log().Debug("Repeated item seems to be blueprint, instantiating");
        RepeatedItem = Instantiate(RepeatedItem, &Owner());
    }

    // Keeps the template out of FindBindingsRecursive. The copies come with the marker too, so
    // InstantiateSingleItem removes it from them.
    RepeatedItem->AddComponent<MviDoNotBindMarker>();
    _templateName = RepeatedItem->Name();
    Log().Trace("Saving template {0} for repeater {1} (field name {2})", _templateName, GetSceneObjectPath(Owner()),
                FieldName);
    RepeatedItem->SetName(_templateName + " (repeater item template)");
    RepeatedItem->SetActive(false);
    _initialized = true;
}

void MviRepeater::BindFromParent(const Value& parent) {
    // With the same collection WatchContentsOf would return early and stay with the former view
    // model's watcher, so the watch is ended first.
    WatchContentsOf({});
    MviBindingBase::BindFromParent(parent);
    if (LastNewValue.IsNull()) return;
    // What the member last held is no collection to watch, and whoever binds is told so.
    if (!IsEnumerable(LastNewValue)) throw InvalidCastException("Specified cast is not valid.");
    // The empty value makes Changed fall back on LastNewValue, so the last collection is shown and
    // watched again even if BindMember has logged a failure.
    Changed({}, {});
}

void MviRepeater::ChangeValue(const Value& oldValue, const Value& newValue) {
    if (!newValue.IsNull()) LastNewValue = newValue;
    LastOldValue = oldValue;
    Changed(oldValue, GetDisplayItem(newValue));
}

void MviRepeater::Changed(const Value&, const Value& newValue) {
    WatchContentsOf(LastNewValue);
    BindValue(newValue.IsNull() ? LastNewValue : newValue);
}

void MviRepeater::WatchContentsOf(const Value& collection) {
    if (_watchedThrough && collection.Identity() == _watchedContents.Identity()) return;
    if (_watchedThrough) _watchedThrough->Watcher.UnwatchContents(_watchedContents, *this);
    _watchedContents = collection;
    // Remembers whose Watcher was used, as ViewModel may be another one by the time the watch is
    // ended. For a text no contents are watched.
    _watchedThrough = collection.IsCollection() ? ViewModel : nullptr;
    if (_watchedThrough) _watchedThrough->Watcher.WatchContents(collection, *this);
}

void MviRepeater::BindValue(const Value& item) {
    if (item.IsNull()) return;
    if (!IsEnumerable(item)) {
        throw ArgumentException(Format("Item bound to MviRepeater must be IEnumerable (it is {0})", item.TypeName()));
    }
    if (!RepeatedItem) {
        return Log().Warn("Template of {0} (field {1}, path {2}) is null", GetSceneObjectPath(Owner()), FieldName,
                          FieldPath);
    }

    // Must be set before the setup, which reads the elements while it makes rows, with
    // AsyncInstantiate in later frames too.
    _items = ElementsOf(item);
    if (AlwaysInstantiateOnBind) SetupChildObjects(0);
    SetupChildObjects(_items.Count());
    for (int i = 0; i < RowCount(); ++i) BindRow(i);
}

void MviRepeater::SetupChildObjects(int count) {
    _sanity = c_maxRowOperations;
    // A routine from an earlier setup would go on adding rows beside this one.
    _coInstantiate.Stop();
    while (RowCount() > count) {
        SceneObject& last = Owner().Child(RowCount());
        // It lasts until the end of the frame, but must no longer count as a row.
        last.SetParent(nullptr);
        last.Destroy();
        CountRowOperation();
    }

    if (AsyncInstantiate && Owner().IsActiveInHierarchy() && RowCount() < count) {
        _coInstantiate = StartRoutine(CoInstantiate());
    } else {
        while (RowCount() < count) InstantiateSingleItem();
    }
}

Routine MviRepeater::CoInstantiate() {
    for (int made = 1; RowCount() < _items.Count(); ++made) {
        InstantiateSingleItem();
        // With 3 per frame it pauses after 3 new rows, after 6 and so on; max keeps 0 from
        // becoming a divisor.
        if (made % std::max(1, NewInstancesPerFrame) == 0) co_await NextFrame();
    }
}

void MviRepeater::InstantiateSingleItem() {
    // Taken before the copy is added, which raises RowCount: with the template and 2 rows there,
    // the new row gets index 2.
    const int index = RowCount();
    const Handle<SceneObject> row = Instantiate(RepeatedItem, &Owner());
    row->SetName(Format("{0} ({1})", _templateName, index));
    row->GetComponent<MviDoNotBindMarker>()->Destroy();
    InitializeMviBindingBase(ViewModel, *row, true);
    row->SetActive(true);
    CountRowOperation();

    BindRow(index);
    if (SendItemCreatedEvents) {
        ViewModel->Event(MviEventConstants::RepeaterItemCreated,
                         RepeaterItemCreatedEventArgs{row, _items[index], index}, *this);
    }
}

void MviRepeater::BindRow(int index) {
    // With FieldPath "Items", row 2 is child 3 and gets the path "Items[2]".
    BindCopy(Owner().Child(index + 1), Format("{0}[{1}]", FieldPath, index), _items[index]);
}

// 1000 operations pass and the next one throws; rows removed and rows made share the budget, which
// SetupChildObjects refills.
void MviRepeater::CountRowOperation() {
    // A setup that needs more operations than its budget is going round in circles.
    if (_sanity == 0) throw Exception("fail");
    --_sanity;
}

}  // namespace Bindings
}  // namespace Kestrix::Sdk::UX::Mvi
