/*
 * Answers questions about a character from the content tables of the current game, and sets the
 * layer of an object tree. The visual id and the existence check share one row lookup. The power
 * rating builds temporary models from the level and rarity that the caller passes in, and drops
 * them again.
 */
#include "game/assets/CharacterHelpers.h"

#include "game/shell/GameManager.h"
#include "model/character/CharacterModel.h"
#include "model/character/CharacterStatsModel.h"
#include "model/character/memories/CharacterMemoryContainerModel.h"
#include "model/content/CharacterTables.h"

namespace Velmora::CharacterHelpers {
namespace {

constexpr int32_t c_firstLeaderSkillLevel = 10;

Shared<Model::Characters> FindRow(const std::string& characterId) {
    return Game().Content().Table<Model::CharactersList>().Find(characterId);
}

}  // namespace

std::string GetCharacterVisualId(const std::string& characterId) {
    const Shared<Model::Characters> row = FindRow(characterId);
    if (!row) throw Exception("Character not found, id: " + characterId);
    // An empty VisualId means that the character is shown under its own id.
    return row->VisualId.empty() ? characterId : row->VisualId.Value();
}

Lumo::Sdk::FixedPoint GetCharacterPowerRating(const std::string& characterId, int32_t rarity, int32_t level) {
    const Lumo::Sdk::IContentManager& content = Game().Content();
    Model::CharacterMemoryContainerModel memories;
    memories.Init(false);
    Model::CharacterStatsModel stats;
    // The last argument depends on the level alone: level 9 passes false, level 10 passes true.
    stats.Init(level, rarity, characterId, content, memories, level >= c_firstLeaderSkillLevel);
    return Model::CharacterModel::GetPowerRating(content, stats, nullptr);
}

bool IsCharacterInKEP(const std::string& characterId) {
    return static_cast<bool>(FindRow(characterId));
}

Handle<Engine::SceneObject> ChangeAllLayersInSceneObject(const Handle<Engine::SceneObject>& parent, int32_t layer) {
    parent->SetLayerRecursively(layer);
    return parent;
}

}  // namespace Velmora::CharacterHelpers
