#pragma once

#include "core/Core.h"
#include "service/math/FixedPoint.h"

namespace Engine {
class SceneObject;
}

/// What screens ask about a character of the running session's tables.
namespace Velmora::CharacterHelpers {

/// The id whose template and pictures show it. Throws for an unknown character.
std::string GetCharacterVisualId(const std::string& characterId);
/// Without memories.
Lumo::Sdk::FixedPoint GetCharacterPowerRating(const std::string& characterId, int32_t rarity, int32_t level);
bool IsCharacterInKEP(const std::string& characterId);

/// Returns `parent`.
Handle<Engine::SceneObject> ChangeAllLayersInSceneObject(const Handle<Engine::SceneObject>& parent, int32_t layer);

}  // namespace Velmora::CharacterHelpers
