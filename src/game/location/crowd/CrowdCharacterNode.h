#pragma once

#include "engine/scene/Component.h"
#include "game/location/crowd/CrowdCharacterAnimationHolder.h"

namespace Velmora {

/// On the root of a figure of the crowd.
class CrowdCharacter final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CrowdCharacter>& type);

    // By default, those of its own object.
    Handle<Engine::Animator> Animator() const;
    Engine::SceneObject& PropTransform() const { return _itemPosition ? *_itemPosition : Owner(); }

private:
    Handle<Engine::Animator> _animator;
    Handle<Engine::SceneObject> _itemPosition;
};

/// The figures of the crowd.
class CrowdCharacterHolder final : public Kestrix::Sdk::Core::AssetHolder<CrowdCharacterHolder> {
public:
    static void Describe(TypeBuilder<CrowdCharacterHolder>& type);

    List<Handle<CrowdCharacter>> Characters;

    /// By the name of its object; empty when there is none.
    Handle<CrowdCharacter> operator[](std::string_view name) const;
};

struct AnimationSequenceWithChance {
    static void Describe(TypeBuilder<AnimationSequenceWithChance>& type);

    std::string Name;
    int32_t Weight = 0;
};

/// A place for somebody whom nobody controls. It makes one of its figures and leads it through one of its sequences,
/// round and round.
class CrowdCharacterNode final : public Engine::Component {
public:
    static void Describe(TypeBuilder<CrowdCharacterNode>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void LoadCharacter();
    Engine::Routine Perform();
    Engine::Routine WaitForEndOfAnimation(std::string stateName, float normalizedTime);

    /// The figure's parent, which is emptied first; by default its own object.
    Handle<Engine::SceneObject> _node;
    /// By default those of the holder.
    List<Handle<CrowdCharacter>> _characters;
    List<AnimationSequenceWithChance> _animationSequences;
    float _minWaitTimeForAnimation = 0.3f;

    CrowdCharacterAnimationSetSequence _sequence;
    Handle<Engine::Animator> _animator;
};

}  // namespace Velmora
