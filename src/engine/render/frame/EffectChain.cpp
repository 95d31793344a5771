#include "engine/render/frame/EffectChain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Texture.h"
#include "engine/scene/PerHost.h"

namespace Engine {
namespace {

// Blurs are worked out at a quarter of this height on any screen: they look and cost the same everywhere.
constexpr float c_referenceHeight = 720;
// Up to this circle of confusion the full-size pass shows a pixel as it is.
constexpr float c_sharpBlur = 0.15f;
// The blur for depth of field reaches this share of the glow's.
constexpr float c_outOfFocusStep = 0.7f;

Gl::Features EffectsOf(const PostProcessVolume& volume) {
    const Shared<Texture>& lookup = volume.ColorGrading.LookupTexture;
    Gl::Features features = 0;
    if (volume.DepthOfField.Enabled) features |= Gl::DepthOfField;
    if (volume.Bloom.Enabled && volume.Bloom.Intensity > 0) features |= Gl::Bloom;
    if (volume.Vignette.Enabled && volume.Vignette.Intensity > 0) features |= Gl::Vignette;
    if (volume.ColorGrading.Enabled && volume.ColorGrading.Contribution > 0 && lookup && lookup->Height() > 1)
        features |= volume.ColorGrading.Contribution < 1 ? Gl::ColorGrading | Gl::PartialGrading : Gl::ColorGrading;
    if (volume.Grain.Enabled && volume.Grain.Intensity > 0)
        features |= volume.Grain.Colored ? Gl::Grain | Gl::ColoredGrain : Gl::Grain;
    return features;
}

/// A lookup table spread out so that one filtered read grades a colour: it has a square for each of the 256 steps of
/// blue, sixteen to a row, with blue already blended between the table's own squares. The full-size pass reads it
/// once a pixel instead of twice.
struct SpreadLookup {
    static constexpr int StepsOfBlue = 256, SquaresInARow = 16;

    const Texture& Of(const Shared<Texture>& table) {
        Picture strip = table->ToPicture();
        const bool same = table == Source && strip.Width() == Strip.Width() && strip.Height() == Strip.Height() &&
                          std::ranges::equal(strip.Pixels(), Strip.Pixels());
        if (!same) {
            Spread = New<Texture>(Spreading(strip));
            Source = table;
            Strip = std::move(strip);
        }
        return *Spread;
    }

    static Picture Spreading(const Picture& strip) {
        const int size = strip.Height();
        Picture spread(size * SquaresInARow, size * StepsOfBlue / SquaresInARow);
        const auto at = [&](int red, int green, int square) {
            return strip.At(std::min(square * size + red, strip.Width() - 1), green).ToColor();
        };
        for (int step = 0; step < StepsOfBlue; ++step) {
            const float blue = float(step) / (StepsOfBlue - 1) * float(size - 1);
            const int below = std::clamp(int(blue), 0, size - 2);
            const int left = step % SquaresInARow * size, bottom = step / SquaresInARow * size;
            for (int green = 0; green < size; ++green) {
                for (int red = 0; red < size; ++red) {
                    const Color mixed = Lerp(at(red, green, below), at(red, green, below + 1), blue - float(below));
                    spread.At(left + red, bottom + green) = Color32::From(mixed);
                }
            }
        }
        return spread;
    }

