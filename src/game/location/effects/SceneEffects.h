#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Kestrix::Sdk::UX::Effect {
class EffectController;
}

// Small components that give a scene its ambient life.
namespace Velmora {

/// Plays a named effect a while after each enabling, and removes it when disabled.
class EffectContainer final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EffectContainer>& type);

    // Scenes set these by name.
    // NOLINTBEGIN(readability-identifier-naming)
    std::string effectName;
    float delay = 0;
    bool useSpawnLocationAsParent = false;
    /// By default its own object.
    Handle<Engine::SceneObject> spawnLocation;
    float autoDestroyAfter = 2;
    // NOLINTEND(readability-identifier-naming)

private:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Routine CoSpawn();

    Engine::RoutineHandle _spawning;
    Handle<Kestrix::Sdk::UX::Effect::EffectController> _spawnedEffect;
};

/// Attaches a named effect to its object at a steady rate, at most once a frame.
class EffectAutoSpawner final : public Engine::Component {
public:
    static void Describe(TypeBuilder<EffectAutoSpawner>& type);

private:
    void OnStart() override { _timeToNextSpawn += _startDelay; }
    void OnUpdate() override;

    std::string _effectToSpawn;
    float _startDelay = 0;
    float _spawnEveryXSecond = 5;
    float _autoDestroyAfter = 5;
    float _timeToNextSpawn = 0;
};

/// Scrolls a texture over a renderer's materials.
class UVScroll final : public Engine::Component {
public:
    static void Describe(TypeBuilder<UVScroll>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<Engine::Renderer> _renderer;
    std::string _texPropertyName = "_MainTex";
    /// In textures a second.
    Engine::Vec2 _scrollDirection;
    List<Shared<Engine::Material>> _mats;
    Engine::PropertyId _textureId;
};

/// Shows or hides an object by chance when it starts.
class TurnRandomlyOn final : public Engine::Component {
public:
    static void Describe(TypeBuilder<TurnRandomlyOn>& type);

private:
    void OnStart() override;

    Handle<Engine::SceneObject> _sceneObject;
    float _chanceToTurnOn = 0.5f;
};

/// Gives the animation beside it, a state machine or a clip, a random speed and a head start, so that a prop is not
/// found at the same point of its way each time its scene opens, and like props do not move in step.
class GenericAnimationController final : public Engine::Component {
public:
    static void Describe(TypeBuilder<GenericAnimationController>& type);

private:
    void OnStart() override;

    float _minSpeed = 0.2f;
    float _maxSpeed = 1.2f;
    float _minOffset = 0.6f;
    float _maxOffset = 0.6f;
};

/// Lets an animation clip shake the main camera.
class AnimationScreenShaker final : public Engine::Component {
public:
    static void Describe(TypeBuilder<AnimationScreenShaker>& type);

    void ScreenShake(int32_t id);
};

}  // namespace Velmora
