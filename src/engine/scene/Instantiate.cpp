/*
 * Copies object trees in two passes. The first builds the objects and components and notes the
 * address of each original beside that of its copy. The second copies the described members and
 * uses those pairs to turn references into the original towards the copy. What to copy for a class
 * is worked out once and kept as a plan for the Host's run. A Cloner gathers the pairs of one
 * copy, so each call starts with a new one.
 */
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/AuthoredHandlers.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/PerHost.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {

// The plan, the search for handles and the walk into records all ask this, so they agree on which
// members count.
bool IsCopied(const MemberInfo& member) {
    return member.IsStored && member.IsWritable();
}

/// Whether a value of this shape can hold a handle. `open` guards against records that hold lists of themselves.
bool CanRefer(const Shape& shape, std::vector<const Shape*> open = {}) {
    // The outer call on the same shape is still looking through its members, so false here loses
    // nothing: a record with a list of itself and a handle still gives true through the handle.
    if (std::ranges::count(open, &shape) > 0) return false;
    open.push_back(&shape);
    switch (shape.Kind) {
        // Handler lists count as scalars by kind, yet their calls have targets and arguments that
        // may need redirecting.
        case Shape::Kinds::Scalar: return dynamic_cast<const HandlersShape*>(&shape) != nullptr;
        case Shape::Kinds::Optional: return CanRefer(shape.As<OptionalShape>()->Inner(), open);
        case Shape::Kinds::List: return CanRefer(shape.As<ListShape>()->Element(), open);
        case Shape::Kinds::Map: return CanRefer(shape.As<MapShape>()->Value(), open);
        // Matches Redirect, which leaves owning pointers as they are.
        case Shape::Kinds::Pointer: return !shape.As<PointerShape>()->IsOwning;
        case Shape::Kinds::Record: break;
    }
    return std::ranges::any_of(shape.As<RecordShape>()->Type().Members(), [&](const MemberInfo& member) {
        return IsCopied(member) && CanRefer(*member.Form, open);
    });
}

/// How to copy one class of component, worked out once.
struct CopyPlan {
    struct Step {
        const MemberInfo* Member;
        bool CanRefer;
        /// Carries a scalar property from getter to setter.
        Boxed Scratch;
    };

    const TypeInfo* Type = nullptr;
    std::vector<Step> Steps;

    static const CopyPlan& Of(const Component& component) {
        struct Plans : std::unordered_map<const std::type_info*, CopyPlan> {};
        // typeid gives the class of the whole component, not Component. The map's elements stay in
        // place as it grows, so the plan pointers kept by a Cloner remain good.
        CopyPlan& plan = PerHost<Plans>()[&typeid(component)];
        if (plan.Type) return plan;
        plan.Type = &component.GetType();
        for (const MemberInfo& member : plan.Type->Members()) {
            if (!IsCopied(member)) continue;
            // Fields are read straight into the copy and need no go-between. Properties of other
            // shapes get a fresh value in CopyMember each time.
            const bool needsScratch = !member.IsField() && member.Form->Kind == Shape::Kinds::Scalar;
            plan.Steps.push_back({&member, CanRefer(*member.Form), needsScratch ? member.Form->Make() : Boxed()});
        }
        return plan;
    }
};

}  // namespace

/// Makes one copy: first the objects and components, then their members, when every reference has a counterpart.
class Cloner {
public:
    struct Pose {
        Vec3 Position;
        Quat Rotation;
    };

    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, const Pose* pose) {
        Scene& scene = parent ? parent->GetScene() : Scenes::Active();
        // The tree is complete before it is attached. Even when the parent lies inside the
        // original, the copy does not come to contain itself.
        std::unique_ptr<SceneObject> made = CopyObject(original);
        SceneObject& copy = *made;
        copy.Attach(std::move(made), parent, &scene);
        try {
            CopyMembers();
        } catch (...) {
            // Takes the half-filled copy out of the tree again before the exception goes on.
            copy.Detach();
            throw;
        }

        copy.Walk(Inactive::Include, [](SceneObject& each) { each.Notify(&Component::OnParentChanged); });
        // Done once the copy has its parent, since a place in the world depends on it. The copied
        // scale stays.
        if (pose) {
            copy.SetPosition(pose->Position);
            copy.SetRotation(pose->Rotation);
        }
        if (parent) parent->Notify(&Component::OnChildrenChanged);
        // Comes after the members and the pose, because turning active runs OnCreate and OnEnable,
        // which may read both.
        Lifecycle::Get().RefreshActivity(copy);
        return copy;
    }

    Component& Instantiate(const Component& original, SceneObject* parent, const Pose* pose) {
        Instantiate(original.Owner(), parent, pose);
        // The owner's components were all recorded during the copy, so the search finds the
        // original. Only _counterparts gets sorted; this list keeps its order.
        return *std::ranges::find(_components, &original, &CopiedComponent::Original)->Copy;
    }

    // Name, tag, layer and active flag of the target stay its own, and its activity is not
    // refreshed here. Copied components and children join those it already has.
    void CopyInto(const SceneObject& original, SceneObject& target) {
        target.SetLocalPose(original._position, original._rotation, original._scale);
        CopyContents(original, target);
        CopyMembers();
    }

