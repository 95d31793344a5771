/*
 * Puts the widgets or the battle unit that a tutorial step points at in front of the tutorial's
 * overlay, and later undoes this. LiftWidgets finds the step's screen and its description, and
 * LiftPoints moves or copies what that names into the container, listens for its use and adds the
 * pointers. LiftEntity works on layers and camera depths instead of parents. Each change to the
 * scene adds its own reversal to _undo at the moment it is made, and CleanupPopup runs these
 * backwards. FollowTheScreen relies on the pairs that PlaceOver records.
 */
#include "game/tutorial/overlay/Highlighter.h"

#include <ranges>

#include "core/text/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/controls/Button.h"
#include "game/combat/hud/CombatUISkillButtons.h"
#include "game/shell/camera/MainCamera.h"
#include "game/tutorial/FTUEVocabulary.h"
#include "game/tutorial/WorldEntities.h"
#include "game/tutorial/overlay/FTUEPointsOfInterest.h"
#include "game/tutorial/overlay/PanelPlacement.h"
#include "game/ux/Popups.h"
#include "model/content/TutorialTables.h"

namespace Velmora {

using namespace Engine;

namespace {

Handle<SceneObject> ChildOf(const Handle<SceneObject>& parent, int index) {
    return parent && index >= 0 && index < parent->ChildCount() ? &parent->Child(index) : nullptr;
}

// A screen may carry several descriptions, and ScriptID then picks one counting from 1: "2" gives
// index 1. Text that is no number gives 0 - 1 = -1, which HasIndex refuses, so nothing is lifted.
// A lone description is taken whatever ScriptID says.
Handle<FTUEPointsOfInterest> ChoosePoints(const SceneObject& screen, const Model::FTUE& step) {
    const auto all = screen.GetComponents<FTUEPointsOfInterest>();
    const int index =
        all.Count() == 1 || step.ScriptID.empty() ? 0 : Strings::TryParseInt(step.ScriptID).value_or(0) - 1;
    return all.HasIndex(index) ? all[index] : nullptr;
}

// Gathers the children into a list before any is moved, since moving them changes the parent's
// children and the sibling indices that are compared here.
List<Handle<SceneObject>> RunTimeChildrenOf(const FTUEPointsOfInterest& points) {
    List<Handle<SceneObject>> children;
    if (!points.IsAnyHighlightedObjectDynamicallyAdded || !points.HighlightedObjectParent) return children;
    for (const auto& child : points.HighlightedObjectParent->Children()) {
        if (!points.HighlightedChildrenIndices.Contains(child->SiblingIndex())) continue;
        // Such a holder stays in its row, and its first child is lifted in its stead.
        const bool isHolder =
            Strings::Contains(child->Name(), FTUEVocabulary::GridRearrangeInhibitor) && child->ChildCount() > 0;
        children.Add(isHolder ? &child->Child(0) : child.get());
    }
    return children;
}

/// Nothing for an empty path, which names no widget.
Handle<SceneObject> Resolve(const List<Handle<SceneObject>>& lifted, const std::string& indexPath) {
    if (indexPath.empty()) return nullptr;
    const List<int32_t> indices =
        Strings::Split(indexPath, ',').Select([](const auto& text) { return Strings::ParseInt(text); });
    // The first number indexes the lifted objects, each later one a child of the object before.
    // "1,0,2" is the second lifted object, its first child, and that one's third child. A step
    // that doesn't exist makes the rest null through ChildOf.
    Handle<SceneObject> object = lifted.HasIndex(indices[0]) ? lifted[indices[0]] : nullptr;
    for (const int32_t index : indices | std::views::drop(1)) object = ChildOf(object, index);
    return object;
}

/// Keeps a widget's room in its row or grid, so that its neighbours stay where they are.
Handle<SceneObject> HoldPlaceOf(const Widget& widget) {
    const Handle<Widget> holder = Widget::Create("PlaceHolder", *widget.Owner().Parent());
    holder->SetSizing({Length::Fixed(widget.Size().x), Length::Fixed(widget.Size().y)});
    holder->SetMargin(widget.Margin());
    holder->SetFree(widget.IsFree());
    holder->Owner().SetActive(widget.Owner().IsActiveSelf());
    // Takes the widget's own index, so the room is held at the same place in the order once the
    // widget leaves.
    holder->Owner().SetSiblingIndex(widget.Owner().SiblingIndex());
    return &holder->Owner();
}

}  // namespace

Highlighter::Highlighter(Handle<SceneObject> container, Handle<FTUEHighlight> pointerTemplate)
    : _container(std::move(container)), _pointerTemplate(std::move(pointerTemplate)) {}

void Highlighter::LiftWidgets(const Model::FTUE& step) {
    const Handle<SceneObject> screen = Popups().Owner().FindChild(step.SceneName);
    if (!screen || !screen->IsActiveInHierarchy()) return;
    if (const auto points = ChoosePoints(*screen, step)) {
        _hasPointsOfInterest = true;
        LiftPoints(*points, step);
    }
}

void Highlighter::LiftPoints(const FTUEPointsOfInterest& points, const Model::FTUE& step) {
    Objects lifted = RunTimeChildrenOf(points);
    if (points.ShouldCloneInsteadOfReparent) {
        // When copying, run-time children replace the static objects; when moving, both are
        // lifted, the run-time ones first. The order matters to Resolve: with two run-time
        // children, the first static object has index 2.
        const Objects originals = points.IsAnyHighlightedObjectDynamicallyAdded ? lifted : points.StaticObjects;
        lifted = originals.Select([this](const Handle<SceneObject>& original) { return Clone(*original); });
    } else {
        for (const auto& child : lifted) Move(child, points.SpecialParentToBeReparentedToAfterFTUEStep);
        for (const auto& object : points.StaticObjects) {
            Move(object);
            lifted.Add(object);
        }
    }
    // _reference stays empty here, though HasPointsOfInterest already answers true.
    if (lifted.empty()) return;
    for (const auto& object : lifted) {
        AddButtonListenerForFTUECompletion(*object, step);
        _lifted.Add(object->GetComponent<Widget>());
    }

    // The text's neighbour is the named object, else the chosen child of the named parent, else
    // the first lifted object.
    Handle<SceneObject> reference = points.ReferenceSceneObjectForFTUEPanelOverlapPrevention;
    if (!reference) reference = ChildOf(points.ReferenceParentSceneObjectIfFTUEPanelRelativeToChild, points.ChildIndex);
    _reference = (reference ? reference : lifted.front())->GetComponent<Widget>();

    for (const std::string& path : points.HighlightedChildrenIndicesForEffect) {
        if (const auto widget = Resolve(lifted, path)) AddHighlightEffect(widget);
    }
}

void Highlighter::Move(Handle<SceneObject> object, Handle<SceneObject> returnTo) {
    const Handle<SceneObject> parent = returnTo ? returnTo : object->Parent();
    // Read before the placeholder is inserted at this index, which may shift the object itself.
    const int siblingIndex = object->SiblingIndex();
    const Handle<SceneObject> holder = HoldPlaceOf(*object->GetComponent<Widget>());
    // Needs the object's present parent, so it must come before SetParent. The frame copies that
    // parent even if the object is to return to another one.
    const Handle<SceneObject> frame = StandInFor(*object->Parent()->GetComponent<Widget>());
    object->SetParent(frame.Get(), Keep::Local);

    _undo.Add([=] {
        // Destroyed at once, before the index is restored, so that the placeholder no longer
        // counts among the siblings.
        if (holder) holder->DestroyNow();
        if (object && parent) {
            object->SetParent(parent.Get(), Keep::Local);
            object->SetSiblingIndex(siblingIndex);
        }
        if (frame) frame->DestroyNow();
    });
}

/// In a frame like its parent's, a widget stays where it is with its own layout untouched.
Handle<SceneObject> Highlighter::StandInFor(Widget& parent) {
    const Handle<Widget> frame = Widget::Create("Frame", *_container);
    frame->SetPadding(parent.Padding());
    PlaceOver(*frame, parent);
    return &frame->Owner();
}

void Highlighter::PlaceOver(Widget& placed, Widget& source) {
    placed.Place(RectWithin(*_container->GetComponent<Widget>(), source));
    // For a moved widget the source is its old parent, for a copy it is the original; both stay on
    // the screen below and so show where to go after a resize.
    _placed.Add({&placed, &source});
    _placedFor = Screen::Size();
}

void Highlighter::FollowTheScreen() {
    if (Screen::Size() == _placedFor || !_container) return;
    _placedFor = Screen::Size();
    const Handle<Widget> container = _container->GetComponent<Widget>();
    for (const auto& [placed, source] : _placed) {
        if (!placed || !source) continue;
        // The source is laid out first, so that its rectangle is read for the new size and not the
        // old one.
        source->LayOutNow();
        placed->Place(RectWithin(*container, *source));
    }
}

Handle<SceneObject> Highlighter::Clone(const SceneObject& original) {
    const Handle<SceneObject> copy = Instantiate(original, _container.Get());
    PlaceOver(*copy->GetComponent<Widget>(), *original.GetComponent<Widget>());
    _undo.Add([copy] {
        if (copy) copy->Destroy();
    });
    return copy;
}

void Highlighter::AddButtonListenerForFTUECompletion(const SceneObject& object, const Model::FTUE& step) {
    const auto notice = [this](const auto&...) { _wasUsed = true; };
    // Skill buttons take precedence over a plain button inside the same object. An object with
    // neither leaves _isListening as it was, and using any one of several lifted objects is enough
    // to set _wasUsed.
    if (const auto skills = object.GetComponent<Combat::CombatUISkillButtons>()) {
        const bool selectingIsEnough = Strings::Contains(step.SpecialCondition, FTUEVocabulary::SelectSkill);
        (selectingIsEnough ? skills->OnSelectSkill : skills->OnConfirmSkill).Add(this, notice);
        _isListening = true;
    } else if (const auto button = object.GetComponentInChildren<Button>()) {
        button->Clicked.Add(this, notice);
        _isListening = true;
    }
}

void Highlighter::AddHighlightEffect(Handle<SceneObject> widget) {
    const Handle<FTUEHighlight> pointer = Instantiate(_pointerTemplate, _container.Get());
    pointer->Follow(std::move(widget));
    _pointers.Add(pointer);
    _undo.Add([pointer] {
        if (pointer) pointer->Owner().DestroyNow();
    });
}

void Highlighter::KeepPointersClearOf(const std::vector<Rect>& rects) {
    for (const Handle<FTUEHighlight>& pointer : _pointers) {
        if (pointer) pointer->KeepClearOf(rects);
    }
}

void Highlighter::LiftEntity(const WorldEntity& entity, float popupDepth, bool isForced) {
    if (!entity.IsInBattle) return;
    // With the popup at depth 10, the overlay's camera gets 11 and the figure's 12.
    const MainCamera& rig = *MainCamera::Instance();
    // The unit is drawn last, over its own overlay.
    Raise(entity.Figure, "FTUECharacterOverlay", rig.FTUECamera, popupDepth + 2);
    Raise(entity.Overlay, "FTUEUIOverlay", rig.FTUEUIOverlayCamera, popupDepth + 1);
    if (isForced || !entity.Overlay) return;

    // Raised, it lies over the input blocker too.
    for (const Handle<Raycaster>& raycaster : entity.Overlay->GetComponentsInChildren<Raycaster>()) {
        // The earlier state is captured before disabling, so a raycaster that was already off
        // stays off after cleanup.
        _undo.Add([raycaster, wasEnabled = raycaster->IsEnabled()] {
            if (raycaster) raycaster->SetEnabled(wasEnabled);
        });
        raycaster->SetEnabled(false);
    }
}

/// The parts of a unit lie on several layers, and each gets its own back.
void Highlighter::Raise(Handle<SceneObject> object, std::string_view layer, Handle<Camera> camera, float depth) {
    if (!object) return;
    List<std::pair<Handle<SceneObject>, int>> layers;
    object->Walk(Inactive::Include, [&](SceneObject& part) { layers.Add({&part, part.Layer()}); });
    object->SetLayerRecursively(Layers::Get(layer));

    // The exchange sets the new depth right here, while the closure is built, and keeps the old
    // one for the undo.
    _undo.Add([layers, camera, ownDepth = std::exchange(camera->Depth, depth)] {
        for (const auto& [part, ownLayer] : layers) {
            if (part) part->SetLayer(ownLayer);
        }
        if (camera) camera->Depth = ownDepth;
    });
}

void Highlighter::CleanupPopup() {
    _placed.clear();
    _lifted.clear();
    _pointers.clear();
    // The list is emptied before it runs, so a second call undoes nothing. Backwards matters where
    // two changes touch the same thing: if a depth went from 0 to 5 and then to 6, the later step
    // restores 5 and the earlier one then 0.
    const List<Action<>> undo = std::exchange(_undo, {});
    for (const Action<>& step : undo | std::views::reverse) step();
}

}  // namespace Velmora
