#pragma once

#include "core/Core.h"
#include "game/assets/AudioTriggers.h"
#include "game/combat/character/CharacterEffectPositions.h"

namespace Velmora {

class CharacterItem;

/// Receives the events of clips and plays the sound and the effect registered for them. An unknown event is silent.
class PlayAnimationEvent : public Audio::PlayAnimationAudio {
public:
    static void Describe(TypeBuilder<PlayAnimationEvent>& type);

    void PlayEvent(const std::string& eventId) { Play(eventId, _typeId, _groupId, {}); }

protected:
    /// Without an anchor, on its own object.
    void Play(const std::string& eventId, const std::string& typeId, const std::string& groupId,
              Handle<Engine::SceneObject> anchor);

    std::string _typeId = "Bodytype";
    std::string _groupId = "Default";
};

/// The same for a character, whose events come from its body type, its own overrides or the items in its hands.
class PlayCharacterAnimationEvent final : public PlayAnimationEvent {
public:
    static constexpr const char* BodytypeOverrideTypeId = "Character";

    static void Describe(TypeBuilder<PlayCharacterAnimationEvent>& type);

    void SetBodytype(std::string bodytype) { _groupId = std::move(bodytype); }
    void SetupItems(Handle<CharacterItem> rightHandItem, Handle<CharacterItem> leftHandItem);

    void PlayCharacterEvent(const std::string& id) { PlayOnBody(id, {}); }
    void PlayHeadEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.Head); }
    void PlayTorsoEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.Torso); }
    void PlayRightHandEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.RightHand); }
    void PlayLeftHandEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.LeftHand); }
    void PlayRightLegEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.RightFoot); }
    void PlayLeftLegEffectEvent(const std::string& id) { PlayOnBody(id, EffectPositions.LeftFoot); }

    // These do nothing for an empty hand.
    void PlayRightHandItemEvent(const std::string& id) { PlayOnItem(id, _rightHandItem, true); }
    void PlayLeftHandItemEvent(const std::string& id) { PlayOnItem(id, _leftHandItem, true); }
    void PlayItemEvent(const std::string& id);
    void PlayItemEventInPlace(const std::string& id) { PlayOnItem(id, _rightHandItem, false); }

    std::string CharacterId = "0000";
    /// The ids of the events that this character has versions of its own of.
    List<std::string> BodytypeOverrides;
    CharacterEffectPositions EffectPositions;

private:
    void PlayOnBody(const std::string& eventId, const Handle<Engine::SceneObject>& anchor);
    void PlayOnItem(const std::string& eventId, const Handle<CharacterItem>& item, bool atItem);

    Handle<CharacterItem> _rightHandItem;
    Handle<CharacterItem> _leftHandItem;
};

}  // namespace Velmora
