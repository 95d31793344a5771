/*
 * Turns a path or a widget into a point on the screen and feeds mouse, wheel, key and text events
 * there, running frames so that the engine handles them. A target is first resolved to candidates,
 * then each is tested for being visible, and `Reach` probes it for a point where a press arrives.
 * Queries stop at one of these stages, while actions go through `Aim`, which insists on exactly
 * one reachable widget. The pointer's last position is kept between calls, so that a drag and a
 * release continue from where the press was.
 */
#include "support/engine/UiDriver.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerSurface.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/graphics/Label.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr int c_dragFrames = 6;
constexpr int c_restFrames = 8;
// Ends the scrolling for a widget that the wheel cannot bring into view; `Aim` then reports why.
constexpr int c_mostNotches = 1000;

// The last name must be the object's own; the rest may match any ancestor, so levels can be
// skipped: "ShopPopup/Buy" also finds a Buy inside "ShopPopup/Offer 2". Trying every ancestor
// matters when a nearer one has the right name but the wrong parents. What is left at the front
// may also be the name of the scene.
bool Matches(const SceneObject& object, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash, npos + 1 wraps round to 0 and the whole path is compared.
    if (object.Name() != path.substr(slash + 1)) return false;
    if (slash == path.npos) return true;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent())
        if (Matches(*above, path.substr(0, slash))) return true;
    return object.GetScene().Name() == path.substr(0, slash);
}

std::vector<Handle<Widget>> Candidates(const UiTarget& target) {
    // Brings the layout up to date, since all that follows reads rectangles on the screen.
    Canvas::RefreshAll();
    // A target made from an object with a widget means that very one, even if others share its
    // path.
    if (target.Widget) return {target.Widget};
    // Inactive widgets are included so that a failure can say that the widget is hidden rather
    // than missing.
    auto widgets = Scenes::FindComponents<Widget>(Inactive::Include);
    std::erase_if(widgets,
                  [&](const Handle<Widget>& w) { return w->IsBeingDestroyed() || !Matches(w->Owner(), target.Path); });
    return widgets;
}

/// What the screen and the masks above it leave of the widget.
Rect VisibleRect(const Widget& widget) {
    Rect rect = widget.ScreenRect().Intersection(Rect::FromCorners({}, Screen::Size()));
    // Starts at the parent, because a widget's clip applies to its children and not to itself.
    for (const Widget* above = widget.Parent(); above; above = above->Parent())
        for (const WidgetPart* part : above->Parts())
            if (part->ChildClip()) rect = rect.Intersection(above->ScreenRect());
    return rect;
}

/// Empty when it is shown.
std::string WhyUnseen(const Widget& widget) {
    const Handle<Canvas> root = widget.RootCanvas();
    if (!widget.Owner().IsActiveInHierarchy()) return "is hidden: it is inactive";
    if (!root) return "is hidden: it is on no canvas";
    if (const auto camera = root->EventCamera(); camera && !camera->IsActiveAndEnabled())
        return "is hidden: its camera is off";

    // Opacity multiplies down the tree: three parts at 0.2 each leave 0.008, which counts as faded
    // out.
    float alpha = 1;
    for (const Widget* above = &widget; above; above = above->Parent()) {
        if (const auto canvas = above->GetComponent<Canvas>(); canvas && !canvas->IsEnabled())
            return "is hidden: its canvas is off";
        for (const WidgetPart* part : above->Parts()) alpha *= part->Tint().A;
    }
    if (alpha < 0.01f) return "is hidden: it is faded out";
    if (widget.ScreenRect().IsEmpty()) return "is hidden: it has no size";
    return VisibleRect(widget).IsEmpty() ? "is off screen" : "";
}

// Either a point to press or, when `Obstacle` is not empty, the reason why there is none; `Point`
// means nothing then.
struct Approach {
    Vec2 Point;
    std::string Obstacle;
};

/// A press reaches a widget when it lands on it or on something inside it, or passes through it to a handler above it.
Approach Reach(const Widget& widget) {
    if (std::string unseen = WhyUnseen(widget); !unseen.empty()) return {{}, std::move(unseen)};
    const SceneObject& wanted = widget.Owner();
    const auto reaches = [&](const SceneObject* hit) {
        // The press landed on an ancestor, having passed through the widget. That counts only if
        // the ancestor handles the pointer and the widget itself does not.
        if (hit && wanted.IsWithin(*hit) && hit != &wanted) return !HandlesPointer(wanted) && HandlesPointer(*hit);
        while (hit && hit != &wanted && !(HandlesPointer(*hit) && HandlesPointer(wanted))) hit = hit->Parent();
        // The climb ends at the wanted object when the hit was on it or inside it, as with the
        // label of a button. It stops early at an inner handler if the wanted object is a handler
        // too, because the inner one would take the press. Hitting nothing gives false.
        return hit == &wanted;
    };

    const Rect rect = VisibleRect(widget);
    // Tries 25 points, the middle first and the edges last, so a widget that is partly covered can
    // still be pressed: at a width of 100 the columns are 50, 25, 75, 4 and 96.
    for (const float y : {0.5f, 0.25f, 0.75f, 0.04f, 0.96f})
        for (const float x : {0.5f, 0.25f, 0.75f, 0.04f, 0.96f})
            if (const Vec2 point = rect.Min() + rect.Size() * Vec2(x, y); reaches(PickAt(point).Object.Get()))
                return {point, ""};

    // Only the centre is asked for the reason. An ancestor, the widget itself or nothing at that
    // point is no cover.
    const Handle<SceneObject> top = PickAt(rect.Center()).Object;
    return {{}, top && !wanted.IsWithin(*top) ? "is covered by " + top->Path() : "takes no pointer events"};
}

}  // namespace

