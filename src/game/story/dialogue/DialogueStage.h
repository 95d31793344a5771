#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

class CharacterAnimation;

/// The figures of a dialogue, one to a place. Each is made once, and kept for as long as the stage lives.
class DialogueStage final : public Engine::Component {
public:
    static void Describe(TypeBuilder<DialogueStage>& type);

    /// Gives the character that place and the word. Its figure appears when it has loaded, if it still has the place.
    /// Any candidate for the player's character is played by the chosen one; an unknown character or place is ignored.
    void Present(std::string characterId, int32_t position);
    void Clear();

private:
    void OnLoaded(const std::string& characterId, const Engine::SceneObject& character);
    void Arrange();

    List<Handle<Engine::SceneObject>> _characterRoots;

    OrderedMap<std::string, Handle<CharacterAnimation>> _characterCache;
    /// Who stands at each place, if anybody.
    List<std::string> _cast;
    std::string _speaker;
};

}  // namespace Velmora
