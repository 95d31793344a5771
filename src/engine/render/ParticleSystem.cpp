/*
 * Moves particles step by step and draws them as quads in a single draw item. Each late update
 * runs Simulate unless the system is paused: it ages, moves and removes particles, then emits as
 * many as DueBetween counts. Emit takes a start from Launch and stores it in world or object
 * space, which Simulate and Submit must read the same way. The random draws share one state, so
 * their order is part of how an effect looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "core/types/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/View.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// Each system has a generator of its own, so that adding an effect changes no other random number.
struct Seeds {
    std::uint32_t Last = 0;
};

Vec3 OnCircle(float turns) {
    return {std::cos(turns * 2 * Pi), 0, std::sin(turns * 2 * Pi)};
}

}  // namespace

DESCRIBE(ParticleSystem) {
    type.Base<Renderer>()
        .FIELDS(PlayOnEnable, Looping, Prewarm, StartDelay, Duration, EmissionRate, EmissionRateMultiplier, Burst,
                MaxParticles)
        .FIELDS(Shape, Radius, Angle, BoxSize, WorldSpace)
        .FIELDS(StartLifetime, StartSpeed, StartSize, Variation, Gravity, Drag, Spin)
        .FIELDS(StartColor, EndColor, Growth, FadeIn, FadeOut, Stretch, Flat, Nearer)
        .FIELDS(Additive, Texture, Hardness, Ring)
        .HANDLERS(Play, Stop);
}

void ParticleSystem::Play() {
    // A paused system only changes its state here and keeps its clock and particles; a playing one
    // is left as it is.
    if (std::exchange(_state, State::Playing) != State::Stopped) return;
    // The clock starts below zero, and DueBetween counts nothing before zero, which makes the
    // delay.
    _time = -StartDelay;
    _owed = 0;
    // The step is odd, so the seeds run through all 32-bit values before one repeats, and each
    // start gets another.
    _random = PerHost<Seeds>().Last += 0x9E3779B9;
    constexpr int WarmingSteps = 40;
    // Simulate emits only while playing, so the state has to be set before this. A lifetime of 1
    // is run in steps of 0.025 seconds.
    for (int step = 0; Prewarm && step < WarmingSteps; ++step) Simulate(StartLifetime / WarmingSteps);
}

void ParticleSystem::Pause() {
    if (IsPlaying()) _state = State::Paused;
}

void ParticleSystem::Stop() {
    _state = State::Stopped;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    // Stop alone would leave the particles in flight.
    _particles.clear();
}

void ParticleSystem::OnLateUpdate() {
    if (!IsPaused()) Simulate(Time::Delta());
}

void ParticleSystem::Simulate(float seconds) {
    // In object space the object's matrix adds the scale when drawing, so only world space needs
    // it here.
    const Vec3 down = WorldSpace ? -Axis::Up * Owner().WorldScale().x : Owner().InverseTransformDirection(-Axis::Up);
    // Exponential decay gives the same slowing however the time is cut: two half steps multiply to
    // one whole step.
    const float kept = std::exp(-Drag * seconds);
    for (Particle& particle : _particles) {
        particle.Age += seconds;
        particle.Velocity = particle.Velocity * kept + down * (Gravity * seconds);
        particle.Position += particle.Velocity * seconds;
    }
    // Goes before emission, so that the places of dead particles count as free under MaxParticles.
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    if (!IsPlaying()) return;

    // Negative when MaxParticles was lowered below the present count; the loop then emits nothing.
    const int due = std::min(DueBetween(_time, _time + seconds), MaxParticles - ParticleCount());
    for (int i = 0; i < due; ++i) Emit();
    _time += seconds;
    if (!Looping && _time >= Duration && _particles.empty()) Stop();
}

int ParticleSystem::DueBetween(float from, float to) {
    const float period = std::max(Duration, 0.01f);
    from = std::max(from, 0.f);
    if (!Looping) to = std::min(to, period);
    if (to <= from) return 0;

    // The fraction is carried over, so slow rates still emit. At 10 a second and steps of 0.04
    // seconds, the sum goes 0.4, 0.8, 1.2: the third step emits one and keeps 0.2.
    _owed += (to - from) * std::max(EmissionRate * EmissionRateMultiplier, 0.f);
    const float whole = std::floor(_owed);
    _owed -= whole;
    // True when a multiple of the period lies at or after `from` and before `to`. With a period of
    // 1, the step from 0.9 to 1 has none and the step from 1 to 1.1 has one, so no burst comes
    // twice.
    const bool periodBegins = std::ceil(from / period) < to / period;
    // Limited while still a float, since a float too large for an int has no defined conversion.
    return int(std::min(whole, float(MaxParticles))) + (periodBegins ? Burst : 0);
}

void ParticleSystem::Emit() {
    Ray launch = Launch();
    if (WorldSpace)
        launch = {Owner().TransformPoint(launch.Origin), TransformVector(Owner().LocalToWorld(), launch.Direction)};
    // Braces evaluate in order, so the random draws keep this sequence. The least lifetime keeps
    // the division by it in Submit finite. Turn and Spin are in whole turns: a Spin of 90 gives up
    // to 0.25 a second either way.
    _particles.push_back({.Position = launch.Origin,
                          .Velocity = launch.Direction * Varied(StartSpeed),
                          .Age = 0,
                          .Lifetime = std::max(Varied(StartLifetime), 0.001f),
                          .Size = Varied(StartSize),
                          .Turn = Spin == 0 ? 0 : Random(),
                          .Spin = Spin / 360 * (Random() * 2 - 1)});
}

Ray ParticleSystem::Launch() {
    if (Shape == EmitterShape::Box) return {(Vec3{Random(), Random(), Random()} - 0.5f) * BoxSize, RandomInCone(Angle)};
    const Vec3 outwards = Shape == EmitterShape::Sphere ? RandomInCone(180) : OnCircle(Random());
    if (Shape == EmitterShape::Circle) return {outwards * Radius, outwards};
    // The square root spreads the starts evenly over a disc: half the radius holds a quarter of
    // the area, and gets a quarter of the draws.
    const Vec3 origin = outwards * (Radius * std::sqrt(Random()));
    return {origin, Shape == EmitterShape::Cone ? RandomInCone(Angle) : outwards};
}

// Equal bands of height on a sphere have equal area, so an even draw of the height spreads
// directions evenly over the cap. 180 degrees takes in the whole sphere.
Vec3 ParticleSystem::RandomInCone(float degrees) {
    const float up = Lerp(1, std::cos(degrees * DegreesToRadians), Random());
    return OnCircle(Random()) * std::sqrt(1 - up * up) + Axis::Up * up;
}

float ParticleSystem::Random() {
    _random = _random * 747796405u + 2891336453u;
    // Keeps 24 bits, which a float holds exactly, so the result can be 0 but never rounds up to 1.
    return float(((_random ^ _random >> 15) * 0x2C1B3C6Du) >> 8) / (1 << 24);
}

Color ParticleSystem::ColorAt(float life) const {
    const Color color = Lerp(StartColor, EndColor.value_or(StartColor), life);
    // A share of 0 turns the fade off and avoids dividing by it. With FadeOut at 0.5, a life of
    // 0.75 leaves half the alpha.
    const float appeared = FadeIn > 0 ? Clamp01(life / FadeIn) : 1;
    const float left = FadeOut > 0 ? Clamp01((1 - life) / FadeOut) : 1;
    return color.WithAlpha(color.A * appeared * left);
}

// The two built-in materials are shared by all systems, so what differs between systems goes into
// Properties, which Submit passes along as overrides.
Shared<Material> ParticleSystem::CurrentMaterial() {
    if (!SharedMaterials().empty()) return SharedMaterials().front();
    static const Shared<Material> additive = Material::WithShader("Particles/Additive");
    static const Shared<Material> blended = Material::WithShader("Particles/Alpha");
    Properties.SetFloat("_Hardness", Hardness);
    Properties.SetFloat("_Ring", Ring);
    return Additive ? additive : blended;
}

void ParticleSystem::Submit(View& view) {
    if (_particles.empty()) return;
    const Mat4 toWorld = WorldSpace ? Mat4(1) : Owner().LocalToWorld();
    const float scale = Owner().WorldScale().x;
    const Vec3 right = Flat ? Owner().Right() : view.Right, up = Flat ? Owner().Forward() : view.Up;

    const Vec3 toEye = view.Eye - Owner().Position();
    // The lower limit avoids dividing by zero when the eye is at the object.
    const Vec3 shift = toEye * (Nearer * scale / std::max(glm::length(toEye), 0.001f));

    _quads.Clear();
    _quads.UseBatch(Texture, CurrentMaterial());
    const Vec3 first = TransformPoint(toWorld, _particles.front().Position);
    Bounds bounds{first, first};
    for (const Particle& particle : _particles) {
        const float life = particle.Age / particle.Lifetime;
        // Growth is fast at first and then slows: at half its life a particle has made 0.75 of the
        // change, so a Growth of 3 gives 2.5 times the size.
        const float half = particle.Size * Lerp(1, Growth, life * (2 - life)) * scale / 2;
        const Vec3 path = TransformVector(toWorld, particle.Velocity) * Stretch;
        const Vec2 streak{glm::dot(path, right), glm::dot(path, up)};
        const Vec3 turned = OnCircle(particle.Turn + particle.Spin * particle.Age);
        // A visible streak sets the heading; the particle's own turn counts only without one.
        const Vec2 heading = glm::length(streak) > 1e-4f ? glm::normalize(streak) : Vec2(turned.x, turned.z);

        const Vec3 center = TransformPoint(toWorld, particle.Position) + shift;
        // A half size of 0.1 and a streak of 0.4 give a quad 0.6 long and 0.2 wide.
        const Vec3 along = (right * heading.x + up * heading.y) * (half + glm::length(streak) / 2);
        const Vec3 across = (up * heading.x - right * heading.y) * half;
        _quads.AddQuad(
            {center - along - across, center - along + across, center + along + across, center + along - across},
            Color32::From(ColorAt(life)));
        // The corners are the centre plus or minus both vectors, so the sum of their absolute
        // values reaches the farthest on each axis.
        const Vec3 reach = glm::abs(along) + glm::abs(across);
        bounds.Encapsulate(center - reach);
        bounds.Encapsulate(center + reach);
    }
    // The item points into _quads, which the next Submit clears and fills again.
    view.Add({.Bounds = bounds,
              .Material = _quads.Batches.front().Material.Get(),
              .Overrides = &Properties,
              .List = &_quads});
}

}  // namespace Engine