private:
    struct CopiedComponent {
        const Component* Original;
        Component* Copy;
        const CopyPlan* Plan;
    };

    /// Both are addresses of whole objects, which is how descriptions see them.
    struct Counterpart {
        const void* Original;
        void* Copy;
    };

    // Copies _activeSelf but not _activeInHierarchy, which RefreshActivity works out once the copy
    // has its surroundings.
    std::unique_ptr<SceneObject> CopyObject(const SceneObject& original) {
        std::unique_ptr<SceneObject> copy(new SceneObject(original._name));
        copy->_tag = original._tag;
        copy->_layer = original._layer;
        copy->_activeSelf = original._activeSelf;
        copy->_position = original._position;
        copy->_rotation = original._rotation;
        copy->_scale = original._scale;
        CopyContents(original, *copy);
        return copy;
    }

    void CopyContents(const SceneObject& original, SceneObject& copy) {
        // Noted before going deeper, so the root and every descendant have a pair by the time
        // members are copied.
        _counterparts.push_back({&original, &copy});
        copy._components.reserve(original._components.size());
        for (const Shared<Component>& component : original._components) {
            const CopyPlan& plan = CopyPlan::Of(*component);
            Component& made = copy.AddComponent(plan.Type->Create<Component>());
            _components.push_back({component.Get(), &made, &plan});
            _counterparts.push_back({dynamic_cast<const void*>(component.Get()), dynamic_cast<void*>(&made)});
        }
        copy._children.reserve(original._children.size());
        // The child's own subtree is finished before the child is linked to its parent.
        for (const auto& child : original._children) copy._children.emplace_back(CopyObject(*child))->_parent = &copy;
    }

    void CopyMembers() {
        // CounterpartOf searches by halves, so the pairs must all be in and sorted before the
        // first member is redirected.
        std::ranges::sort(_counterparts, {}, &Counterpart::Original);
        for (const auto& [original, copy, plan] : _components) {
            for (const CopyPlan::Step& step : plan->Steps) {
                CopyMember(step, dynamic_cast<const void*>(original), dynamic_cast<void*>(copy));
            }
        }
    }

    void CopyMember(const CopyPlan::Step& step, const void* original, void* copy) {
        const MemberInfo& member = *step.Member;
        const Boxed fresh = member.IsField() || step.Scratch.Data ? Boxed() : member.Form->Make();
        // A field's value is its place inside the copy, so reading fills it directly. A property
        // is read into the fresh value or the plan's scratch and handed to its setter below.
        void* value = member.IsField() ? member.Address(copy) : (fresh.Data ? fresh : step.Scratch).Data.get();
        member.Read(original, value);
        // Comes before the write, so a setter is given the reference into the copy and not the one
        // into the original.
        if (step.CanRefer) Redirect(*member.Form, value);
        if (!member.IsField()) member.Write(copy, value);
    }

    /// Null for something outside the original.
    void* CounterpartOf(const void* original) const {
        // The search gives the first address not below the wanted one, which may belong to another
        // object, hence the test for equality. With pairs for A and C, looking up B lands on C and
        // gives null.
        const auto found = std::ranges::lower_bound(_counterparts, original, {}, &Counterpart::Original);
        return found != _counterparts.end() && found->Original == original ? found->Copy : nullptr;
    }

    void Redirect(const Shape& shape, void* value) const {
        if (const auto* pointer = shape.As<PointerShape>()) {
            // An owning pointer yields an empty instance, which has no counterpart, so nothing is
            // set. Null references and those to things outside the original also keep their value
            // this way.
            Instance target = pointer->IsOwning ? Instance() : pointer->Get(value);
            target.Address = CounterpartOf(target.Address);
            if (target.Address) pointer->Set(value, target);
        } else if (const auto* list = shape.As<ListShape>()) {
            for (int i = 0; i < list->Count(value); ++i) Redirect(list->Element(), list->At(value, i));
        } else if (const auto* map = shape.As<MapShape>()) {
            // Only values are visited, as in CanRefer; references in map keys are not redirected.
            for (int i = 0; i < map->Count(value); ++i) Redirect(map->Value(), map->ValueAt(value, i));
        } else if (const auto* optional = shape.As<OptionalShape>()) {
            // An empty optional holds no reference and is left empty.
            if (optional->Get(value)) Redirect(optional->Inner(), optional->Ensure(value));
        } else if (const auto* record = shape.As<RecordShape>()) {
            for (const MemberInfo& member : record->Type().Members()) {
                if (IsCopied(member)) member.Modify(value, [&](void* inner) { Redirect(*member.Form, inner); });
            }
        } else if (dynamic_cast<const HandlersShape*>(&shape)) {
            for (HandlerCalls::Call& call : static_cast<HandlerCalls*>(value)->Calls) Redirect(call);
        }
    }

    void Redirect(HandlerCalls::Call& call) const {
        // The target is an ordinary handle, so the pointer branch above deals with it.
        Redirect(ShapeOf<Handle<Object>>(), &call.Target);
        if (!call.Argument.Data || call.Argument.Form->Kind == Shape::Kinds::Scalar) return;
        // Redirecting writes in place, so the call first gets an argument of its own and the
        // original's argument keeps its references.
        call.Argument = call.Argument.Form->Copy(call.Argument.Data.get());
        Redirect(*call.Argument.Form, call.Argument.Data.get());
    }

    std::vector<CopiedComponent> _components;
    std::vector<Counterpart> _counterparts;
};

Handle<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent) {
    // The Cloner is gone after this statement, but the copy belongs to the tree it was attached
    // to.
    return &Cloner().Instantiate(original, parent, nullptr);
}

Handle<SceneObject> Instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    const Cloner::Pose pose{position, rotation};
    return &Cloner().Instantiate(original, parent, &pose);
}

Component& InstantiateOwnerOf(const Component& original, SceneObject* parent) {
    return Cloner().Instantiate(original, parent, nullptr);
}

Component& InstantiateOwnerOf(const Component& original, Vec3 position, Quat rotation, SceneObject* parent) {
    const Cloner::Pose pose{position, rotation};
    return Cloner().Instantiate(original, parent, &pose);
}

void CopyInto(const SceneObject& original, SceneObject& target) {
    Cloner().CopyInto(original, target);
}

}  // namespace Engine
