#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Maths.h"

namespace Engine {
class Widget;
}

namespace Velmora {

/// On the root of a screen: which of its widgets a step lifts over the scrim. A step's `ScriptID` chooses among
/// several, counting from 1; a screen without one has nothing lifted.
class FTUEPointsOfInterest final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUEPointsOfInterest>& type);

    List<Handle<Engine::SceneObject>> StaticObjects;

    /// Also those children of `HighlightedObjectParent`, which are made at run time.
    bool IsAnyHighlightedObjectDynamicallyAdded = false;
    Handle<Engine::SceneObject> HighlightedObjectParent;
    List<int32_t> HighlightedChildrenIndices;
    Handle<Engine::SceneObject> SpecialParentToBeReparentedToAfterFTUEStep;

    bool ShouldCloneInsteadOfReparent = false;

    /// What the text is put beside: this, else a child of that, else the first lifted widget.
    Handle<Engine::SceneObject> ReferenceSceneObjectForFTUEPanelOverlapPrevention;
    Handle<Engine::SceneObject> ReferenceParentSceneObjectIfFTUEPanelRelativeToChild;
    int32_t ChildIndex = 0;

    /// Where pointers go, as paths of child indices from the lifted widgets: "0,2" is child 2 of the first.
    List<std::string> HighlightedChildrenIndicesForEffect;
};

/// On a widget of a screen, such as a hint or a row of buttons, that a step's pointer must never cover while
/// it shows. Of a label, only its lines are kept clear.
class FTUEKeepClear final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUEKeepClear>& type);
};

/// The pointer that is laid over a widget, with an arrow on one side of it.
class FTUEHighlight final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUEHighlight>& type);

    /// Keeps covering it, also while it is still moving into place.
    void Follow(Handle<Engine::SceneObject> widget);
    /// What the arrow must not hide, in the space of the pointer's parent. Where every side would hide some of it, the
    /// arrow is left out.
    void KeepClearOf(std::vector<Engine::Rect> rects) { _keepClear = std::move(rects); }

private:
    void OnLateUpdate() override;
    void TurnArrowTo(const Optional<Engine::Vec2>& side);

    Handle<Engine::Widget> _arrow;
    Handle<Engine::SceneObject> _widget;
    std::vector<Engine::Rect> _keepClear;
    Optional<Engine::Vec2> _side;
};

}  // namespace Velmora
