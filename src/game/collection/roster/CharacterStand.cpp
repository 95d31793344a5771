/*
 * Loads a character's figure and stands a copy of it under this object. Show empties the stand,
 * notes the current count as the number of its request and starts the load; the callback places
 * the figure only if the count is still the same. Both Show and Clear raise the count, which makes
 * earlier loads stale.
 */
#include "game/collection/roster/CharacterStand.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/combat/character/CharacterMetadata.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(CharacterStand) {
    type.Base<Component>().FIELDS(_combatStance, _figureScale, _bodyTypeScales);
}

void CharacterStand::Show(const std::string& characterId, Action<> placed) {
    Clear();
    CharacterLoader::Instance()->LoadCharacter(
        CharacterHelpers::GetCharacterVisualId(characterId),
        Bind(this, [this, request = _latestRequest, placed = std::move(placed)](Handle<SceneObject> original) {
            // If A is asked for as request 1 and B as request 2, A finds the count at 2 when it
            // arrives and is dropped, whichever loads first.
            if (request != _latestRequest) return;
            Place(*original);
            if (placed) placed();
        }));
}

void CharacterStand::Clear() {
    ++_latestRequest;
    Owner().DestroyChildren();
}

void CharacterStand::Place(const SceneObject& original) {
    const Handle<SceneObject> figure = Instantiate(original, Owner().Position(), Owner().Rotation(), &Owner());
    const Handle<CharacterAnimation> animation = figure->GetComponent<CharacterAnimation>();
    if (animation && _combatStance) animation->SetIsCombat(true);

    const bool hasBodyType = animation && animation->Metadata;
    // A figure without an animation or metadata has no body type to look up, and takes the general
    // scale as well.
    const float* scale = hasBodyType ? _bodyTypeScales.Find(animation->Metadata->Bodytype) : nullptr;
    figure->SetLocalScale(Vec3(scale ? *scale : _figureScale));
    CharacterHelpers::ChangeAllLayersInSceneObject(figure, Layers::Get("PopupCharacters"));
}

}  // namespace Velmora
