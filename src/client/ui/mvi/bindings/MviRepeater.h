#pragma once

#include "client/ui/mvi/bindings/MviBindingBase.h"

namespace Kestrix::Sdk::UX::Mvi {

namespace MviEventConstants {
/// Its item is a `RepeaterItemCreatedEventArgs`.
inline constexpr const char* RepeaterItemCreated = "__repeaterItemCreated";
}  // namespace MviEventConstants

struct RepeaterItemCreatedEventArgs {
    static void Describe(TypeBuilder<RepeaterItemCreatedEventArgs>& type);

    Handle<Engine::SceneObject> SceneObject;
    Value Data;
    int Index = 0;
};

namespace Bindings {

/// Shows a collection as rows, which are reused by position. Its object holds the row template, then the rows, and
/// nothing else. Null leaves the last collection shown.
class MviRepeater final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviRepeater>& type);

    ~MviRepeater() override;

    /// The first child, unless it is set; a stored template is copied in.
    Handle<Engine::SceneObject> RepeatedItem;
    bool AlwaysInstantiateOnBind = false;
    /// Makes missing rows a few in each frame.
    bool AsyncInstantiate = false;
    int NewInstancesPerFrame = 1;
    bool SendItemCreatedEvents = false;

    void BindFromParent(const Value& parent) override;
    /// Unlike the base, it lets errors through.
    void ChangeValue(const Value& oldValue, const Value& newValue) override;

private:
    void InitializeBinding() override;
    void BindValue(const Value& item) override;
    void Changed(const Value& oldValue, const Value& newValue) override;
    void OnDestroy() override;

    void WatchContentsOf(const Value& collection);
    void SetupChildObjects(int count);
    Engine::Routine CoInstantiate();
    void InstantiateSingleItem();
    void BindRow(int index);
    int RowCount() const { return std::max(0, Owner().ChildCount() - 1); }
    void CountRowOperation();

    // Described, so that the copy of a repeater within a row template comes prepared.
    std::string _templateName;
    bool _initialized = false;

    List<Value> _items;
    /// The row operations left to the current setup.
    int _sanity = 0;
    Engine::RoutineHandle _coInstantiate;
    Value _watchedContents;
    Shared<ViewModelBase> _watchedThrough;
};

}  // namespace Bindings
}  // namespace Kestrix::Sdk::UX::Mvi
