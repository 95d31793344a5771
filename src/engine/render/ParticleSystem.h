#pragma once

#include <cstdint>
#include <vector>

#include "core/types/Enums.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

/// Where particles start and which way they fly.
enum class EmitterShape {
    /// Anywhere within `Radius`, outwards.
    Sphere,
    /// From a disc of `Radius`, upwards within `Angle`.
    Cone,
    /// From the rim of a level circle of `Radius`, outwards.
    Circle,
    /// Anywhere in `BoxSize`, upwards within `Angle`.
    Box,
};
ENUM_NAMES(EmitterShape, Sphere, Cone, Circle, Box);

/// Small quads that are born, fly and fade, on scaled time. Sizes and speeds grow with the object's scale.
class ParticleSystem final : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    /// Goes on when paused, starts anew when stopped.
    void Play();
    void Pause();
    /// Emits no more; the particles in flight live out their time.
    void Stop();
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsPaused() const { return _state == State::Paused; }
    /// A system that does not loop stops by itself once its last particle has gone.
    bool IsStopped() const { return _state == State::Stopped; }
    int ParticleCount() const { return int(_particles.size()); }

    void Submit(View& view) override;

    // When
    bool PlayOnEnable = true;
    bool Looping = true;
    /// Starts as if it had been running for a lifetime.
    bool Prewarm = false;
    float StartDelay = 0;
    float Duration = 1;
    /// Particles a second, times the multiplier.
    float EmissionRate = 10;
    float EmissionRateMultiplier = 1;
    /// Particles at the start of each duration.
    int Burst = 0;
    int MaxParticles = 500;

    // Where
    EmitterShape Shape = EmitterShape::Sphere;
    float Radius = 0.1f;
    float Angle = 25;
    Vec3 BoxSize{1};
    /// Particles stay behind when the object moves.
    bool WorldSpace = false;

    // Flight
    float StartLifetime = 1;
    float StartSpeed = 1;
    float StartSize = 0.2f;
    /// Each of the three is up to this share less, at random.
    float Variation = 0.4f;
    /// Downwards, in metres a second squared.
    float Gravity = 0;
    float Drag = 0;
    /// Up to so many degrees a second, either way.
    float Spin = 0;

    // Look
    Color StartColor;
    /// Without one the start colour is kept.
    Optional<Color> EndColor;
    /// The size at the end of its life, as a multiple of that at the start.
    float Growth = 1;
    /// The shares of its life over which it appears and disappears.
    float FadeIn = 0.1f;
    float FadeOut = 0.5f;
    /// Lengthens it along its path by the way of so many seconds.
    float Stretch = 0;
    /// Lies on the object's level instead of facing the camera.
    bool Flat = false;
    /// Draws it so much nearer to the camera, so that a flash inside a figure is not hidden by it.
    float Nearer = 0;
    /// These four shape the particle unless the renderer has a material. Without a texture it is a disc, from soft (0)
    /// to hard (1), with a hole of that share of its radius.
    bool Additive = true;
    Shared<Engine::Texture> Texture;
    float Hardness = 0;
    float Ring = 0;

private:
    enum class State { Stopped, Playing, Paused };

    struct Particle {
        Vec3 Position, Velocity;
        float Age, Lifetime, Size, Turn, Spin;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void Simulate(float seconds);
    int DueBetween(float from, float to);
    void Emit();
    Ray Launch();
    Vec3 RandomInCone(float degrees);
    float Random();
    float Varied(float value) { return value * (1 - Variation * Random()); }
    Color ColorAt(float life) const;
    Shared<Material> CurrentMaterial();

    std::vector<Particle> _particles;
    State _state = State::Stopped;
    float _time = 0;
    float _owed = 0;
    std::uint32_t _random = 0;
    DrawList _quads;
};

}  // namespace Engine
