/*
 * Turns a character id into a roster icon, with a second way in that first swaps the tables'
 * player id for the character the player chose.
 */
#include "game/story/Portraits.h"

#include "game/assets/CharacterHelpers.h"
#include "game/assets/IconHolders.h"
#include "game/shell/GameManager.h"
#include "model/player/PlayerModel.h"

namespace Velmora {

void ShowPortrait(const Handle<Engine::Image>& image, const std::string& characterId) {
    const bool isKnown = CharacterHelpers::IsCharacterInKEP(characterId);
    CharacterRosterIconHolder::AsyncSetIcon(image,
                                            isKnown ? CharacterHelpers::GetCharacterVisualId(characterId) : "unknown");
}

void ShowSpeakerPortrait(const Handle<Engine::Image>& image, const std::string& characterId) {
    const std::string chosen = Game().VelmoraModel->Player->PlayerCharacterId;
    // Until a choice is stored the id goes on unchanged.
    ShowPortrait(image, characterId == c_playerCharacterId && !chosen.empty() ? chosen : characterId);
}

}  // namespace Velmora
