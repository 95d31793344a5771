/*
 * Keeps a pointer over its widget and turns the pointer's arrow to a side where it hides nothing
 * important. Each late update measures the widget in the space of the pointer's parent, lays the
 * pointer over it and asks PointerSide for a side. The other two types carry only data and a mark,
 * which other code reads.
 */
#include "game/tutorial/overlay/FTUEPointsOfInterest.h"

#include <cmath>

#include "core/types/Describe.h"
#include "engine/ui/Widget.h"
#include "game/tutorial/overlay/PanelPlacement.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(FTUEPointsOfInterest) {
    type.Base<Component>()
        .FIELDS(StaticObjects, IsAnyHighlightedObjectDynamicallyAdded, HighlightedObjectParent)
        .FIELDS(HighlightedChildrenIndices, SpecialParentToBeReparentedToAfterFTUEStep, ShouldCloneInsteadOfReparent)
        .FIELDS(ReferenceSceneObjectForFTUEPanelOverlapPrevention, ReferenceParentSceneObjectIfFTUEPanelRelativeToChild)
        .FIELDS(ChildIndex, HighlightedChildrenIndicesForEffect);
}

DESCRIBE(FTUEKeepClear) {
    type.Base<Component>();
}

DESCRIBE(FTUEHighlight) {
    type.Base<Component>().REQUIRED_FIELDS(_arrow);
}

void FTUEHighlight::Follow(Handle<SceneObject> widget) {
    _widget = std::move(widget);
    // Placed at once, without waiting for the next late update at the old place.
    OnLateUpdate();
}

void FTUEHighlight::OnLateUpdate() {
    if (!_widget) return;
    Widget& own = *GetComponent<Widget>();
    const Rect target = RectWithin(*own.Parent(), *_widget->GetComponent<Widget>());
    own.Place(target);
    TurnArrowTo(PointerSide(target, _arrow->Size(), own.Parent()->LocalRect(), _keepClear));
}

/// The arrow stands on its pivot, in the middle of one of the widget's edges, and turns about it.
void FTUEHighlight::TurnArrowTo(const Optional<Vec2>& side) {
    // The active flag is compared as well, because _side starts empty: a first call without a side
    // must still hide an arrow that is on.
    if (side == _side && _arrow->Owner().IsActiveSelf() == bool(side)) return;
    _side = side;
    _arrow->Owner().SetActive(bool(side));
    if (!side) return;
    // A side of (0, 1) anchors the arrow at (0.5, 1) with no turn; (1, 0) anchors it at (1, 0.5),
    // turned by -90 degrees.
    _arrow->SetAnchor(Alignment::At(0.5f + side->x / 2, 0.5f + side->y / 2));
    _arrow->Owner().SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(-side->x, side->y))});
}

}  // namespace Velmora
