/*
 * Keeps apart who is on the stage and which figures exist: `_cast` maps characters to places, and
 * `_characterCache` holds the figures made so far. `Present` and `Clear` change the cast, and
 * `Arrange` then fits every made figure to it. A figure not yet made is loaded first, and
 * `OnLoaded` puts it in the cache and arranges again, so loads may finish in any order.
 */
#include "game/story/dialogue/DialogueStage.h"

#include "core/types/Describe.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "game/assets/CharacterHelpers.h"
#include "game/assets/CharacterLoader.h"
#include "game/combat/character/CharacterAnimation.h"
#include "game/shell/GameManager.h"
#include "model/economy/CashierModel.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

using namespace Engine;

DESCRIBE(DialogueStage) {
    type.Base<Component>().FIELDS(_characterRoots);
}

void DialogueStage::Present(std::string characterId, int32_t position) {
    const Model::VelmoraModel& root = *Game().VelmoraModel;
    // The swap comes first, so the place, the word and the figure all go to the player's chosen
    // character.
    if (root.Cashier->GetAdditionalDiscardedCharacters(Game().Content()).Contains(characterId)) {
        characterId = root.Player->PlayerCharacterId;
    }
    if (!_characterRoots.HasIndex(position) || !CharacterHelpers::IsCharacterInKEP(characterId)) return;

    if (_lastCharacterIdOnPos.GetOrAdd(position, characterId) != characterId) {
        for (const std::string& standing : _cast.Keys()) {
            if (_cast.At(standing) == position) _cast.Remove(standing);
        }
    }
    _cast.Set(characterId, position);
    // The word passes once the speaker's figure is there.
    _nextSpeaker = characterId;
    if (_characterCache.Contains(characterId)) _speaker = characterId;
    Arrange();

    if (_characterCache.Contains(characterId)) return;
    CharacterLoader::Instance()->LoadCharacter(
        CharacterHelpers::GetCharacterVisualId(characterId),
        Bind(this, [this, characterId](Handle<SceneObject> character) { OnLoaded(characterId, *character); }));
}

void DialogueStage::Clear() {
    // The figures stay in the cache, switched off, and come back without a load.
    _cast.Clear();
    Arrange();
}

void DialogueStage::OnLoaded(const std::string& characterId, const SceneObject& character) {
    // Presenting a character twice before it has loaded starts two loads; the second to finish
    // stops here, as does one whose character has left the stage.
    if (!_cast.Contains(characterId) || _characterCache.Contains(characterId)) return;
    const Handle<SceneObject> figure = Instantiate(character, &Owner());
    figure->SetLayerRecursively(Layers::Get("PopupCharacters"));
    _characterCache.Add(characterId, figure->GetComponent<CharacterAnimation>());
    // A figure that finishes late, after someone else was presented, appears without the word.
    if (characterId == _nextSpeaker) _speaker = characterId;
    Arrange();
}

void DialogueStage::Arrange() {
    for (const auto& [id, figure] : _characterCache) {
        const auto position = _cast.Find(id);
        figure->Owner().SetActive(bool(position));
        if (!position) continue;

        figure->Owner().SetParent(_characterRoots[*position].Get(), Keep::Local);
        figure->Owner().SetLocalPose({}, Euler({}), Vec3(1));
        figure->SetIsCombat(false);
        figure->SetIsActiveInDialogue(id == _speaker);
    }
}

}  // namespace Velmora
