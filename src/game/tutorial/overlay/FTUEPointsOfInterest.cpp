#include "game/tutorial/overlay/FTUEPointsOfInterest.h"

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
    type.Base<Component>();
}

void FTUEHighlight::Follow(Handle<SceneObject> widget) {
    _widget = std::move(widget);
    OnLateUpdate();
}

void FTUEHighlight::OnLateUpdate() {
    if (!_widget) return;
    Widget& own = *GetComponent<Widget>();
    own.Place(RectWithin(*own.Parent(), *_widget->GetComponent<Widget>()));
}

}  // namespace Velmora
