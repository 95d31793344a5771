#pragma once

#include <memory>

#include "engine/ui/WidgetPart.h"

namespace Engine {

class Material;
class Texture;
struct UiMesh;

/// Something that a widget shows. Its triangles are kept until it, its size or the scale of the screen changes. As the
/// target graphic of a control, it takes that control's tint, which its widget and the rest of the control do not.
class Graphic : public WidgetPart {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Graphic();
    ~Graphic() override;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { Restyle(_color, color); }
    /// Of its colour.
    float Alpha() const { return _color.A; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    const Shared<Material>& GetMaterial() const { return _material; }
    void SetMaterial(Shared<Material> material) { Restyle(_material, std::move(material)); }
    /// Multiplies what it draws, and nothing else on its widget: white unless a control shows its state on it.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) {
        if (Assign(_stateTint, tint)) InvalidatePicture();
    }

    /// Moves a second alpha, which multiplies that of the colour, from where it is now. It runs on unscaled time.
    void CrossFadeAlpha(float target, float seconds);
    float FadeAlpha() const { return _fade.Alpha; }
    /// The frame loop's part in cross-fades.
    static void StepFades();

    void Draw(Painter& painter) override;

protected:
    /// Fills the mesh for a rectangle from (0, 0) to `size`, shown at `density` pixels to a unit.
    virtual void Build(UiMesh& mesh, Vec2 size, float density) = 0;
    /// Empty for the glyph atlas.
    virtual Shared<Texture> MainTexture() const { return {}; }
    virtual Vec2 MeshSize(const Painter& painter) const;
    /// How far beyond its widget it may draw.
    virtual float Overhang() const { return 0; }

    void InvalidateMesh();

    template <class T>
    void Restyle(T& member, T value) {
        if (Assign(member, std::move(value))) InvalidateMesh();
    }
    template <class T>
    void Reshape(T& member, T value) {
        if (Assign(member, std::move(value))) InvalidateMesh(), InvalidateLayout();
    }

private:
    struct Built;
    struct Fade {
        float Alpha = 1;
        float Target = 1;
        float SecondsLeft = 0;
    };

    Color _color;
    Color _stateTint = Color::White;
    Shared<Material> _material;
    Fade _fade;
    std::unique_ptr<Built> _built;
    bool _meshIsStale = true;
};

}  // namespace Engine
