#pragma once

#include <vector>

#include "engine/ui/Widget.h"
#include "engine/ui/graphics/UiMesh.h"

namespace Engine {

class GlyphAtlas;

/// Turns a tree of widgets into one draw list, and remembers where each of them lies for hit-testing. Its space is
/// flat: pixels for a canvas on the screen, the canvas's own units for one in the world.
class Painter {
public:
    struct Setup {
        /// From the root widget's space to the painter's.
        float Scale = 1;
        Vec2 Origin;
        /// Pixels to a unit of the root widget.
        float Density = 1;
        /// Nothing is drawn outside it, and edges are put on whole pixels. Empty in the world.
        Rect Screen;

        bool operator==(const Setup&) const = default;
    };

    /// The glyphs and the solid spot that all canvases share.
    static GlyphAtlas& Atlas();
    static void UploadAtlas();
    /// To half-octave steps, leaning to the sharper one.
    static float Quantize(float scale);

    /// Does nothing when nothing has changed.
    void Refresh(Widget& root, const Setup& setup);
    void Clear();
    const DrawList& Geometry() const { return _list; }
    /// The widgets under a point, topmost first.
    std::vector<Handle<Widget>> WidgetsAt(Vec2 point) const;

    // For the parts of the widget being painted, whose meshes have their origin at its bottom left corner.

    Vec2 Size() const { return _current.Size; }
    /// The size that puts the far edges on whole pixels too.
    Vec2 SnappedSize() const { return _current.SnappedSize; }
    /// Pixels to a unit. It moves in coarse steps while a widget is scaled, so that meshes and glyphs can be kept.
    float Density() const { return _current.Density; }
    /// Whether the widget, grown by a margin, shows at all.
    bool IsVisible(float margin) const;
    /// Without a texture, the mesh's coordinates are those of the atlas. `tint` multiplies the widget's for this mesh
    /// alone.
    void Draw(const UiMesh& mesh, const Rect& bounds, Color tint = Color::White, const Shared<Texture>& texture = {},
              const Shared<Material>& material = {});
    void FillRect(const Rect& rect, Color color);

private:
    struct Affine {
        Vec2 X{1, 0}, Y{0, 1}, Origin;

        Vec2 operator()(Vec2 point) const { return Origin + X * point.x + Y * point.y; }
        Affine Then(const SceneObject& child) const;
        Rect Around(const Rect& rect) const;
    };

    /// A range of `_planes`, and a box round what they leave.
    struct Clip {
        std::size_t Begin = 0, End = 0;
        Rect Box;
    };

    struct State {
        Affine Corner;
        Vec2 Size, SnappedSize;
        float Density = 1;
        Color Tint;
        Painter::Clip Clip;
    };

    struct Area {
        Handle<Engine::Widget> Widget;
        Affine Corner;
        Vec2 Size;
        Painter::Clip Clip;
    };

    void Paint(Widget& widget, const Affine& transform, Color tint, const Clip& clip);
    State Enter(const Rect& rect, const Affine& transform, Color tint, const Clip& clip) const;
    Clip Narrow(const Clip& outer, const Outline& outline, const Affine& transform);
    std::span<const HalfPlane> Planes(const Clip& clip) const;

    Setup _setup;
    int _atlasGeneration = 0;
    DrawList _list;
    std::vector<HalfPlane> _planes;
    std::vector<Area> _areas;
    State _current;
};

}  // namespace Engine
