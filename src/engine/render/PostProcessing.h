#pragma once

#include "core/Shared.h"
#include "engine/scene/Component.h"

namespace Engine {

class Material;
class Texture;

struct ColorGrading {
    static void Describe(TypeBuilder<ColorGrading>& type);

    bool Enabled = false;
    float Contribution = 1;
    /// A strip of n squares of n pixels: red grows to the right, green upwards, blue from square to square.
    Shared<Texture> LookupTexture;
};

struct Vignette {
    static void Describe(TypeBuilder<Vignette>& type);

    bool Enabled = false;
    float Intensity = 0.35f;
    float Smoothness = 0.6f;
};

/// A thin lens. A long focal length and a small aperture number blur most: try 85 and 2 for a close-up.
struct DepthOfField {
    static void Describe(TypeBuilder<DepthOfField>& type);

    bool Enabled = false;
    float FocusDistance = 10;
    float Aperture = 5.6f;
    /// In millimetres.
    float FocalLength = 50;
};

struct Bloom {
    static void Describe(TypeBuilder<Bloom>& type);

    bool Enabled = false;
    float Intensity = 1;
    /// Lit surfaces reach 1, glowing ones 2.
    float Threshold = 0.95f;
    float SoftKnee = 0.3f;
    Engine::Color Color;
};

struct Grain {
    static void Describe(TypeBuilder<Grain>& type);

    bool Enabled = false;
    bool Colored = false;
    float Intensity = 0.2f;
    /// In pixels.
    float Size = 1;
};

/// The settings of the five effects.
class PostProcessVolume final : public Component {
public:
    static void Describe(TypeBuilder<PostProcessVolume>& type);

    Engine::ColorGrading ColorGrading;
    Engine::Vignette Vignette;
    Engine::DepthOfField DepthOfField;
    Engine::Bloom Bloom;
    Engine::Grain Grain;
};

/// Beside a camera, applies a volume to the camera's picture.
class PostProcessLayer final : public Component {
public:
    static void Describe(TypeBuilder<PostProcessLayer>& type);

    /// Null when it is missing or disabled.
    const PostProcessVolume* ActiveVolume() const;

    /// Makes the next picture independent of those before it, as after a cut. Only the grain moves on between frames.
    void ResetHistory() { _frames = 0; }
    /// Counts a frame, and says how many came before it.
    unsigned NextFrame() { return _frames++; }

    /// Without one: the volume on this object or the nearest above it.
    Handle<PostProcessVolume> Volume;

private:
    unsigned _frames = 0;
};

/// Beside a camera and while enabled, draws the camera's picture, after its post-processing, through a material. The
/// shader finds the picture in "_MainTex".
class ImageEffect : public Component {
public:
    static void Describe(TypeBuilder<ImageEffect>& type);

    /// Without one the picture is left as it is.
    virtual Shared<Engine::Material> EffectMaterial() const { return Material; }

    Shared<Engine::Material> Material;
};

}  // namespace Engine
