#pragma once

#include <memory>

#include "core/types/Enums.h"
#include "engine/ui/Widget.h"

namespace Engine {

struct DrawList;

enum class CanvasMode {
    /// Over everything. World units are pixels.
    Overlay,
    /// Fills the view of its camera and is drawn right after it; an overlay while it has no camera.
    Camera,
    /// An object among others, as large as its widget and its scale say.
    World,
};
ENUM_NAMES(CanvasMode, Overlay, Camera, World);

/// Lays out and draws the widgets below it, in as few batches as their textures allow and only when one has changed.
/// Disabling it hides them and stops their input. On a widget within another canvas, that is all it does.
class Canvas final : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& type);

    Canvas();
    ~Canvas() override;

    CanvasMode Mode = CanvasMode::Overlay;
    /// For a canvas in the world, the camera that pointers look through: the main one when empty. A camera must not be
    /// below its own canvas.
    Handle<Camera> WorldCamera;
    /// How far in front of its camera the canvas stands, for the sake of 3D things placed on its widgets.
    float PlaneDistance = 10;
    int SortOrder = 0;

    /// Pixels to a unit.
    float ScaleFactor() const;
    /// Lasts while no enabled scaler decides it.
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    /// The outermost canvas, which does the drawing.
    Canvas& Root();
    /// The camera that its world positions are seen through; empty for an overlay.
    Handle<Camera> EventCamera() const;
    Vec2 WorldToScreen(Vec3 world) const;
    Ray ScreenToRay(Vec2 screenPoint) const;

    /// Brings layout and geometry of every canvas up to date; each frame does so before it is drawn.
    static void RefreshAll();
    const DrawList& Geometry() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Widget;
    class Surface;

    Canvas* Outer() const;
    bool FillsScreen() const { return Mode != CanvasMode::World && !Outer(); }
    Rect Viewport() const;
    void FitToScreen();
    void Place(Vec3 position, Quat rotation, float unit);

    float _scaleFactor = 1;
    Handle<Widget> _widget;
    std::unique_ptr<Surface> _surface;
};

/// Scales its canvas so that the reference resolution just fits; the canvas grows beyond it in the other direction.
class CanvasScaler final : public Component {
public:
    static void Describe(TypeBuilder<CanvasScaler>& type);

    Vec2 ReferenceResolution{1920, 1080};
};

/// While it is enabled, the canvas on its object takes pointer events.
class Raycaster final : public Component {
public:
    static void Describe(TypeBuilder<Raycaster>& type);
};

}  // namespace Engine
