#pragma once

#include "engine/scene/Component.h"

namespace Velmora {

class CharacterAnimation;

/// The figures of a dialogue. Each is made once, and kept for as long as the stage lives. A place is cleared for a
/// newcomer unless the newcomer is the first who ever stood there, so that two may share it.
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
    /// Who has stood first at each place.
    OrderedMap<int32_t, std::string> _lastCharacterIdOnPos;
    /// The place of each figure on the stage.
    OrderedMap<std::string, int32_t> _cast;
    std::string _speaker;
    std::string _nextSpeaker;
};

}  // namespace Velmora
