/*
 * Puts a copy of a template below a binding and binds it. For a named member the base calls
 * BindValue, which may set _forceInstantiate, and then Changed, which makes the copy through
 * Replace where needed.
 */
#include "client/ui/mvi/bindings/NestingBindings.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

using namespace Engine;

DESCRIBE(MviNestedObject) {
    type.Base<MviBindingBase>();
}

DESCRIBE(MviIntervalUpdate) {
    type.Base<Component>();
}

DESCRIBE(MviInstantiate) {
    type.Base<MviBindingBase>().FIELDS(ChildLayerOverride, NameOverride, AlwaysInstantiateOnBind);
}

void MviInstantiate::Changed(const Value&, const Value& newValue) {
    if (!_instantiatedObject || newValue != CurrentValue || _forceInstantiate) Replace(newValue);
    // A copy that was kept is bound again too, to the context item and not to the template.
    if (_instantiatedObject) BindCopy(*_instantiatedObject, FieldPath, BindingContext);
}

void MviInstantiate::Replace(const Value& original) {
    const auto source = original.As<Handle<SceneObject>>();
    // Cleared here so that the same template arriving again before the next bind keeps its copy.
    _forceInstantiate = false;
    CurrentValue = original;
    if (const Handle<SceneObject> old = std::exchange(_instantiatedObject, {})) old->Destroy();
    if (!source) return;

    SceneObject& copy = *(_instantiatedObject = Instantiate(source, &Owner()));
    copy.SetLocalPosition({});
    if (!NameOverride.empty()) copy.SetName(NameOverride);
    // Bits of 0b10100 have a width of 5, so the layer is 4.
    if (ChildLayerOverride.Bits) copy.SetLayerRecursively(std::bit_width(ChildLayerOverride.Bits) - 1);
    InitializeMviBindingBase(ViewModel, copy, true);
}

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