// Keeps the path as well, for the messages and for the search when the object has no widget.
UiTarget::UiTarget(const SceneObject& object) : Path(object.Path()), Widget(object.GetComponent<Engine::Widget>()) {}

Handle<Widget> UiDriver::Find(const UiTarget& target) const {
    const auto widgets = Candidates(target);
    if (widgets.empty()) throw UiFailure("There is no widget " + target.Path);
    const auto shown = std::ranges::find_if(widgets, [](const Handle<Widget>& w) { return WhyUnseen(*w).empty(); });
    if (shown != widgets.end()) return *shown;
    // With none shown, an active one is preferred to the first, as its reason for being unseen
    // tells more than that it is inactive.
    const auto active = std::ranges::find_if(widgets, [](const Handle<Widget>& w) { return w->IsActiveAndEnabled(); });
    return active != widgets.end() ? *active : widgets.front();
}

bool UiDriver::IsShown(const UiTarget& target) const {
    return std::ranges::any_of(Candidates(target), [](const Handle<Widget>& w) { return WhyUnseen(*w).empty(); });
}

// One reachable candidate is enough here, so this can be true where `Aim` throws because several
// are.
bool UiDriver::CanTap(const UiTarget& target) const {
    return std::ranges::any_of(Candidates(target), [](const Handle<Widget>& w) { return Reach(*w).Obstacle.empty(); });
}

float UiDriver::OpacityOf(const UiTarget& target) const {
    float opacity = 1;
    for (const SceneObject* above = &Find(target)->Owner(); above; above = above->Parent()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        if (const auto group = above->GetComponent<WidgetGroup>()) opacity *= group->Alpha();
    }
    return opacity;
}

Vec2 UiDriver::Aim(const UiTarget& target) const {
    std::vector<Vec2> points;
    for (const Handle<Widget>& widget : Candidates(target))
        if (const Approach approach = Reach(*widget); approach.Obstacle.empty()) points.push_back(approach.Point);
    // Only reachable widgets count as rivals: two with the same path are fine while one of them is
    // hidden or covered.
    if (points.size() > 1) throw UiFailure(target.Path + " fits " + std::to_string(points.size()) + " widgets");
    if (points.size() == 1) return points.front();
    const Handle<Widget> widget = Find(target);
    throw UiFailure(widget->Owner().Path() + " " + Reach(*widget).Obstacle);
}

void UiDriver::WaitFor(const UiTarget& target, double seconds) {
    // After a timeout `Aim` is called for its exception, which names the obstacle.
    if (!_engine.RunUntil([&] { return CanTap(target); }, seconds)) Aim(target);
}

std::string UiDriver::TextOf(const UiTarget& target) const {
    const Handle<Label> label = Find(target)->GetComponentInChildren<Label>();
    if (!label) throw UiFailure(target.Path + " has no label");
    return label->Text();
}

std::string UiDriver::ShownTextOf(const UiTarget& target) const {
    std::string text = TextOf(target);
    // `toupper` is undefined for negative values, which a plain char can hold, hence the cast.
    if (Find(target)->GetComponentInChildren<Label>()->Capitals())
        std::ranges::transform(text, text.begin(), [](char c) { return std::toupper(static_cast<unsigned char>(c)); });
    return text;
}

std::vector<Handle<Label>> UiDriver::ShownLabels() const {
    Canvas::RefreshAll();
    std::vector<Handle<Label>> shown;
    for (const Handle<Label>& label : Scenes::FindComponents<Label>())
        if (label->IsEnabled() && WhyUnseen(label->GetWidget()).empty()) shown.push_back(label);
    return shown;
}

std::vector<std::string> UiDriver::WordsOn(const SceneObject& root,
                                           const std::function<bool(const SceneObject&)>& leaveOut) const {
    Canvas::RefreshAll();
    std::vector<std::string> words;
    for (const Handle<Label>& label : root.GetComponentsInChildren<Label>()) {
        if (label->IsEnabled() && !label->Text().empty() && WhyUnseen(label->GetWidget()).empty() &&
            !leaveOut(label->Owner()))
            words.push_back(label->Text());
    }
    return words;
}

std::vector<std::string> UiDriver::BrokenLabels() const {
    std::vector<std::string> broken;
    for (const Handle<Label>& label : ShownLabels()) {
        if (label->IsTruncated() || label->Text().find("###") != std::string::npos)
            broken.push_back(label->Owner().Path() + ": " + label->Text());
    }
    return broken;
}