    Shared<Texture> Source, Spread;
    Picture Strip;
};

}  // namespace

EffectChain::EffectChain(Device& device, const Camera& camera, bool smoothsEdges) : _device(device), _camera(camera) {
    _layer = camera.Owner().FindComponent<PostProcessLayer>();
    if (_layer && _layer->IsEnabled()) _volume = _layer->ActiveVolume();
    if (_volume) {
        _features = EffectsOf(*_volume);
        // A lens that leaves every distance sharp would cost as much as one that blurs.
        if (_features & Gl::DepthOfField) {
            const Vec2 ramp = FocusRamp();
            if (std::max(std::abs(ramp.y), std::abs(ramp.x + ramp.y)) <= c_sharpBlur) _features &= ~Gl::DepthOfField;
        }
    }
    if (smoothsEdges) _features |= Gl::SmoothEdges;

    for (const Handle<ImageEffect>& effect : camera.Owner().GetComponents<ImageEffect>()) {
        const Shared<Material> material = effect->EffectMaterial();
        if (effect->IsEnabled() && material && material->Shader) _imageEffects.push_back(material);
    }
}

bool EffectChain::NeedsDepth() const {
    return (_features & Gl::DepthOfField) || (_camera.DepthTexture && !_imageEffects.empty());
}

void EffectChain::Apply(const Gl::Target& scene, const Gl::Target& frame, PixelRect area) {
    if (IsEmpty()) return PostProcess(scene, frame, area);

    // Every step but the last draws into one of two spare targets in turn.
    int stepsLeft = int(_imageEffects.size()) + (_features ? 1 : 0);
    const Gl::Target* source = &scene;
    const auto step = [&](auto draw) {
        const bool last = --stepsLeft == 0;
        const Gl::Target& destination =
            last ? frame : _device.Targets.Get(area.Width, area.Height, Gl::Target::Kind::Color, 10 + stepsLeft % 2);
        draw(destination, last ? area : destination.Area());
        source = &destination;
    };
    if (_features) step([&](const Gl::Target& destination, PixelRect to) { PostProcess(scene, destination, to); });
    for (const Shared<Material>& material : _imageEffects) {
        step([&](const Gl::Target& destination, PixelRect to) {
            const Gl::Program& program = _device.Use(*material);
            program.SetTexture("_CameraDepthTexture", scene.Depth());
            _device.Filter(program, *source, destination, to);
        });
    }
}

void EffectChain::PostProcess(const Gl::Target& scene, const Gl::Target& destination, PixelRect area) {
    // Both begin with the picture at a quarter of its size, which one pass can draw for both.
    const Gl::Target* bloom = _features & Gl::Bloom ? &Scratch(scene, 4, 0) : nullptr;
    const Gl::Target* outOfFocus = _features & Gl::DepthOfField ? &Scratch(scene, 4, 2) : nullptr;
    if (bloom && outOfFocus) {
        _device.Filter(BloomSource("Post/BloomAndPlainSource", *bloom), scene, *bloom, *outOfFocus);
    } else if (bloom) {
        Shrink(BloomSource("Post/BloomSource", *bloom), scene, *bloom);
    } else if (outOfFocus) {
        Shrink(_device.Use("Post/Shrink"), scene, *outOfFocus);
    }
    if (bloom || outOfFocus) Blur(scene, bloom, outOfFocus);

    const Gl::Program& program = _device.Use("Post/Composite", _features);
    if (bloom) program.SetTexture("uBloom", bloom->Color());
    if (outOfFocus) {
        program.SetTexture("uBlurred", outOfFocus->Color());
        program.SetTexture("uDepth", scene.Depth());
        program.Set("uFocus", FocusRamp());
    }
    if (_features & Gl::ColorGrading) {
        const ColorGrading& grading = _volume->ColorGrading;
        const float size = float(grading.LookupTexture->Height()), side = SpreadLookup::SquaresInARow * size;
        program.SetTexture("uLookup", PerHost<SpreadLookup>().Of(grading.LookupTexture));
        program.Set("uLookupReach", Vec3((size - 1) / side, 0.5f / side, Clamp01(grading.Contribution)));
    }
    if (_features & Gl::Vignette) {
        // The ramp of the shade over the squared distance from the middle, as one scale and one offset.
        const float reach = 3 * _volume->Vignette.Intensity, smoothness = Clamp01(_volume->Vignette.Smoothness);
        const float start = 0.5f - 0.5f * smoothness, width = 0.05f + 1.4f * smoothness;
        program.Set("uVignette", Vec2(reach * reach / width, -start / width));
    }
    if (_features & Gl::Grain) {
        const Grain& grain = _volume->Grain;
        program.Set("uGrain",
                    Vec3(0.3f * grain.Intensity, 1 / std::max(grain.Size, 1.f), _layer->NextFrame() % 61 * 37));
    }
    _device.Filter(program, scene, destination, area);
}

// The glow becomes a tight glow mixed with a wide halo from a sixteenth, ready to be added to the picture, and the
// picture for depth of field a softer blur. Each is blurred across, then upwards; with both, each pass does both.
void EffectChain::Blur(const Gl::Target& scene, const Gl::Target* glow, const Gl::Target* outOfFocus) {
    const Gl::Target* halo = nullptr;
    if (glow) {
        const Gl::Target& haloSpare = Scratch(scene, 16, 1);
        halo = &Scratch(scene, 16, 0);
        Shrink(_device.Use("Post/Shrink"), *glow, *halo);
        BlurOnce(*halo, haloSpare, {1, 0});
        BlurOnce(haloSpare, *halo, {0, 1});
    }

    const Gl::Target& first = glow ? *glow : *outOfFocus;
    const Gl::Target* second = glow ? outOfFocus : nullptr;
    const Gl::Target &spare = Scratch(scene, 4, 1), &secondSpare = Scratch(scene, 4, 3);
    const auto filter = [&](const Gl::Program& program, const Gl::Target& from, const Gl::Target& to,
                            const Gl::Target* secondFrom, const Gl::Target* secondTo, Vec2 direction) {
        program.Set("uStep", direction * (glow ? 1 : c_outOfFocusStep));
        if (!second) return _device.Filter(program, from, to, to.Area());
        program.SetTexture("uSecond", secondFrom->Color());
        program.Set("uSecondStep", direction * c_outOfFocusStep);
        _device.Filter(program, from, to, *secondTo);
    };
    filter(_device.Use(second ? "Post/BlurBoth" : "Post/Blur"), first, spare, second, &secondSpare, {1, 0});

    const Gl::Program& upwards = _device.Use(!glow ? "Post/Blur" : second ? "Post/BlurAddBoth" : "Post/BlurAdd");
    if (glow) {
        upwards.SetTexture("uAdded", halo->Color());
        upwards.Set("uBloomColor", _volume->Bloom.Color.ToVec4() * (_volume->Bloom.Intensity * 2.5f));
    }
    filter(upwards, spare, first, &secondSpare, second, {0, 1});
}

const Gl::Program& EffectChain::BloomSource(std::string_view shader, const Gl::Target& destination) {
    const float threshold = _volume->Bloom.Threshold * _volume->Bloom.Threshold;
    const Gl::Program& bright = _device.Use(shader);
    bright.Set("uThresholdAndKnee", Vec2(threshold, threshold * Clamp01(_volume->Bloom.SoftKnee)));
    SetReach(bright, destination);
    return bright;
}

void EffectChain::SetReach(const Gl::Program& program, const Gl::Target& destination) {
    program.Set("uReach", 0.25f / Vec2(destination.Area().Width, destination.Area().Height));
}

void EffectChain::Shrink(const Gl::Program& program, const Gl::Target& source, const Gl::Target& destination) {
    SetReach(program, destination);
    _device.Filter(program, source, destination, destination.Area());
}

void EffectChain::BlurOnce(const Gl::Target& source, const Gl::Target& destination, Vec2 step) {
    const Gl::Program& program = _device.Use("Post/Blur");
    program.Set("uStep", step);
    _device.Filter(program, source, destination, destination.Area());
}

const Gl::Target& EffectChain::Scratch(const Gl::Target& scene, int divisor, int slot) {
    const PixelRect area = scene.Area();
    const float scale = std::min(c_referenceHeight / float(area.Height), 1.f) / float(divisor);
    // Slots of their own, in case a tiny picture makes two sizes equal.
    return _device.Targets.Get(int(area.Width * scale), int(area.Height * scale), Gl::Target::Kind::Color,
                               divisor * 10 + slot);
}

// A point's circle of confusion is proportional to 1 - focus / distance, and 1 / distance is linear in stored depth.
Vec2 EffectChain::FocusRamp() const {
    constexpr float FilmHeight = 0.024f, FullBlur = 0.01f;
    const DepthOfField& lens = _volume->DepthOfField;
    const float focalLength = lens.FocalLength / 1000, focus = std::max(lens.FocusDistance, focalLength + 0.01f);
    const float atInfinity =
        focalLength * focalLength / (std::max(lens.Aperture, 0.05f) * (focus - focalLength) * FilmHeight);
    return Vec2(focus * (1 / _camera.Near - 1 / _camera.Far), 1 - focus / _camera.Near) * (atInfinity / FullBlur);
}

}  // namespace Engine
