#pragma once

#include "core/types/Enums.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

class Sprite;

/// Which way an image grows with its fill amount; the radial ways start at the top.
enum class FillDirection { Right, Left, Up, Down, Clockwise, CounterClockwise };
ENUM_NAMES(FillDirection, Right, Left, Up, Down, Clockwise, CounterClockwise);

/// A sprite, sliced when it has a border; without one, a plain shape that is sharp at any scale.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);

    /// Whether pointers stop at it.
    bool Solid = true;

    const Shared<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(Shared<Sprite> sprite) { Reshape(_sprite, std::move(sprite)); }
    /// Whether an unsliced sprite is fitted into the widget rather than stretched over it.
    bool KeepAspect() const { return _keepAspect; }
    void SetKeepAspect(bool keep) { Restyle(_keepAspect, keep); }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Restyle(_fillAmount, Clamp01(amount)); }
    FillDirection Fill() const { return _fill; }
    void SetFill(FillDirection direction) { Restyle(_fill, direction); }

    // The shape: how much of its corners is cut off or rounded, and a line along the inside of its edge.

    float Cut() const { return _cut; }
    void SetCut(float size) { Restyle(_cut, size); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Restyle(_radius, radius); }
    float Stroke() const { return _stroke; }
    void SetStroke(float width) { Restyle(_stroke, width); }
    Color StrokeColor() const { return _strokeColor; }
    void SetStrokeColor(Color color) { Restyle(_strokeColor, color); }
    /// Multiply the colour along the top and the bottom edge, for a gradient.
    Color TopShade() const { return _topShade; }
    void SetTopShade(Color shade) { Restyle(_topShade, shade); }
    Color BottomShade() const { return _bottomShade; }
    void SetBottomShade(Color shade) { Restyle(_bottomShade, shade); }

    float ContentWidth() override;
    float ContentHeight(float width) override;
    bool BlocksPointer() const override { return Solid; }

protected:
    void Build(UiMesh& mesh, Vec2 size, float density) override;
    Shared<Texture> MainTexture() const override;

private:
    Vec2 NaturalSize() const;
    Color Shaded(float height) const { return GetColor() * Lerp(_bottomShade, _topShade, height); }
    void BuildSprite(UiMesh& mesh, const Rect& rect) const;
    void BuildShape(UiMesh& mesh, const Rect& rect, float pixel) const;

    Shared<Sprite> _sprite;
    bool _keepAspect = false;
    float _fillAmount = 1;
    FillDirection _fill = FillDirection::Right;
    float _cut = 0;
    float _radius = 0;
    float _stroke = 0;
    Color _strokeColor;
    Color _topShade;
    Color _bottomShade;
};

/// A whole texture, or plain colour without one.
class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& type);

    bool Solid = true;

    const Shared<Texture>& GetTexture() const { return _texture; }
    void SetTexture(Shared<Texture> texture) { Restyle(_texture, std::move(texture)); }

    bool BlocksPointer() const override { return Solid; }

protected:
    void Build(UiMesh& mesh, Vec2 size, float density) override;
    Shared<Texture> MainTexture() const override { return _texture; }

private:
    Shared<Texture> _texture;
};

}  // namespace Engine
