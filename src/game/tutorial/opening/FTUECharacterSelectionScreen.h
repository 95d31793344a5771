#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Director;
}

namespace Velmora {

/// A new player's ride in the skycar: the choice of character, the lieutenant's call, and the landing at the first
/// verdict, whose scene replaces this one.
class FTUECharacterSelectionScreen final : public Engine::Component {
public:
    static void Describe(TypeBuilder<FTUECharacterSelectionScreen>& type);

    static Handle<FTUECharacterSelectionScreen> Instance();

    /// The callback runs when there is something to see.
    void BeginFTUESkycarSequence(Action<> callback);

private:
    void OnDisable() override;
    Engine::Routine StartFTUECharacterSelection(Action<> callback);
    Engine::Routine Prepare();
    Engine::Routine CharacterSelectionScreen();
    Engine::Routine CassunCall();
    Engine::Routine Play(Handle<Engine::Director> director);

    std::string _skycarSceneName;
    float _delayBeforeCharacterSelection = 4;
    float _delayAfterCharacterSelection = 3;
    float _delayAfterCassunCall = 2;
    /// A pause takes the place of the choice.
    bool _flowTestMode = true;

    Handle<Engine::Director> _currentDirector;
};

}  // namespace Velmora
