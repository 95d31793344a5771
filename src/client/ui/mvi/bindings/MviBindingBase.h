#pragma once

#include "client/ui/mvi/ViewModelBase.h"
#include "core/logging/Log.h"
#include "engine/scene/Component.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

/// Keeps the bindings on its object and below it out of sight of those above.
class MviDoNotBindMarker final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MviDoNotBindMarker>& type);
};

/// Shows one value of a view model in the control on its object. The binding above it hands it a context item; it
/// watches a member of that item, and passes each value to `Changed`. A failure to bind or to show is logged.
class MviBindingBase : public Engine::Component, public IValueChangeHandler {
public:
    static void Describe(TypeBuilder<MviBindingBase>& type);
    /// The logger of the whole kit.
    static ILog& Log();

    ~MviBindingBase() override;

    /// Empty for the context item itself. Of a dotted name only the last part is watched.
    std::string FieldName;
    /// When set, the view model's answer for the value is shown in its place.
    std::string Query;
    /// The bindings below it get the same context item as it does.
    bool PreserveBindingContext = false;

    /// Under which it last bound its children; null until then.
    OptionalText FieldPath;
    Shared<ViewModelBase> ViewModel;
    /// With a dotted `FieldName`, the holder of the last member.
    Value BindingContext;
    Value LastNewValue, LastOldValue;

    void Initialize(Shared<ViewModelBase> viewModel);
    virtual void BindFromParent(const Value& parent);
    /// The bindings below it are looked for at the first call only.
    void BindChildren(const OptionalText& fieldPath, const Value& item);
    void ChangeValue(const Value& oldValue, const Value& newValue) override;
    /// Asks the query about the context item again, and shows an answer that is new.
    void UpdateQuery();

protected:
    /// Every binding below the object, whatever the markers say.
    static void InitializeMviBindingBase(const Shared<ViewModelBase>& viewModel, Engine::SceneObject& object,
                                         bool includeCurrent);
    static std::string GetSceneObjectPath(const Engine::SceneObject& object) { return '/' + object.Path(); }

    /// Picks up the controls.
    virtual void InitializeBinding() {}
    /// With the value that it has just been bound to.
    virtual void BindValue(const Value& item);
    /// Sets the control.
    virtual void Changed(const Value& oldValue, const Value& newValue);
    void OnDestroy() override;

    Value GetDisplayItem(const Value& value);
    /// Binds an object that this binding has made, and all below it, to an item.
    void BindCopy(Engine::SceneObject& copy, const OptionalText& fieldPath, const Value& item);
    /// Writes what the player has entered to the view model.
    void WriteBack(const Value& value);

private:
    void BindMember();
    Value FindHolder();
    void WarnForFieldNotFound() const;
    void StopWatching();
    Value TryQuery(const Value& context);
    /// `entry` places the binding's type, its object's path and the error's text.
    void LogFailure(const char* entry, const std::exception& error) const;

    std::string _lastFieldPathToken;
    bool _queryDisabled = false;
    Optional<BindingsDictionary> _bindings;
};

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
