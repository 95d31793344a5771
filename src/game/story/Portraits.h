#pragma once

#include "engine/ui/graphics/Image.h"

namespace Velmora {

/// In the tables this character stands for whichever the player chose.
inline constexpr const char* c_playerCharacterId = "0083_Character_TemlowM";

/// A character that the tables lack gets the stand-in.
void ShowPortrait(const Handle<Engine::Image>& image, const std::string& characterId);
/// The same for somebody who may be the player.
void ShowSpeakerPortrait(const Handle<Engine::Image>& image, const std::string& characterId);

}  // namespace Velmora
