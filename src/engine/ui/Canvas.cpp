/*
 * Sizes, lays out and paints the enabled canvases and finds the widget under a pointer. OnEnable
 * enters a canvas in a list kept per host, and RefreshAll goes through that list in the layout
 * phase, having each surface lay out its widgets before it paints them. A canvas nested in another
 * paints nothing itself and takes its camera and scale factor from the outer one. Hit tests
 * refresh their surface first, so they see the current layout.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/types/Describe.h"
#include "engine/input/PointerSurface.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSurface.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Host.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/ui/graphics/Painter.h"

namespace Engine {
namespace {

/// How far in front of an overlay its rays begin.
constexpr float c_overlayRayLength = 10'000;

// The plain pointers hold because OnDisable takes out what OnEnable put in.
struct Canvases {
    std::vector<Canvas*> Enabled;
};

const FrameHook s_refresh{Phase::Layout, &Canvas::RefreshAll};

/// Whether the groups and raycasters above a widget let pointers reach it.
bool IsReachable(const Widget& widget) {
    // The walk goes on to the top: one disabled raycaster or closed group anywhere above is enough
    // to refuse, and so is finding no raycaster at all.
    bool hasRaycaster = false;
    for (const Widget* above = &widget; above; above = above->Parent()) {
        const auto* group = above->Owner().FindComponent<WidgetGroup>();
        const auto* raycaster = above->Owner().FindComponent<Raycaster>();
        if ((group && group->IsEnabled() && !group->TakesPointer) || (raycaster && !raycaster->IsEnabled()))
            return false;
        hasRaycaster |= raycaster != nullptr;
    }
    return hasRaycaster;
}

bool StopsPointer(const Widget& widget) {
    return widget.Blocks || std::ranges::any_of(widget.Parts(), &WidgetPart::BlocksPointer) ||
           HandlesPointer(widget.Owner());
}

}  // namespace

/// The canvas as the renderer and the pointers see it.
class Canvas::Surface final : public DrawSurface, public PointerSurface {
public:
    explicit Surface(Canvas& canvas) : _canvas(canvas) {}

    void Refresh() {
        // The outer canvas draws these widgets, so anything painted before this one was nested has
        // to go.
        if (_canvas.Outer()) return _painter.Clear();
        _canvas._widget->LayOutNow();
        _painter.Refresh(*_canvas._widget, _canvas.FillsScreen() ? OnScreen() : InWorld());
    }

    SurfacePlacement Placement() const override {
        // The space keeps its default for an overlay, and also for a canvas in camera mode that
        // has no camera.
        SurfacePlacement placement{.SortOrder = _canvas.SortOrder, .Layer = _canvas.Owner().Layer()};
        if (_canvas.Mode == CanvasMode::World) {
            placement.Space = SurfaceSpace::World;
            placement.Matrix = _canvas.Owner().LocalToWorld();
        } else if (const Camera* camera = _canvas.EventCamera().Get()) {
            placement.Space = SurfaceSpace::Camera;
            placement.Camera = camera;
        }
        return placement;
    }

    const DrawList& Geometry() override { return _painter.Geometry(); }

    PointerHit HitTest(Vec2 point) override {
        PointerHit hit{.Camera = _canvas.EventCamera(), .SortOrder = _canvas.SortOrder};
        if (hit.Camera && !hit.Camera->IsActiveAndEnabled()) return {};
        if (_canvas.Mode == CanvasMode::World) {
            const SceneObject& plane = _canvas.Owner();
            // What the camera does not show cannot be hit through it.
            if (!hit.Camera || !hit.Camera->CullingMask.Contains(plane.Layer())) return {};
            const Ray ray = hit.Camera->ScreenToRay(point);
            hit.Distance = ray.HitPlane(plane.Position(), plane.Forward());
            if (!hit.Distance) return {};
            // From here on the point is in the canvas's own units instead of screen pixels.
            point = plane.InverseTransformPoint(ray.At(*hit.Distance));
        }

        Refresh();
        for (const Handle<Widget>& widget : _painter.WidgetsAt(point)) {
            // A widget that lets pointers through, or that is out of reach, leaves the hit to the
            // next one at that point. If none takes it, the result has no object.
            if (!StopsPointer(*widget) || !IsReachable(*widget)) continue;
            hit.Object = &widget->Owner();
            break;
        }
        return hit;
    }

private:
    Painter::Setup OnScreen() const {
        const Rect viewport = _canvas.Viewport();
        const float scale = _canvas.ScaleFactor();
        return {scale, viewport.Center(), scale, viewport};
    }

    /// Text is drawn for about the size at which the camera shows it.
    Painter::Setup InWorld() const {
        const Handle<Camera> camera = _canvas.EventCamera();
        if (!camera) return {};
        const SceneObject& plane = _canvas.Owner();
        const Vec3 origin = camera->WorldToScreen(plane.Position());
        // Measures how many pixels one unit of the canvas covers: a second point lies one scaled
        // unit along the camera's up direction, and if the two land at heights 500 and 502, the
        // density is 2 before it is quantized. A canvas whose origin is not beyond the near plane
        // gets 1, as its projection means nothing.
        const Vec3 unit = camera->WorldToScreen(plane.Position() + camera->Owner().Up() * plane.WorldScale().y);
        return {.Density = origin.z > camera->Near ? Painter::Quantize(std::abs(unit.y - origin.y)) : 1};
    }

    Canvas& _canvas;
    Painter _painter;
};

DESCRIBE(Canvas) {
    type.Base<Component>().FIELDS(Mode, WorldCamera, PlaneDistance, SortOrder);
}

DESCRIBE(CanvasScaler) {
    type.Base<Component>().FIELDS(ReferenceResolution);
}

DESCRIBE(Raycaster) {
    type.Base<Component>();
}

Canvas::Canvas() : _surface(std::make_unique<Surface>(*this)) {}
// Defined here because destroying the surface needs its full type, which the header only declares.
Canvas::~Canvas() = default;

void Canvas::OnCreate() {
    _widget = Owner().GetOrAddComponent<Widget>();
    // This link is how Outer recognises a canvas while it climbs the widgets.
    _widget->_canvas = this;
}

void Canvas::OnEnable() {
    PerHost<Canvases>().Enabled.push_back(this);
    _surface->Show();
    _surface->Open();
    FitToScreen();
    _widget->InvalidatePicture();
}

void Canvas::OnDisable() {
    std::erase(PerHost<Canvases>().Enabled, this);
    _surface->Hide();
    _surface->Close();
    if (_widget) _widget->InvalidatePicture();
}

void Canvas::RefreshAll() {
    const std::vector<Canvas*>& canvases = PerHost<Canvases>().Enabled;
    if (canvases.empty()) return;
    // Taken before painting, so that a different number afterwards shows that the atlas was
    // emptied on the way.
    const int generation = Painter::Atlas().Generation();
    const auto refresh = [&] {
        for (Canvas* canvas : canvases) Guarded([&] { canvas->_surface->Refresh(); });
    };
    refresh();
    // An atlas that ran full has dropped the glyphs of those that were painted before.
    if (Painter::Atlas().Generation() != generation) refresh();
    // Comes after both passes so that the glyphs added by either are included.
    Painter::UploadAtlas();
}

const DrawList& Canvas::Geometry() const {
    return _surface->Geometry();
}

// Finds the nearest canvas above, not the outermost; Root, EventCamera and ScaleFactor climb on by
// calling themselves on it. A canvas in the world stands on its own, whatever is above it.
Canvas* Canvas::Outer() const {
    if (Mode == CanvasMode::World || !_widget) return nullptr;
    for (const Widget* above = _widget->Parent(); above; above = above->Parent())
        if (above->_canvas) return above->_canvas.Get();
    return nullptr;
}

Canvas& Canvas::Root() {
    Canvas* outer = Outer();
    return outer ? outer->Root() : *this;
}

Handle<Camera> Canvas::EventCamera() const {
    if (const Canvas* outer = Outer()) return outer->EventCamera();
    if (Mode == CanvasMode::Overlay) return {};
    // The main camera steps in only for a canvas in the world. In camera mode an empty result
    // makes the canvas behave as an overlay.
    return Mode == CanvasMode::World && !WorldCamera ? Camera::Main() : WorldCamera;
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    const Handle<Camera> camera = EventCamera();
    return camera ? camera->WorldToScreen(world) : world;
}

Ray Canvas::ScreenToRay(Vec2 screenPoint) const {
    const Handle<Camera> camera = EventCamera();
    // An overlay's world units are pixels, so the screen point serves as the ray's x and y.
    return camera ? camera->ScreenToRay(screenPoint) : Ray{Vec3(screenPoint, -c_overlayRayLength)};
}

Rect Canvas::Viewport() const {
    const Handle<Camera> camera = EventCamera();
    const PixelRect pixels = camera ? camera->Pixels() : PixelRect{0, 0, Screen::Width(), Screen::Height()};
    const Vec2 corner(pixels.X, pixels.Y);
    // At least one pixel each way, since the canvas size is divided by later on.
    return Rect::FromCorners(corner, corner + glm::max(Vec2(pixels.Width, pixels.Height), 1.f));
}

float Canvas::ScaleFactor() const {
    if (const Canvas* outer = Outer()) return outer->ScaleFactor();
    const auto* scaler = Owner().FindComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled() || Mode == CanvasMode::World) return _scaleFactor;
    const Vec2 fit = Viewport().Size() / scaler->ReferenceResolution;
    // The smaller ratio lets the whole reference fit: 2560 x 1080 pixels against 1920 x 1080 give
    // 1.33 and 1, so the scale is 1 and the canvas is 2560 units wide.
    return std::min(fit.x, fit.y);
}

void Canvas::FitToScreen() {
    if (!FillsScreen()) return;
    const Rect viewport = Viewport();
    // Stored, so the canvas keeps this scale if its scaler is disabled later.
    _scaleFactor = ScaleFactor();

    Widget::Box& box = _widget->_box;
    box.AnchorMin = box.AnchorMax = box.Pivot = Vec2(0.5f);
    box.Sizing = {};
    box.SizeDelta = viewport.Size() / _scaleFactor;
    _widget->Refresh();

    Vec3 position(viewport.Center(), 0);
    Quat rotation;
    float unit = _scaleFactor;
    if (const Handle<Camera> camera = EventCamera()) {
        // A camera below the canvas would move along with it, and each placement would call for
        // another. The size is set by now, but the pose is left alone.
        if (camera->Owner().IsWithin(Owner())) return;
        position = camera->ViewportToWorld({0.5f, 0.5f, PlaneDistance});
        rotation = camera->Owner().Rotation();
        // From the middle of the view to its top edge is half its height. If that is 5 and the
        // canvas is 1000 units high, a unit is 0.01.
        unit = 2 * glm::distance(position, camera->ViewportToWorld({0.5f, 1, PlaneDistance})) / box.SizeDelta.y;
    }
    Place(position, rotation, unit);
}

// Takes a pose in world terms and turns it into one relative to the parent, undoing the parent's
// scale: a unit of 1 below a parent scaled by 2 becomes 0.5. The lower bound avoids dividing by a
// scale of zero.
void Canvas::Place(Vec3 position, Quat rotation, float unit) {
    Vec3 scale(unit);
    if (const SceneObject* parent = Owner().Parent()) {
        position = parent->InverseTransformPoint(position);
        rotation = Inverse(parent->Rotation()) * rotation;
        scale /= glm::max(glm::abs(parent->WorldScale()), 1e-6f);
    }
    SceneObject& self = Owner();
    // A canvas already in place leaves its object untouched.
    if (position != self.LocalPosition() || rotation != self.LocalRotation() || scale != self.LocalScale())
        self.SetLocalPose(position, rotation, scale);
}

}  // namespace Engine
