/*
 * Turns the event ids that clips send into sounds and effects. Each handler settles on a type id,
 * a group id and an anchor, and Play looks the three ids up in the shared registry and plays what
 * it finds. A character draws on three sources: its body type, its own overrides and the items in
 * its hands.
 */
#include "game/combat/events/PlayAnimationEvent.h"

#include "client/media/audio/AudioEventManager.h"
#include "client/ui/effects/EffectManager.h"
#include "core/types/Describe.h"
#include "game/combat/character/Item.h"
#include "game/combat/events/AnimationEventTypeManager.h"

namespace Velmora {

using Engine::SceneObject;
using Kestrix::Sdk::Audio::AudioEventManager;
using Kestrix::Sdk::UX::Effect::EffectManager;

DESCRIBE(PlayAnimationEvent) {
    type.Base<PlayAnimationAudio>().FIELDS(_typeId, _groupId).HANDLERS(PlayEvent);
}

void PlayAnimationEvent::Play(const std::string& eventId, const std::string& typeId, const std::string& groupId,
                              Handle<SceneObject> anchor) {
    const auto event = Core::AnimationEventTypeManager::Instance()->TryGetAnimEvent(typeId, groupId, eventId);
    if (!event) return;
    // This has to come before both uses: the effect dereferences the anchor, and handlers such as
    // PlayEvent pass none.
    if (!anchor) anchor = &Owner();
    const auto audio = AudioEventManager::Instance();
    if (audio && !event->Audio.Id.empty()) audio->PlayEvent(event->Audio.Id, anchor);
    if (!event->Vfx.Id.empty()) EffectManager::Instance()->PlayEffect(event->Vfx.Id, *anchor, true);
}

DESCRIBE(PlayCharacterAnimationEvent) {
    type.Base<PlayAnimationEvent>()
        .HANDLERS(PlayCharacterEvent, PlayHeadEffectEvent, PlayTorsoEffectEvent, PlayRightHandEffectEvent,
                  PlayLeftHandEffectEvent, PlayRightLegEffectEvent, PlayLeftLegEffectEvent)
        .HANDLERS(PlayRightHandItemEvent, PlayLeftHandItemEvent, PlayItemEvent, PlayItemEventInPlace);
}

void PlayCharacterAnimationEvent::SetupItems(Handle<CharacterItem> rightHandItem, Handle<CharacterItem> leftHandItem) {
    _rightHandItem = std::move(rightHandItem);
    _leftHandItem = std::move(leftHandItem);
}

void PlayCharacterAnimationEvent::PlayItemEvent(const std::string& id) {
    // With an item in each hand the same id plays twice, once per item and at that item's own
    // anchor.
    PlayRightHandItemEvent(id);
    PlayLeftHandItemEvent(id);
}

void PlayCharacterAnimationEvent::PlayOnBody(const std::string& eventId, const Handle<SceneObject>& anchor) {
    // An overridden id is looked up under type "Character" with CharacterId as the group, and the
    // body type is not tried afterwards.
    if (BodytypeOverrides.Contains(eventId)) return Play(eventId, BodytypeOverrideTypeId, CharacterId, anchor);
    Play(eventId, _typeId, _groupId, anchor);
}

void PlayCharacterAnimationEvent::PlayOnItem(const std::string& eventId, const Handle<CharacterItem>& item,
                                             bool atItem) {
    if (!item) return;
    // A null anchor makes Play use this component's own object, which is how PlayItemEventInPlace
    // works.
    Play(eventId, CharacterItem::TypeId, item->GroupOf(eventId), atItem ? item->EffectTransform : nullptr);
}

}  // namespace Velmora