std::vector<std::string> UiDriver::ClippedWidgets(const SceneObject& root) const {
    Canvas::RefreshAll();
    // In pixels, for rounding: an edge at -0.5 passes and one at -1.5 is reported.
    constexpr float c_tolerance = 1;
    // A mask leaves what it clips to scrolling, and a canvas in the world moves with what it marks.
    const auto isOutsideTheLayout = [](const Widget& widget) {
        for (const Widget* above = &widget; above; above = above->Parent()) {
            if (const auto canvas = above->GetComponent<Canvas>(); canvas && canvas->Mode == CanvasMode::World)
                return true;
            // The widget's own mask clips only what is below it, so the widget itself still
            // belongs to the layout.
            if (above == &widget) continue;
            for (const WidgetPart* part : above->Parts())
                if (part->ChildClip()) return true;
        }
        return false;
    };
    std::vector<std::string> clipped;
    for (const Handle<Widget>& widget : root.GetComponentsInChildren<Widget>()) {
        const auto label = widget->GetComponent<Label>();
        const bool hasText = label && label->IsEnabled() && !label->Text().empty();
        if (!hasText && !HandlesPointer(widget->Owner())) continue;
        // A widget wholly off the screen counts as unseen, so only those that the edge cuts in two
        // are reported.
        if (!WhyUnseen(*widget).empty() || isOutsideTheLayout(*widget)) continue;
        const Rect rect = widget->ScreenRect();
        const bool isInside = glm::all(glm::greaterThanEqual(rect.Min(), Vec2(-c_tolerance))) &&
                              glm::all(glm::lessThanEqual(rect.Max(), Vec2(Screen::Size()) + c_tolerance));
        if (!isInside) clipped.push_back(widget->Owner().Path());
    }
    return clipped;
}

void UiDriver::Hold(const UiTarget& target, double seconds) {
    PressAt(Aim(target));
    _engine.RunFor(seconds);
    Release();
}

void UiDriver::Drag(const UiTarget& target, Vec2 offset) {
    PressAt(Aim(target));
    // `PressAt` has just set `_pointer`, so the offset counts from the point that was pressed.
    MoveTo(_pointer + offset, c_dragFrames);
    _engine.RunFrames(c_restFrames);
    Release();
}

void UiDriver::ScrollTo(const UiTarget& target) {
    // `Find` and not `Aim`, which would throw for a widget still scrolled out of sight.
    const Handle<Widget> widget = Find(target);
    const Handle<ScrollView> view = widget->GetComponentInParent<ScrollView>();
    if (!view) throw UiFailure(target.Path + " is in no scroll view");

    const Rect window = view->GetWidget().ScreenRect();
    // The wheel acts on what lies under the pointer, so the pointer goes over the view first.
    MoveTo(window.Center());
    for (int notch = 0; notch < c_mostNotches && !window.Contains(widget->ScreenRect().Center()); ++notch) {
        const Vec2 away = widget->ScreenRect().Center() - window.Center();
        // One notch a frame, with the direction worked out anew each time, so overshooting turns
        // it back. A widget below the window has a negative `away.y` and gets -1; one to the right
        // of a horizontal view gets -1 too.
        Input::Feed(MouseWheelEvent{{0, view->Horizontal ? -Sign(away.x) : Sign(away.y)}});
        _engine.RunFrame();
    }
    // Passes the widget and not the path, so that the one scrolled to is checked, and throws if it
    // still cannot be pressed.
    Aim(widget);
}

void UiDriver::Type(const UiTarget& target, const std::string& text) {
    Tap(target);
    if (!Keyboard::Handler()) throw UiFailure(target.Path + " does not take the keyboard");
    // Selects the old text, so that the text event replaces it.
    PressKey(Key::A, {.Control = true});
    Input::Feed(TextEvent{text});
    _engine.RunFrame();
}

void UiDriver::PressKey(Key key, KeyModifiers modifiers) {
    // Down and up fall in separate frames, so the engine sees the key held for one.
    for (const bool pressed : {true, false}) {
        Input::Feed(KeyEvent{key, pressed, false, modifiers});
        _engine.RunFrame();
    }
}

void UiDriver::TapAt(Vec2 point) {
    PressAt(point);
    Release();
}

void UiDriver::PressAt(Vec2 point) {
    _pointer = point;
    // The move comes before the button, so that the pointer is already over the target when the
    // press arrives.
    Input::Feed(MouseMoveEvent{point});
    Input::Feed(MouseButtonEvent{point, MouseButton::Left, true});
    _engine.RunFrame();
}

void UiDriver::MoveTo(Vec2 point, int frames) {
    for (int left = frames; left > 0; --left) {
        // Covers an equal part of the way each frame and lands on the point: from 0 to 60 in 3
        // frames it takes a third, a half and then all of the rest, giving 20, 40 and 60. With 0
        // frames nothing moves.
        _pointer = Lerp(_pointer, point, 1.f / static_cast<float>(left));
        Input::Feed(MouseMoveEvent{_pointer});
        _engine.RunFrame();
    }
}

void UiDriver::Release() {
    Input::Feed(MouseButtonEvent{_pointer, MouseButton::Left, false});
    _engine.RunFrame();
}

}  // namespace Testing
