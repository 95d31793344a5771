#pragma once

#include "client/ui/mvi/bindings/MviBindingBase.h"
#include "engine/scene/Layers.h"

namespace Kestrix::Sdk::UX::Mvi::Bindings {

/// Makes its value the context item of the bindings below it.
class MviNestedObject final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviNestedObject>& type);

private:
    void BindValue(const Value& item) override { BindChildren(FieldPath, item); }
    void Changed(const Value&, const Value& newValue) override { BindValue(newValue); }
};

/// Shows a template as a copy below itself, which it binds to its own context item.
class MviInstantiate final : public MviBindingBase {
public:
    static void Describe(TypeBuilder<MviInstantiate>& type);

    /// Unless it is empty, the copy goes on the highest of these layers.
    Engine::LayerMask ChildLayerOverride;
    std::string NameOverride;
    /// Otherwise the copy is kept for as long as the template is the same.
    bool AlwaysInstantiateOnBind = false;
    Value CurrentValue;

private:
    void BindValue(const Value&) override { _forceInstantiate = AlwaysInstantiateOnBind; }
    void Changed(const Value& oldValue, const Value& newValue) override;
    void Replace(const Value& original);

    Handle<Engine::SceneObject> _instantiatedObject;
    bool _forceInstantiate = false;
};

/// Has no effect: how often a screen is brought up to date is for its controller to say.
class MviIntervalUpdate final : public Engine::Component {
public:
    static void Describe(TypeBuilder<MviIntervalUpdate>& type);
};

}  // namespace Kestrix::Sdk::UX::Mvi::Bindings
